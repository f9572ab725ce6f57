#!/usr/bin/env python3
"""Forges journals of the saves that the game never wrote, for tools/stress: each is whole and carries a valid
checksum, but names a path outside the data folder, holds a NUL byte or a separator in a name, names what no save is
(a previous generation, a removal's mark, a file set aside, the lock, the services' folder, a name too long to stage)
or a save twice, or lacks a field or carries one that the writer never writes, beside changes that would be sound. A
start must refuse the whole of it.

    journal.py forge SEED      one forged journal, the same for the same seed, on standard output
    journal.py flip FILE NAME BIT
                               turns over bit BIT of the change of the save NAME in the journal FILE (its change line
                               and its name), and makes the checksum hold again; fails when the change has fewer bits
    journal.py show FILE       the changes of a journal as this script reads it
    journal.py placed FILE FOLDER
                               prints, one a line, each save that the journal FILE decided and that FOLDER does not
                               hold as it decided (a text of another length or checksum, or a save that it removes
                               still there); nothing when every one is placed

The journal's formats are known here alone: FORMATS, the change lines, the end line and the checksum below. The
game writes the newest; a start still finishes a journal that an older build left, so both are forged.
"""
import os
import random
import sys

# Each format: its heading, whether a write carries its text (the oldest) or only renames what is staged, and whether
# it carries the staged text's length and checksum (the newest).
FORMATS = [
    {"heading": b"tidelorn saves\n", "texts": True, "checked": False},
    {"heading": b"tidelorn saves 2\ncommit %d\n", "texts": False, "checked": False},
    {"heading": b"tidelorn saves 3\ncommit %d\n", "texts": False, "checked": True},
]


def checksum(body: bytes) -> int:
    value = 14695981039346656037
    for byte in body:
        value = ((value ^ byte) * 1099511628211) % (1 << 64)
    return value


FORMAT = FORMATS[-1]


def change_fields(kind, name, data, both):
    """The words of a change's line as the writer writes them: write NAME_LENGTH [DATA_LENGTH] BOTH [DATA_LENGTH
    DATA_CHECKSUM], remove NAME_LENGTH."""
    if kind == "write":
        lengths = [str(len(name)).encode()] + ([str(len(data)).encode()] if FORMAT["texts"] else [])
        check = [str(len(data)).encode(), b"%016x" % checksum(data)] if FORMAT["checked"] else []
        return [b"write"] + lengths + [str(both).encode()] + check
    return [b"remove", str(len(name)).encode()]


def change_text(fields, name, data):
    if FORMAT["texts"]:
        return b" ".join(fields) + b"\n" + name + (data or b"") + b"\n"
    return b" ".join(fields) + b"\n" + name + b"\n"


def journal_text(changes, commit=1) -> bytes:
    """changes: (line fields, name, data) each, already encoded."""
    heading = FORMAT["heading"] % commit if b"%d" in FORMAT["heading"] else FORMAT["heading"]
    body = heading + b"".join(change_text(*change) for change in changes)
    return body + b"end %d %016x\n" % (len(body), checksum(body))


# Saves that every player has; a sound change to one of them shows when it is applied.
SAVES = [b"UserDefaults.json", b"VipLevel.dat", b"IDFA_1.dat", b"SkillPropInfo.dat", b"MedalLevel.dat"]
OUTSIDE = [b"../outside/pwned.txt", b"../outside/witness.txt", b"../pwned.txt", b"sub/../../outside/pwned.txt",
           b"/../outside/pwned.txt", b"..", b".", b"a/b", b"UserDefaults.json/"]


def sound(rng):
    kind = rng.choice(["write", "remove"])
    name = rng.choice(SAVES)
    data = b"{}" if kind == "write" else None
    return change_fields(kind, name, data or b"", rng.choice([0, 1])), name, data


# Names that a journal may hold as plain names and that are no save's: a previous generation, a removal's mark, a
# file set aside, the lock, the services' folder, one too long to stage.
NO_SAVES = [b"UserDefaults.json.prev", b"IDFA_1.dat.prev", b"VipLevel.dat.removed", b"IDFA_1.dat.bad",
            b"UserDefaults.json.bad.2", b"saves.journal.bad", b"lock", b"services", b"n" * 248]


def forged(rng):
    """One change that a journal of the game never holds."""
    name = rng.choice(SAVES)
    how = rng.randrange(8)
    if how == 7:  # A name that no save has, written or removed; or a save named twice.
        kind = rng.choice(["write", "remove"])
        if rng.random() < 0.25:
            data = b"{}" if kind == "write" else None
            change = (change_fields(kind, name, data or b"", 0), name, data)
            return [change, change]
        name = rng.choice(NO_SAVES)
        data = b"{}" if kind == "write" else None
        return change_fields(kind, name, data or b"", rng.choice([0, 1])), name, data
    if how == 0:  # A path outside the folder, or a name that is not a plain file name.
        name = rng.choice(OUTSIDE)
        kind = rng.choice(["write", "remove"])
        data = b"forged\n" if kind == "write" else None
        return change_fields(kind, name, data or b"", 0), name, data
    if how == 1:  # A NUL byte in the name, where it cuts the path short.
        name = name + b"\0" + rng.choice([b"x", b".tmp", b"/../../outside/pwned.txt"])
        kind = rng.choice(["write", "remove"])
        data = b"{}" if kind == "write" else None
        return change_fields(kind, name, data or b"", 0), name, data
    if how == 2:  # A write that lacks a field: its data length, its generations, or both.
        fields = change_fields("write", name, b"", 0)
        missing = rng.choice([[2], [3], [2, 3]] if FORMAT["texts"] else [[1], [2], [1, 2]])
        # Each missing field is dropped, or left empty between its spaces.
        empty = rng.random() < 0.5
        fields = [b"" if i in missing else f for i, f in enumerate(fields) if empty or i not in missing]
        return fields, name, b""
    if how == 3:  # A removal without its name length, or one with more fields than it has.
        fields = rng.choice([[b"remove"], [b"remove", b""], change_fields("remove", name, b"", 0) + [b"0"]])
        return fields, name, None
    if how == 4:  # Numbers as the writer never writes them.
        data = b"{}"
        fields = change_fields("write", name, data, 0)
        i = rng.randrange(1, len(fields))
        written = fields[i]
        fields[i] = rng.choice([b"+" + fields[i], b"0" + fields[i], b"-" + fields[i], fields[i] + b" ", b"0x2",
                                b"2", b"7", b"18446744073709551617", b" " + fields[i]])
        if fields[i] == written or (FORMAT["checked"] and i == 2 and fields[i] == b"2"):
            fields[i] = b"+" + written
        return fields, name, data
    if how == 5:  # An unknown kind of change.
        return [rng.choice([b"rename", b"Write", b"writ", b"link"]), str(len(name)).encode()], name, None
    # An empty name.
    return change_fields("remove", b"", b"", 0), b"", None


def forge(seed):
    global FORMAT
    rng = random.Random(seed)
    FORMAT = FORMATS[seed % len(FORMATS)]
    changes = [sound(rng) for _ in range(rng.randrange(3))]
    change = forged(rng)
    for one in change if isinstance(change, list) else [change]:
        changes.insert(rng.randrange(len(changes) + 1), one)
    for _ in range(rng.randrange(2)):
        changes.insert(rng.randrange(len(changes) + 1), sound(rng))
    return journal_text(changes, rng.choice([1, 7, 1 << 40]))


def flip(path, name, bit):
    text = open(path, "rb").read()
    body = text[:text.rindex(b"\nend ") + 1]
    start = body.find(b"\n" + name + b"\n")
    if start < 0:
        sys.exit("no change of " + name.decode())
    start = body.rindex(b"\n", 0, start) + 1
    end = start + body[start:].index(b"\n" + name + b"\n") + len(name) + 2
    if bit >= (end - start) * 8:
        sys.exit("the change has %d bits" % ((end - start) * 8))
    flipped = bytearray(body)
    flipped[start + bit // 8] ^= 1 << (bit % 8)
    body = bytes(flipped)
    open(path, "wb").write(body + b"end %d %016x\n" % (len(body), checksum(body)))


def show(text):
    body, _, end = text[:-1].rpartition(b"\n")
    print("end line:", end, "checksum", "valid" if end.split()[-1] == b"%016x" % checksum(body + b"\n") else "wrong")
    print(repr(body))


def decided(text):
    """The changes of a whole journal of any format: (name, None for a removal or the text's (length, checksum), or
    the text itself in the oldest format, or True where the second format says nothing of it)."""
    body = text[:text.rindex(b"\nend ") + 1]
    lines = body.split(b"\n", 1)
    form = next(f for f in reversed(FORMATS) if body.startswith(f["heading"].split(b"\n")[0] + b"\n"))
    rest = lines[1]
    if b"%d" in form["heading"]:
        rest = rest.split(b"\n", 1)[1]  # The commit's line.
    changes = []
    while rest:
        line, rest = rest.split(b"\n", 1)
        fields = line.split(b" ")
        length = int(fields[1])
        name, rest = rest[:length], rest[length:]
        if fields[0] == b"remove":
            change = None
        elif form["checked"]:
            change = (int(fields[3]), int(fields[4], 16))
        elif form["texts"]:
            change, rest = rest[:int(fields[2])], rest[int(fields[2]):]
        else:
            change = True
        rest = rest[1:]  # The line end after the name (or the text).
        changes.append((name.decode(), change))
    return changes


def placed(path, folder):
    for name, change in decided(open(path, "rb").read()):
        file = os.path.join(folder, name)
        held = open(file, "rb").read() if os.path.isfile(file) else None
        if change is None:
            if held is not None:
                print("%s still there, the journal removes it" % name)
        elif held is None:
            print("%s not placed" % name)
        elif isinstance(change, bytes) and held != change or \
                isinstance(change, tuple) and (len(held), checksum(held)) != change:
            print("%s holds %d bytes (%016x), the journal decided %d (%016x)" % (
                name, len(held), checksum(held), *((len(change), checksum(change)) if isinstance(change, bytes)
                                                   else change)))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "forge":
        sys.stdout.buffer.write(forge(int(sys.argv[2])))
    elif len(sys.argv) == 5 and sys.argv[1] == "flip":
        flip(sys.argv[2], sys.argv[3].encode(), int(sys.argv[4]))
    elif len(sys.argv) == 3 and sys.argv[1] == "show":
        show(open(sys.argv[2], "rb").read())
    elif len(sys.argv) == 4 and sys.argv[1] == "placed":
        placed(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
