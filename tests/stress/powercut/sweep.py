#!/usr/bin/env python3
"""The power-cut sweep of tools/stress: one life of a scenario is played with every call on its data folder written
down (libtidelorn-power-cut-log.so), then the game is started on every state that a file system may keep after a cut
at each of those calls (states.py), under each model.

A start on a state must end well, and find what a start finds on a folder at one whole commit: one made at or after
the last commit that was all on the disk at the cut, and before the cut or the one under way at the cut, which a start
may finish. What it finds is the purse, VIP paid, the
credited orders, the props, the medals and the order records, with the members that the scenario's piece names
(`# claim FILE MEMBER`) and the bookings of the order, card and exchange services. A state that finds anything else
has lost a booked order or doubled one, given a claim in part, or fallen below the last synced commit. A piece that
ends with its prints has shown its claim done by them: at every cut after them, the last synced commit must hold the
coins and pearls that they show and what the life gave of every member of the claim, or a cut could take back what
the player saw given.

    sweep.py --drive PROGRAM [--recorder LIBRARY] [--model NAME]... [--scenario NAME]... [--jobs N] [--every N]
             [--focus SAVE]... [--random N [--seed S]] [--whole [STATES]] [--lengths] [--halves] [--neither]
             [--beyond-only]
             [--slice K/N] [--life WORK] [--free-frames] [--work FOLDER] [--keep] [--list] [--count]

The lives are played with every frame's commit landed before the next, so that each recording of a scenario is the
same life whatever the load (--free-frames plays them as the game plays), and a piece that makes its own player is cut
from the step that leaves the login for the lobby on.

--every N starts the game on every N-th state only, as the short form does, but on every state of a cut within a
commit that stages a SAVE given with --focus; --count only counts the states. The family of states of each cut is
bounded (states.py); --random N tries N more of each cut, drawn from --seed (the same each time), --whole every state
of each cut that has few enough, and --lengths takes a file's length without its unsynced bytes among the family's
data choices (random and whole states take it always); --halves, under posix, lets a rename not synced be kept in
part (its new name and its old, one file) among those states and beside the names before it, the others, or none;
--neither the same for a rename kept by neither name (its old name removed, its new one not made);
--beyond-only starts on those alone. The failures name the state, what lay on the disk and what the
start found.

A long sweep can be run in parts: --life WORK takes the recorded lives from the --work folder of an earlier run (one
that --count made is enough) instead of playing them again, and --slice K/N starts on every N-th of the chosen states
from the K-th, with every whole commit to compare, so that the N slices of one life judge every state that the whole
sweep would, each with a verdict of its own.
"""
import argparse
import base64
import concurrent.futures
import json
import os
import pickle
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import states  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
STRESS = os.path.dirname(HERE)
CLOCK = "2027-03-01 12:00:00"
START = os.path.join(STRESS, "claims", "damaged-start.inc")
MEMORY = 2 << 30

def killed_claim(runner, folder, tries=10):
    """The VIP gift killed halfway through the renames of its commit to .new (KillAtRename: its coins' file renamed,
    its props' not yet), its journal then cut in half: the start that the life plays takes the journal for damaged,
    and what is staged decides. The renames are counted over all threads, and the writer's commits fall otherwise
    among the driver's steps from one life to the next: a kill that leaves no staged file beside a renamed one is
    played again."""
    shim = os.path.join(os.path.dirname(runner.options.recorder), "libtidelorn-kill-at-rename.so")
    piece = os.path.join(STRESS, "claims", "vip-gift.inc")
    renames = folder + "-renames.log"
    for _ in range(tries):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        status, output = runner.drive(folder, piece, {"LD_PRELOAD": shim, "TIDELORN_RENAME_LOG": renames},
                                      log=folder + "-whole.log")
        if status != 0:
            return status, output
        with open(renames) as text:
            lines = [line.split(" ", 1) for line in text.read().splitlines()]
        printed, count, at = False, 0, None
        for kind, what in lines:
            printed = printed or kind == "print"
            count += kind == "rename"
            if printed and kind == "rename" and what == "UserDefaults.json.new":
                at = count
                break
        if at is None:
            return 1, "the commit of the claim was not found among the renames"
        shutil.rmtree(folder)
        os.makedirs(folder)
        status, output = runner.drive(folder, piece, {"LD_PRELOAD": shim, "TIDELORN_KILL_AT_RENAME": str(at)},
                                      log=folder + "-killed.log")
        journal = os.path.join(folder, "saves.journal")
        if status not in (-9, 137) or not os.path.isfile(journal):
            continue
        names = os.listdir(folder)
        if any(name.endswith(".new") for name in names) and any(name.endswith(".tmp") for name in names):
            with open(journal, "r+b") as text:
                text.truncate(os.path.getsize(journal) // 2)
            return 0, ""
    return 1, f"the claim was not killed halfway through its commit's renames in {tries} lives"


# Each scenario: the piece that makes the player (not recorded), and the piece of the recorded life. A piece that makes
# its player itself stands for the sessions before: the cuts begin at its first print, with all before it on the disk.
SCENARIOS = {
    "open-order": (os.path.join(STRESS, "open-order.inc"), START),
    "purchase": (None, os.path.join(STRESS, "claims", "purchase-ok.inc")),
    "sign-in": (None, os.path.join(STRESS, "claims", "sign-in.inc")),
    "vip-gift": (None, os.path.join(STRESS, "claims", "vip-gift.inc")),
    "lottery": (None, os.path.join(STRESS, "claims", "lottery.inc")),
    "sea-lottery": (None, os.path.join(STRESS, "claims", "sea-lottery.inc")),
    "gift-card": (None, os.path.join(STRESS, "claims", "gift-card.inc")),
    "restore-card": (None, os.path.join(STRESS, "claims", "restore-card.inc")),
    "exchange": (None, os.path.join(STRESS, "claims", "exchange.inc")),
    "dig": (None, os.path.join(HERE, "dig.inc")),
    "play": (None, os.path.join(HERE, "play.inc")),
    # The same on a folder without hard links (FAT, exFAT, some network mounts): previous generations are copies.
    "play-no-links": (None, os.path.join(HERE, "play.inc")),
    "level-task": (None, os.path.join(STRESS, "claims", "level-task.inc")),
    "failed-rename": (None, os.path.join(HERE, "failed-rename.inc")),
    # The same commit stopped halfway, and the syncs of the folder failing from its undoing on, three of them.
    "failed-undo": (None, os.path.join(HERE, "failed-rename.inc")),
    # The same commit stopped halfway, the run killed at its undoing's sync (its removals of the .new files still in
    # the system's cache), then a start on a full disk, whose check of what saving needs fails before it syncs.
    "undone-full": (None, os.path.join(HERE, "failed-rename.inc")),
    "torn-journal": (killed_claim, START),
    "day-part": (None, os.path.join(STRESS, "claims", "day-part.inc")),
    "day-task": (None, os.path.join(STRESS, "claims", "day-task.inc")),
    # The ends of the arena's matches, the prize with its feat and, in the first mode, the place's medal.
    **{name: (None, os.path.join(STRESS, "claims", f"{name}.inc")) for name in ("arena", "arena-second")},
    # The lobby's claims that land on the writer's thread before they show, each with its coins or props.
    **{name: (None, os.path.join(STRESS, "claims", f"{name}.inc"))
       for name in ("review", "update", "share", "fish-pond", "free-bag", "lucky-egg", "scratch", "medal-task",
                    "festival", "bless-bag", "crazy-wheel")},
    # A red bag caught at a table: its bags show once the draw that pays them has landed with the catch's frame.
    "red-bag": (None, os.path.join(HERE, "red-bag.inc")),
}

# Where the cuts of a piece that makes its own player begin: the step that leaves the login for the lobby, marked by the
# driver once the writer and the services are idle. What the game writes from there on (the lobby's own commits, the
# reports' answers, the claim) is cut in every life; the piece's first print would leave out whichever of the lobby's
# commits happened to land before it, which depends on how far the writer lags.
CUTS_FROM = "tap Button_Start"

# A scenario whose recorded life is a start on a claim made before it: the piece whose claim that start is judged by.
CLAIM_OF = {"torn-journal": os.path.join(STRESS, "claims", "vip-gift.inc")}

# A scenario whose life runs on a disk that misbehaves: the shim preloaded beside the recorder, and its settings.
LIFE_SHIMS = {
    "failed-rename": ("libtidelorn-failing-rename.so", {"TIDELORN_FAILING_RENAME": "SkillPropInfo.dat"}),
    "failed-undo": ("libtidelorn-failing-rename.so",
                    {"TIDELORN_FAILING_RENAME": "SkillPropInfo.dat", "TIDELORN_FAILING_UNDO_SYNC": "3"}),
    "play-no-links": ("libtidelorn-no-hard-links.so", {}),
    "undone-full": ("libtidelorn-failing-rename.so",
                    {"TIDELORN_FAILING_RENAME": "SkillPropInfo.dat", "TIDELORN_FAILING_UNDO_SYNC": "1",
                     "TIDELORN_KILL_AT_UNDO_SYNC": "1"}),
}

# A scenario whose life goes on in later runs on the same folder, all of their calls in one log, so that a run begins
# on what the one before left in the system's cache: each run's piece, its shim and settings ({folder}: the data
# folder). The first run of such a scenario's life ends killed.
LATER_RUNS = {
    "undone-full": [(START, "libtidelorn-full-disk.so", {"TIDELORN_FULL_DISK": "{folder}"})],
}

# What a start finds, beside the piece's own members: file, member prefix ("" for all of the file).
MONEY = [
    ("UserDefaults.json", "__DATA_SIGN_USERSCORESTATUS__"),
    ("UserDefaults.json", "__DATA_SIGN_CREDITED_ORDERS__"),
    ("VipLevel.dat", "m_iPayMoney"),
    ("SkillPropInfo.dat", "g_PropInfo"),
    ("MedalLevel.dat", ""),
    ("IDFA_1.dat", "m_vecPayRecord"),
    ("services/orders.json", ""),
    ("services/cards.json", ""),
    ("services/exchanges.json", ""),
]
# Counters of an order record that follow the service's answers, not what was paid or credited.
NOT_MONEY = (".iCount", ".iAsked")


def claimed(piece):
    found = []
    with open(piece) as text:
        for line in text:
            if line.startswith("# claim "):
                words = line.split()
                found.append((words[2], words[3] if len(words) > 3 else ""))
    return found


def closing_prints(piece):
    """The quantities that a piece which ends with its prints shows by them (its claim done, nothing played after),
    or none where it plays on after its last print."""
    with open(piece) as text:
        steps = [line.split() for line in text if line.strip() and not line.startswith("#")]
    closing = []
    while steps and steps[-1][0] == "print":
        closing.append(" ".join(steps.pop()[1:]))
    return set(closing)


# The quantities of the score record that a print shows: their field in its line.
SCORE = ("UserDefaults.json", "__DATA_SIGN_USERSCORESTATUS__")
SCORE_FIELDS = {"coins": 0, "pearls": 2}


def last_prints(history):
    """Each printed quantity's last value in the life, with the call after its print."""
    prints = [op for op in history.ops if op.kind == "print"]
    found = {}
    for name, value in zip(prints, prints[1:]):
        if value.text.lstrip("-").isdigit() and not name.text.lstrip("-").isdigit():
            found[name.text] = (int(value.text), value.index + 1)
    return found


def save_members(history, state, name):
    """The members of a save as it lies in a state, as findings reads them; [] where it is absent."""
    entry = state.names.get(name)
    if not entry or entry[0] != "f":
        return []
    data = history.content(entry[1], state.counts.get(entry[1], 0))
    # A list saved in the older form, bare, is read as the list of the newer one.
    if data.lstrip().startswith(b"["):
        data = b'{"m_list":' + data + b"}"
    return parsed_members(name, data)


def score_field(history, state, field):
    value = dict(save_members(history, state, SCORE[0])).get(SCORE[1])
    try:
        return int(str(value).split("|")[field])
    except (ValueError, IndexError):
        return None


def shown_at_end(history, piece, first, last):
    """What a piece that ends with its prints has shown the player by then: the amounts of the score record, as its
    closing prints give them (or, for pearls that it does not print, as the life left them where its claim changed
    them), each with the call from which it is shown; and the members of its claim (`# claim FILE MEMBER`) that the life
    changed, with their values before and after, shown from its last print on."""
    closing = closing_prints(piece)
    if not closing:
        return {}, [], None
    printed = last_prints(history)
    end = max((at for _, at in printed.values()), default=None)
    amounts = {name: printed[name] for name in SCORE_FIELDS if name in closing and name in printed}
    if "pearls" not in amounts and end is not None and SCORE in claimed(piece):
        before, after = (score_field(history, state, SCORE_FIELDS["pearls"]) for state in (first, last))
        if after is not None and after != before:
            amounts["pearls"] = (after, end)
    given = []
    for name, prefix in claimed(piece):
        # A service's records are no gift of the game's: what a service answered is judged by its answers, and its
        # files are no saves to read as such (where services-cut cuts them, a fold may leave their records in a log).
        if states.remote(name) or name.startswith(states.REMOTE + "/") or (name, prefix) == SCORE:
            continue
        before, after = dict(save_members(history, first, name)), save_members(history, last, name)
        given += [(name, key, before.get(key), value) for key, value in after
                  if key.startswith(prefix) and gave(before.get(key), value)]
    return amounts, given, end


def gave(before, after):
    """Whether a member went from BEFORE to AFTER by a gift: a count up, or a mark set. A price paid (a count down) is
    no gift that a cut could take back; a start settles it or the whole-commit judge finds it."""
    if isinstance(after, bool):
        return after and before is not True
    if isinstance(after, (int, float)) and not isinstance(before, bool):
        return after > (before or 0)
    return False


def taken_back(before, kept):
    """Whether a member that the claim gave (from BEFORE) holds nothing of the gift in KEPT."""
    if isinstance(kept, bool) or kept is None:
        return kept is not True
    if not isinstance(kept, (int, float)):
        return True
    return kept <= (before if isinstance(before, (int, float)) and not isinstance(before, bool) else 0)


def shown_but_not_kept(history, piece, cuts, settled):
    """What a piece that ends shown has shown is on the disk from then on: the cuts after it whose last synced commit
    (a start on the names as they were synced finds that commit) holds less of an amount shown, or nothing of what the
    claim gave of a member; each with what it lost, and the number of cuts judged."""
    ordered = sorted(cuts, key=lambda cut: cut.index)
    amounts, given, end = shown_at_end(history, piece, ordered[0].full, ordered[-1].full)
    lost, judged = [], 0
    for cut in ordered:
        if end is None or cut.index < end:
            continue
        judged += 1
        synced = settled.get(cut.floor)
        if synced is None:
            continue
        missing = []
        for name, (value, at) in amounts.items():
            kept = score_field(history, synced, SCORE_FIELDS[name])
            if cut.index >= at and kept is not None and kept < value:
                missing.append(f"{kept} {name} of {value} shown")
        kept = {name: dict(save_members(history, synced, name)) for name in {name for name, *_ in given}}
        missing += [f"{name} {key} {json.dumps(kept[name].get(key))}, not {json.dumps(after)}"
                    for name, key, before, after in given if taken_back(before, kept[name].get(key))]
        if missing:
            lost.append((cut, missing))
    return lost, judged


def journal_removals(history):
    """Each removal of the journal: the call that put it in place, the one that removed it, and whether any staged file
    of its commit was placed between (none: the commit was undone)."""
    journal, placed = None, False
    for op in history.ops:
        if op.kind != "name" or not op.paths:
            continue
        if op.call == "rename" and op.paths[1] == "saves.journal":
            journal, placed = op.index, False
        elif op.call == "rename" and journal is not None and op.paths[0].endswith(".new"):
            placed = True
        elif op.call == "unlink" and op.paths[0] == "saves.journal" and journal is not None:
            yield journal, op.index, placed
            journal = None


def undone_commits(history):
    """Commits undone after their journal was in place (a failing disk refused a rename into place of one of their
    staged files): the call that put the journal in place, and the one that removed the journal of the next commit
    that placed its files, which lands what the undone one held. A start on a cut between them may finish the undone
    commit from its journal, which is whole: it finds the next one's."""
    undone = []
    for journal, removal, placed in journal_removals(history):
        if not placed:
            undone.append([journal, None])
        elif undone and undone[-1][1] is None:
            undone[-1][1] = removal
    return [(begun, landed) for begun, landed in undone if landed is not None]


def abandoned_commits(history):
    """Commits undone after their journal was in place that no later commit of the life lands (the run was killed
    before one could): where its journal may be on the disk (from its rename to the folder's sync after its removal),
    a start may finish the commit from it. By the cut at which the journal is synced with everything staged as the
    calls left it, whose start finishes the commit: the journal's rename and the last cut at which the journal may
    still be on the disk."""
    def synced_after(index):
        return next(op.index for op in history.ops[index:] if op.kind in ("fsyncdir", "sync"))
    landed = {begun for begun, _ in undone_commits(history)}
    return {synced_after(journal) + 1: (journal, synced_after(removal))
            for journal, removal, placed in journal_removals(history) if not placed and journal not in landed}


def flatten(value, prefix=""):
    if isinstance(value, dict):
        for key in sorted(value):
            yield from flatten(value[key], f"{prefix}.{key}" if prefix else str(key))
    elif isinstance(value, list):
        for i, item in enumerate(value):
            yield from flatten(item, f"{prefix}.{i}" if prefix else str(i))
    else:
        yield prefix, value


def service_lines(data):
    """The records of one services' state file or log: each line's object, later ones over earlier ones, but for the
    lines' checks and the generations, which are no records."""
    merged = {}
    for line in data.decode("utf-8", "replace").splitlines():
        line = line.strip()
        if not line:
            continue
        try:
            value = json.loads(line)
        except ValueError:
            continue
        if isinstance(value, dict):
            merged.update({k: v for k, v in value.items() if not k.startswith("#")})
    return merged


def service_state(path):
    """A services' state file as they read it: the file written whole, with the changes in its log since."""
    merged = {}
    for part in (path, path + ".log"):
        if os.path.isfile(part):
            with open(part, "rb") as text:
                merged.update(service_lines(text.read()))
    return merged


def members(folder, name):
    path = os.path.join(folder, name)
    if name.startswith("services/"):
        return [(k, v) for k, v in flatten(service_state(path)) if not k.endswith(".time")]
    # The save as the next start reads it: the file where it is whole, else its previous generation (a start that
    # sets a damaged save aside and commits nothing leaves only that).
    found = None
    for where in (path, path + ".prev"):
        if not os.path.isfile(where):
            continue
        try:
            with open(where, "rb") as text:
                found = parsed_members(name, text.read())
        except OSError:
            found = [("", "unreadable")]
        if found != [("", "unreadable")]:
            break
    return found or []


def parsed_members(name, data):
    """A save's members, each KEY with its value (the settings file's decoded), or one "unreadable"."""
    try:
        value = json.loads(data.decode("utf-8"))
    except (ValueError, UnicodeDecodeError):
        return [("", "unreadable")]
    if name == "UserDefaults.json" and isinstance(value, dict):
        decoded = {}
        for key, text in value.items():
            try:
                decoded[key] = base64.b64decode(text, validate=True).decode("utf-8", "replace")
            except (ValueError, TypeError):
                decoded[key] = text
        value = decoded
    return [(k, v) for k, v in flatten(value) if k != "m_checksum"]


def findings(folder, output, selectors):
    """What a start found: the printed coins and VIP paid, then FILE MEMBER VALUE of the saves it left."""
    lines = [line for line in output.splitlines() if line.split(" ")[0] in ("coins", "paid")]
    for name in sorted({name for name, _ in selectors}):
        prefixes = [prefix for file, prefix in selectors if file == name]
        for key, value in members(folder, name):
            if any(key.startswith(prefix) for prefix in prefixes) and not key.endswith(NOT_MONEY):
                lines.append(f"{name} {key} {json.dumps(value)}")
    return "\n".join(lines)


class Runner:
    def __init__(self, options, work):
        self.options, self.work = options, work

    def drive(self, folder, piece, env=None, log=None, bounded=True):
        # A start's address space is bounded, so that one reading an endless file fails at once. The recorded life
        # plays a known piece and is not: a dialog drawn to a texture starts the software rasteriser's threads, whose
        # reservations alone pass the bound.
        limit = f"ulimit -v {MEMORY // 1024} && " if bounded else ""
        command = limit + " ".join(
            ["exec", quote(self.options.drive), "--data-dir", quote(folder), "--clock", quote(CLOCK), quote(piece)])
        frames = {"TIDELORN_LAND_EVERY_FRAME": "0" if self.options.free_frames else "1"}
        run = subprocess.run(["bash", "-c", command], env={**os.environ, **frames, **(env or {})},
                             capture_output=True, text=True, errors="replace", timeout=600)
        if log:
            with open(log, "w") as out:
                out.write(run.stdout + run.stderr)
        return run.returncode, run.stdout + run.stderr

    def start_on(self, history, state, selectors, tag):
        folder = os.path.join(self.work, "starts", tag)
        shutil.rmtree(folder, ignore_errors=True)
        state.write(history, folder)
        status, output = self.drive(folder, START)
        found = findings(folder, output, selectors)
        aside = sorted(name for name in os.listdir(folder) if ".bad" in name)
        left = left_staged(folder)
        if not self.options.keep:
            shutil.rmtree(folder, ignore_errors=True)
        last = output.strip().splitlines()[-1] if output.strip() else ""
        return status, found, aside, last, left


def left_staged(folder):
    """The staged names that a start which ended well left in the folder: the next start would take them for a commit
    under way (a .new of an older text placed over a save), so a start leaves none."""
    return sorted(name for name in os.listdir(folder)
                  if name.endswith((".tmp", ".new")) or name.startswith("saves.journal") and ".bad" not in name)


def quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def recorded(folder):
    """A life that an earlier run recorded in its --work folder: the history, or a reason."""
    log = os.path.join(folder, "calls")
    try:
        with open(os.path.join(folder, "snapshot"), "rb") as kept:
            names, contents = pickle.load(kept)
        ops, left_out = states.read_log(log)
    except OSError as error:
        return None, f"no recorded life in {folder}: {error.strerror}"
    return states.History(ops, names, contents, log + ".data", left_out), None


def record(options, runner, name):
    """Plays the scenario's life with its calls written down: the history, or a reason."""
    if options.life:
        return recorded(os.path.join(options.life, name))
    setup, piece = SCENARIOS[name]
    folder = os.path.join(runner.work, name, "data")
    shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
    os.makedirs(folder)
    if setup:
        status, output = (setup(runner, folder) if callable(setup) else
                          runner.drive(folder, setup, log=folder + "-setup.log"))
        if status != 0:
            return None, f"the player was not made: {output.strip().splitlines()[-1:]}"
        try:
            os.unlink(os.path.join(folder, "lock"))
        except FileNotFoundError:
            pass
    names, contents = states.snapshot(folder)
    with open(os.path.join(runner.work, name, "snapshot"), "wb") as kept:
        pickle.dump((names, contents), kept)
    log = os.path.join(runner.work, name, "calls")
    env = {"TIDELORN_POWERCUT_FOLDER": folder, "TIDELORN_POWERCUT_LOG": log, "LD_PRELOAD": options.recorder,
           "TIDELORN_MARK_STEP": CUTS_FROM}
    if name in LIFE_SHIMS:
        shim, settings = LIFE_SHIMS[name]
        env["LD_PRELOAD"] += ":" + os.path.join(os.path.dirname(options.recorder), shim)
        env.update(settings)
    status, output = runner.drive(folder, piece, env, log=folder + "-life.log", bounded=False)
    if name in LATER_RUNS and status not in (-9, 137):
        return None, f"the first run of the life was not killed ({status}): {output.strip().splitlines()[-1:]}"
    if status != 0 and name not in LATER_RUNS:
        return None, f"the life failed ({status}): {output.strip().splitlines()[-1:]}"
    for run, (later, shim, settings) in enumerate(LATER_RUNS.get(name, []), 1):
        with open(log, "a") as calls:
            calls.write(f"run {run + 1}\n")
        env = {"TIDELORN_POWERCUT_FOLDER": folder, "TIDELORN_POWERCUT_LOG": log,
               "LD_PRELOAD": options.recorder + ":" + os.path.join(os.path.dirname(options.recorder), shim),
               **{key: value.replace("{folder}", folder) for key, value in settings.items()}}
        status, output = runner.drive(folder, later, env, log=f"{folder}-life-{run}.log", bounded=False)
        if status != 0:
            return None, f"run {run + 1} of the life failed ({status}): {output.strip().splitlines()[-1:]}"
    ops, left_out = states.read_log(log)
    history = states.History(ops, names, contents, log + ".data", left_out)
    # The calls must make the folder as it lies: else the recorder missed one.
    end = states.sweep(history, "posix", len(ops), len(ops))[0].full
    actual_names, actual_contents = states.snapshot(folder)
    made = {p: (e[0], history.content(e[1], end.counts.get(e[1], 0)) if e[0] == "f" else None)
            for p, e in end.names.items()}
    lies = {p: (e[0], actual_contents[e[1]] if e[0] == "f" else None)
            for p, e in actual_names.items() if not history.out(p)}
    for path in sorted(set(made) | set(lies)):
        if path == "lock" or (made.get(path, ("",))[0] == "l"):
            continue
        if made.get(path) != lies.get(path):
            return None, f"the recorded calls do not make the folder as it lies: {path}"
    return history, None


def judge(options, runner, name, history):
    """Every model's states of the scenario, started on: prints the counts, returns the faults."""
    selectors = MONEY + claimed(CLAIM_OF.get(name, SCENARIOS[name][1]))
    faults = 0
    # What a start found on each state, by the state's hash: the models share most of their states, and a state met
    # under one is not started on again under another.
    results = {}
    for model in options.model:
        began = time.monotonic()
        marks = history.marks()
        cuts = states.sweep(history, model, first=marks[0] if marks and not SCENARIOS[name][0] else 0,
                            beyond=options.beyond)
        # The distinct states, each with the cuts it lies at; the references, at one whole commit each.
        distinct, where = {}, {}
        for cut in cuts:
            for state in cut.states:
                key = state.digest(history)
                distinct.setdefault(key, state)
                where.setdefault(key, []).append(cut)
        settled = {cut.index: cut.full for cut in cuts if states.quiescent(cut.full.names)}
        asked = service_changes(history, cuts, selectors)
        undone = undone_commits(history)
        abandoned = abandoned_commits(history)
        abandoned = {cut.index: (cut, *abandoned[cut.index]) for cut in cuts if cut.index in abandoned}
        references, wanted = {}, {}
        for cut in cuts:
            keys = []
            # An undone commit that nothing lands, finished by a start from its journal.
            for synced, (at, begun, last) in abandoned.items():
                if begun < cut.index <= last:
                    state = with_remote(at.full, cut.full)
                    key = state.digest(history)
                    references.setdefault(key, state)
                    keys.append((synced, key))
            # The commit under way at the cut, which a start may finish, is whole too.
            under_way = min((index for index in settled if index >= cut.index), default=cut.index)
            for begun, landed in undone:
                if begun < cut.index <= landed:
                    under_way = max(under_way, min((index for index in settled if index >= landed), default=landed))
            # A service changes for good only what the game has a synced record of asking it: the commit before
            # the service's last change must have reached the disk, so none older than it is whole beside the
            # services as they stand.
            low = cut.floor
            if asked.get(cut.index) is not None:
                low = max([low] + [index for index in settled if index <= asked[cut.index]])
            for index, full in settled.items():
                if low <= index <= max(cut.index, under_way):
                    state = with_remote(full, cut.full)
                    key = state.digest(history)
                    references.setdefault(key, state)
                    keys.append((index, key))
            wanted[cut.index] = keys
        # What the life showed at its end must have reached the disk by then.
        lost, after = shown_but_not_kept(history, SCENARIOS[name][1], cuts, settled)
        if lost:
            cut, missing = lost[0]
            print(f"  {name} {model}: what the last prints showed is not on the disk for sure at {len(lost)} of {after} "
                  f"cuts after them (from call {cut.index} ({history.ops[cut.index].describe()}), the last synced "
                  f"commit holds " + "; ".join(missing) + ")")
            faults += len(lost)
        focused = focus_cuts(history, options.focus)
        chosen = sorted(key for i, key in enumerate(sorted(distinct))
                        if i % options.every == 0 or any(cut.index in focused for cut in where[key]))
        if options.beyond_only:
            chosen = [key for key in chosen if key not in history.family]
        sliced = ""
        if options.slice:
            part, parts = options.slice
            chosen = chosen[part - 1::parts]
            sliced = f" (slice {part} of {parts})"
        tried = beyond_family(history, distinct, chosen)
        if options.count:
            print(f"  {name} {model}: {len(distinct)} states of {len(cuts)} cuts{tried}, {len(chosen)} chosen, "
                  f"{len(references)} whole commits")
            continue
        todo = {key: distinct[key] for key in chosen if key not in results}
        # The whole commits that some chosen state is compared with: a sample of a long life needs few of them.
        compared = {ref for key in chosen for cut in where[key] for _, ref in wanted[cut.index]}
        todo.update({key: references[key] for key in sorted(compared) if key not in results})
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            futures = {pool.submit(runner.start_on, history, state, selectors, f"{name}-{model}-{key[:12]}"): key
                       for key, state in todo.items()}
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                results[futures[future]] = future.result()
                if options.progress and done % options.progress == 0:
                    print(f"    {name} {model}: {done} of {len(todo)} started, {time.monotonic() - began:.0f} s",
                          flush=True)
        bad, bad_beyond, aside, shown = 0, 0, 0, 0
        for key in chosen:
            status, found, set_aside, last, left = results[key]
            aside += bool(set_aside)
            reason = None
            if status != 0:
                reason = f"the start failed ({status}): {last}"
            elif left:
                reason = "the start left staged names behind: " + ", ".join(left)
            else:
                for cut in where[key]:
                    if not any(results[ref][0] == 0 and results[ref][1] == found for _, ref in wanted[cut.index]):
                        reason = describe_miss(history, cut, wanted[cut.index], results, found)
                        break
            if reason:
                bad += 1
                bad_beyond += key not in history.family
                if shown < options.show:
                    shown += 1
                    state = distinct[key]
                    cut = where[key][0]
                    call = history.ops[cut.index].describe() if cut.index < len(history.ops) else "the end"
                    print(f"    {name} {model}: cut before call {cut.index} ({call}), {state.how}:")
                    print(f"      on the disk: {on_disk(history, state, cut)}")
                    print("      " + reason.replace("\n", "\n      "))
        print(f"  {name} {model}: {len(chosen)} states of {len(cuts)} cuts{tried}{sliced}, {bad} at fault"
              f"{f' ({bad_beyond} of them beyond the family)' if bad_beyond else ''}"
              f"{f', {aside} with a save set aside' if aside else ''}"
              f" ({len(references)} whole commits to compare; {len(todo)} starts, "
              f"{time.monotonic() - began:.0f} s)")
        sys.stdout.flush()
        faults += bad
    return faults


def beyond_family(history, distinct, chosen):
    """How many of the chosen states are the family's and how many were tried beyond it, where any were."""
    beyond = sum(key not in history.family for key in chosen)
    whole = f", every state of {len(history.whole)} cuts" if history.whole else ""
    if len(history.family) == len(distinct):
        return whole and f" ({whole[2:]})"
    family = sum(key in history.family for key in distinct)
    return f" ({len(chosen) - beyond} of the family's {family}, {beyond} beyond it{whole})"


def service_changes(history, cuts, selectors):
    """For each cut, the last call before it that changed what the services keep of the game's requests (the
    records that the sweep judges), or None where they stand as at the first cut."""
    files = sorted({name for name, _ in selectors if states.remote(name)})
    seen, last, changed, found = {}, None, None, {}
    for cut in sorted(cuts, key=lambda c: c.index):
        names, counts = cut.full.names, cut.full.counts
        parts = []
        for name in files:
            for path in (name, name + ".log"):
                entry = names.get(path)
                parts.append(history.hash(entry[1], counts.get(entry[1], 0)) if entry and entry[0] == "f" else None)
        parts = tuple(parts)
        if parts not in seen:
            seen[parts] = service_records(history, names, counts, files)
        if last is not None and seen[parts] != last:
            changed = cut.index - 1
        last = seen[parts]
        found[cut.index] = changed
    return found


def service_records(history, names, counts, files):
    """The judged records of the services' files as they lie: what a start would find of them."""
    records = []
    for name in files:
        merged = {}
        for path in (name, name + ".log"):
            entry = names.get(path)
            if not entry or entry[0] != "f":
                continue
            merged.update(service_lines(history.content(entry[1], counts.get(entry[1], 0))))
        records.append((name, sorted((k, repr(v)) for k, v in flatten(merged) if not k.endswith(".time"))))
    return records


def focus_cuts(history, saves):
    """The cuts within the commits that stage one of SAVES: from its staged file's making to the journal's removal (of
    the commit after it, for one undone, which lands what it held); and within a start's dropping of a commit that
    staged one of them before the life, or in an earlier run of it (its staged files removed, not made by this run):
    from the first removal to the folder's sync after the last."""
    cuts, start, placed = set(), None, False
    made, drops, ours = set(), [], False
    for op in history.ops:
        if op.kind == "run":
            made.clear()  # What an earlier run staged is dropped as a start drops a commit made before the life.
        if op.call == "create":
            made.add(op.paths[0])
        if op.call == "create" and any(op.paths[0] == save + ".tmp" for save in saves):
            start = op.index if start is None else start
        elif start is not None and op.call == "rename" and op.paths[0].endswith(".new"):
            placed = True
        elif start is not None and placed and op.call == "unlink" and op.paths[0] == "saves.journal":
            cuts.update(range(start, op.index + 2))
            start, placed = None, False
        if op.call == "unlink" and op.paths[0].endswith((".tmp", ".new")) and op.paths[0] not in made:
            drops.append(op.index)
            ours = ours or op.paths[0].rsplit(".", 1)[0] in saves
    if ours:
        synced = next((op.index for op in history.ops[drops[-1]:] if op.kind in ("fsyncdir", "sync")), drops[-1])
        cuts.update(range(drops[0], synced + 2))
    return cuts


def with_remote(full, at_cut):
    """The folder at one whole commit, with the services as they stand at the cut."""
    names = {p: e for p, e in full.names.items() if not states.remote(p)}
    counts = dict(full.counts)
    for path, entry in at_cut.names.items():
        if states.remote(path):
            names[path] = entry
            if entry[0] == "f":
                counts[entry[1]] = at_cut.counts.get(entry[1], 0)
    return states.State(names, counts, at_cut.cut, "one whole commit")


def describe_miss(history, cut, wanted, results, found):
    """What the start found beside what a start on the newest and the oldest whole commit allowed finds."""
    lines = []
    for label, pick in (("the newest whole commit", -1), ("the last synced commit", 0)):
        if not wanted:
            break
        index, ref = wanted[pick]
        want = results[ref][1].splitlines()
        got = found.splitlines()
        differ = [f"found {g}" for g in got if g not in want][:3] + [f"not {w}" for w in want if w not in got][:3]
        lines.append(f"against {label} (cut {index}): " + ("; ".join(differ) or "the same"))
        if len(wanted) == 1:
            break
    return "\n".join(lines) if lines else "no whole commit to compare with"


def on_disk(history, state, cut):
    """The staged files and the journal of the state, with their lengths beside what the calls gave them."""
    parts = []
    for path in sorted(state.names):
        entry = state.names[path]
        if entry[0] != "f" or states.remote(path):
            continue
        size = len(history.content(entry[1], state.counts.get(entry[1], 0)))
        whole = len(history.content(entry[1], cut.full.counts.get(entry[1], 0)))
        if path.endswith((".tmp", ".new", "journal")) or size != whole:
            parts.append(f"{path} {size}" + (f" of {whole} bytes" if size != whole else " bytes"))
    return ", ".join(parts) or "the saves, no commit under way"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--drive", required=True)
    parser.add_argument("--recorder")
    parser.add_argument("--model", action="append")
    parser.add_argument("--scenario", action="append")
    parser.add_argument("--jobs", type=int, default=max(1, os.cpu_count() // 2))
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--show", type=int, default=3)
    parser.add_argument("--progress", type=int, default=0, help="say how far the starts are every N of them")
    parser.add_argument("--focus", action="append", default=[],
                        help="with --every, start on every state within the commits that stage this save")
    parser.add_argument("--random", type=int, default=0, metavar="N",
                        help="try N more states of each cut beside the family, drawn at random from --seed")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--whole", type=int, default=0, metavar="STATES",
                        help="try every state of each cut that has at most STATES of them (4096 where 0 is not "
                             "given: --whole alone)", nargs="?", const=states.MOST_WHOLE)
    parser.add_argument("--beyond-only", action="store_true",
                        help="start only on the states beyond the family (that --random, --whole and --lengths add)")
    parser.add_argument("--lengths", action="store_true",
                        help="the family's data choices take a file's length without its unsynced bytes as well")
    parser.add_argument("--slice", type=lambda text: tuple(int(part) for part in text.split("/")), metavar="K/N",
                        help="start on the K-th of N slices of the chosen states alone, each judged as in the whole "
                             "sweep; with --life, the slices of one life make the whole sweep")
    parser.add_argument("--life", metavar="WORK",
                        help="take each scenario's recorded life from the --work folder of an earlier run")
    parser.add_argument("--halves", action="store_true",
                        help="under posix, a rename not synced may be kept in part (both its names, one file)")
    parser.add_argument("--neither", action="store_true",
                        help="under posix, a rename not synced may be kept by neither name (its old name removed, its "
                             "new one not made)")
    parser.add_argument("--free-frames", action="store_true",
                        help="play the lives as the game plays, its frames never waiting for the writer's thread: "
                             "what a life holds then depends on how far the writer lags")
    parser.add_argument("--work")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--count", action="store_true", help="count the states, start on none")
    options = parser.parse_args()
    if options.list:
        print(" ".join(SCENARIOS))
        return 0
    if options.slice and not (len(options.slice) == 2 and 1 <= options.slice[0] <= options.slice[1]):
        print("powercut: --slice takes K/N, with K from 1 to N", file=sys.stderr)
        return 2
    options.drive = os.path.abspath(options.drive)
    options.recorder = os.path.abspath(
        options.recorder or os.path.join(os.path.dirname(options.drive), "libtidelorn-power-cut-log.so"))
    options.model = options.model or list(states.MODELS)
    options.beyond = states.Beyond(options.random, options.seed, options.whole, options.lengths, options.halves,
                                   options.neither)
    options.scenario = options.scenario or list(SCENARIOS)
    for name in options.scenario + options.model:
        if name not in SCENARIOS and name not in states.MODELS:
            print(f"powercut: no scenario or model {name}", file=sys.stderr)
            return 2
    if not os.path.isfile(options.recorder):
        print(f"powercut: no recorder at {options.recorder}", file=sys.stderr)
        return 1
    work = options.work or tempfile.mkdtemp(prefix="tidelorn-powercut-")
    os.makedirs(work, exist_ok=True)
    runner = Runner(options, work)
    failed = 0
    for name in options.scenario:
        history, reason = record(options, runner, name)
        if reason:
            print(f"  FAILED {name}: {reason}")
            failed = 1
            continue
        if judge(options, runner, name, history):
            failed = 1
    if not options.work and not options.keep:
        shutil.rmtree(work, ignore_errors=True)
    return failed


if __name__ == "__main__":
    sys.exit(main())
