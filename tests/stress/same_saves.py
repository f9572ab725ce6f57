#!/usr/bin/env python3
"""Whether two data folders hold the same saves, for the kill-pairs part of tools/stress.

  same_saves.py REFERENCE FOLDER   prints, one a line, each member of a save (FILE.MEMBER, a list's element by its
                                   index) that differs between the two folders, and each save that only one of them
                                   holds; nothing when they hold the same. Exit 0 either way, 1 on a wrong call.

A save is a file at the top of the folder, but for the previous generations (a previous generation may be the old text
or the new, as the commit chose), the lock, the statistics (the report's text, IDFA.json, and the play time's record,
TimeStatistics.dat, which count the starts themselves) and anything staged. Of the members, the checks (they follow
the rest) and what counts the starts rather than what the player holds are passed over: the time that the player's
record was last sent (IDFA_1.dat's m_lSendUserInfoTime) and the answers that an order's record has lived through
(its iCount, which never settles it).
"""
import json
import os
import sys

NOT_SAVES = {"lock", "IDFA.json", "TimeStatistics.dat", "saves.journal"}
STAGED = (".prev", ".tmp", ".new", ".bad")
CHECKS = {"m_checksum", "__DATA_SIGN_USERSCORE_CHECK__"}
PASSED_OVER = {("IDFA_1.dat", "m_lSendUserInfoTime"), ("IDFA_1.dat", "m_vecPayRecord[].iCount")}


def saves(folder):
    return {name for name in os.listdir(folder)
            if os.path.isfile(os.path.join(folder, name)) and name not in NOT_SAVES
            and not any(ending in name for ending in STAGED)}


def differences(save, old, new, path, general):
    """The members of a save's text that differ, by path; GENERAL is the path with a list's indexes left out."""
    if isinstance(old, dict) and isinstance(new, dict):
        for key in sorted(set(old) | set(new)):
            if key in CHECKS or (save, general + key) in PASSED_OVER:
                continue
            yield from differences(save, old.get(key), new.get(key), path + key + ".", general + key + ".")
    elif isinstance(old, list) and isinstance(new, list) and len(old) == len(new):
        for index, (first, second) in enumerate(zip(old, new)):
            yield from differences(save, first, second, path[:-1] + "[%d]." % index, general[:-1] + "[].")
    elif old != new:
        yield "%s.%s %s, then %s" % (save, path[:-1], json.dumps(old)[:60], json.dumps(new)[:60])


def main(reference, folder):
    for name in sorted(saves(reference) | saves(folder)):
        paths = [os.path.join(reference, name), os.path.join(folder, name)]
        if not all(os.path.isfile(path) for path in paths):
            print("%s only in %s" % (name, reference if os.path.isfile(paths[0]) else folder))
            continue
        texts = [open(path, "rb").read() for path in paths]
        if texts[0] == texts[1]:
            continue
        try:
            old, new = (json.loads(text) for text in texts)
        except ValueError:
            print("%s differs" % name)
            continue
        for line in differences(name, old, new, "", ""):
            print(line)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
