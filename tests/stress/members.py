#!/usr/bin/env python3
"""The byte spans of a save's members, for the claim-files part of tools/stress.

  members.py spans FILE NAME...   the span of each member named, as "START END" (END past the last byte): a
                                  top-level member with its key and value, of a file that is one list the element of
                                  each index named; a name with dots (m_list.10) that is no top-level key takes
                                  the element or member named inside it; spans that overlap are given as one, in
                                  the order of the file; a member that the file does not hold gives nothing
  members.py checked FILE         whether the file carries a check of its records (exit 0) or is plain (exit 1)
  members.py whole FILE...        the files that a start takes as whole, one a line: a JSON object or array, not
                                  empty, whose check, when it carries one, holds
"""
import base64
import json
import sys

# The members that check the rest of their file: a save's own and the purse's.
CHECKS = ("m_checksum", "__DATA_SIGN_USERSCORE_CHECK__")


def members(text, at=0):
    """Each member of the JSON object that begins at AT (the top level by default) as (key, start, end) over the text;
    of a list, each element, by its index as the judge names it."""
    decoder = json.JSONDecoder()
    while text[at] in " \t\r\n":
        at += 1
    listed = text[at] == "["
    at += 1
    index = 0
    while True:
        while text[at] in " \t\r\n,":
            at += 1
        if text[at] in "}]":
            return
        start = at
        if listed:
            key, index = str(index), index + 1
        else:
            key, at = decoder.raw_decode(text, at)
            at = text.index(":", at) + 1
            while text[at] in " \t\r\n":
                at += 1
        _, at = decoder.raw_decode(text, at)
        yield key, start, at


def span(text, start, end, path):
    """The span of PATH (a list of keys and indexes) inside the object or list that lies over START to END, or None;
    a member's span holds its key, an element's only itself."""
    if not path:
        return start, end
    opening = text[start:end].lstrip(" \t\r\n")
    if not opening or opening[0] not in "{[":
        return None
    inner = start + (end - start - len(opening))
    for key, at, stop in members(text, inner):
        if key == path[0]:
            if len(path) == 1:
                return at, stop
            value = at
            if opening[0] == "{":
                value = text.index(":", json.JSONDecoder().raw_decode(text, at)[1]) + 1
            return span(text, value, stop, path[1:])
    return None


def check_of(data):
    """The check of a text, as the game computes it: FNV-1a of 64 bits, in 16 hexadecimal digits."""
    total = 0xCBF29CE484222325
    for byte in data:
        total = ((total ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % total


def holds(raw):
    """Whether a save's text is whole as a start reads it."""
    try:
        root = json.loads(raw)
    except ValueError:
        return False
    if not isinstance(root, (dict, list)):
        return False
    if not isinstance(root, dict):
        return True
    if "m_checksum" in root:
        # The check is of the records as written, without the check itself.
        text = raw.decode("latin-1")
        for key, start, end in members(text):
            if key == "m_checksum":
                rest = text[:start] + text[end:]
                rest = rest.replace("{,", "{", 1) if rest[start - 1:start + 1] == "{," else rest[:start - 1] + rest[start:]
                stored = root["m_checksum"]
                return len(root) > 1 and isinstance(stored, str) and stored == check_of(rest.encode("latin-1"))
    line, check = "__DATA_SIGN_USERSCORESTATUS__", "__DATA_SIGN_USERSCORE_CHECK__"
    if check in root:
        # The purse's record and the orders that it credited, checked together.
        def decoded(key):
            value = root.get(key, "")
            try:
                return base64.b64decode(value, validate=True) if isinstance(value, str) else b"?"
            except ValueError:
                return b"?"
        orders = decoded("__DATA_SIGN_CREDITED_ORDERS__")
        return decoded(check) == check_of(decoded(line) + b"\n" + orders).encode()
    return True


def main(argv):
    if len(argv) >= 3 and argv[1] == "spans":
        with open(argv[2], "rb") as file:
            raw = file.read()
        text = raw.decode("latin-1")
        spans = []
        for name in argv[3:]:
            # A top-level key may hold dots itself (the settings file's do).
            found = span(text, 0, len(text), [name]) or span(text, 0, len(text), name.split("."))
            if found:
                spans.append(found)
        # A record inside another that is named too is in its span already: each byte once.
        merged = []
        for start, end in sorted(spans):
            if merged and start < merged[-1][1]:
                merged[-1][1] = max(merged[-1][1], end)
            else:
                merged.append([start, end])
        for start, end in merged:
            print(start, end)
        return 0
    if len(argv) == 3 and argv[1] == "checked":
        with open(argv[2], "rb") as file:
            root = json.loads(file.read())
        return 0 if isinstance(root, dict) and any(check in root for check in CHECKS) else 1
    if len(argv) >= 2 and argv[1] == "whole":
        for name in argv[2:]:
            try:
                with open(name, "rb") as file:
                    if holds(file.read()):
                        print(name)
            except OSError:
                pass
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
