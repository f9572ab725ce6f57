#!/usr/bin/env python3
"""The services-files sweep's helper (services-files.sh): where to turn bits of the services' files over, and what a
start left of the records that the player paid for or used.

    services_files.py flips FILE BEFORE    one bit of each byte of every record of FILE that is not in BEFORE (the
                                           cards as they were given, before the life), the place turning with the
                                           byte, and the middle bit of the rest: one OFFSET-BIT a line
    services_files.py middles FILE BEFORE  of those, the one of each record's middle byte, and of the rest
    services_files.py lost REFERENCE DATA  the records of orders, cards and exchanges of the services' folder of the
                                           reference data folder that the other does not hold as they were or with
                                           more added (a card used), in the first file or its copy: one FILE KEY a
                                           line
"""
import importlib.util
import json
import os
import sys

# The services' files that keep what was paid or used.
KEPT = ("services/orders.json", "services/opened-orders.json", "services/cards.json", "services/exchanges.json")


def services_cut():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "powercut", "services-cut.py")
    spec = importlib.util.spec_from_file_location("services_cut", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def record_spans(text, before):
    """The byte spans of the records of each line's object that are not in BEFORE, and whether any line was read."""
    spans = []
    decoder = json.JSONDecoder()
    start = 0
    for line in text.split(b"\n"):
        end = start + len(line)
        try:
            value = json.loads(line)
        except ValueError:
            value = None
        if isinstance(value, dict):
            for key, record in value.items():
                if key.startswith("#") or before.get(key) == record:
                    continue
                name = json.dumps(key, ensure_ascii=False).encode() + b":"
                at = line.find(name)
                if at < 0:
                    continue
                _, length = decoder.raw_decode(line[at + len(name):].decode("utf-8", "replace"))
                spans.append((start + at, start + at + len(name) + len(line[at + len(name):].decode(
                    "utf-8", "replace")[:length].encode())))
        start = end + 1
    return spans


def flips(path, before_path, middles=False):
    with open(path, "rb") as file:
        text = file.read()
    before = {}
    if before_path and os.path.isfile(before_path):
        with open(before_path, "rb") as file:
            for value in services_cut().objects(file.read()):
                before.update(value)
    spans = record_spans(text, before) if not path.endswith(".key") else []
    inside = set()
    for first, last in spans:
        inside.update(range(first, last))
        if middles:
            at = (first + last) // 2
            print(f"{at}-{at % 8}")
    if not middles:
        for at in sorted(inside):
            print(f"{at}-{at % 8}")
    rest = [at for at in range(len(text)) if at not in inside]
    if rest:
        at = rest[len(rest) // 2]
        print(f"{at}-{at % 8}")


def covers(found, value):
    if isinstance(value, dict):
        return isinstance(found, dict) and all(key in found and covers(found[key], item) for key, item in value.items())
    return found == value


def bookings(cut, folder):
    """As services-cut reads a folder, with every kept state looked for, whether or not its file written whole is
    there (a state may lie in its logs and generations alone), and a state's copy apart from its first file."""
    paths = set(KEPT) | {name + ".copy" for name in KEPT}
    for where, _, files in os.walk(os.path.join(folder, "services")):
        paths |= {os.path.relpath(os.path.join(where, name), folder) for name in files}

    read = cut.reader_of_folder(folder)
    # The first file and its copy apart: each must hold what it held.
    found = {}
    for path in paths:
        found.update({(path, key): value for (_, key), value in cut.bookings([path], read).items()})
    return found


def lost(reference, data):
    cut = services_cut()
    kept = bookings(cut, data)
    for (file, key), value in sorted(bookings(cut, reference).items()):
        if file.removesuffix(".copy") not in KEPT:
            continue
        if isinstance(value, dict):
            value = {k: v for k, v in value.items() if k != "time"}
        if not covers(kept.get((file, key)), value):
            print(file, key)


if __name__ == "__main__":
    if sys.argv[1] in ("flips", "middles"):
        flips(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "", sys.argv[1] == "middles")
    else:
        lost(sys.argv[2], sys.argv[3])
