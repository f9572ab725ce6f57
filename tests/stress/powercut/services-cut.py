#!/usr/bin/env python3
"""The power-cut sweep with the services' own files cut as the game's are: the services inside the game write to the
same disk, so that a cut may keep of their files only what they synced, as it does of the saves.

Every state of sweep.py is made and started on, with services/ among the files that a cut reaches, and judged twice:

  together   as sweep.py judges a state, with the services at the same whole commit as the game: every booked order
             credited once, and never credited without the booking that it credits
  answered   every change that a service had answered before the cut (an order opened or booked, a card used, an
             exchange booked, a device's report, a rank board's entry) is found after the start, as it was answered
             or as a later change left it

An answer is what the services sent on a connection that they accepted (the recorder's "print answer" lines, with
TIDELORN_POWERCUT_ANSWERS set), so that a service which answers before what it answered is on the disk is caught.

    services-cut.py [--whole-life] [sweep.py's options]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import states  # noqa: E402
import sweep  # noqa: E402

SERVICES = "services/"
# A state's own marks, which a start rewrites when it folds the logs: no booking.
MARKS = ("#check", "#generation")
# The services' state files that are no JSON records of their own.
NOT_RECORDS = (".tmp", ".bad", ".prev", ".log", ".key")

# The services' files are on the game's disk: no name of the folder is remote.
states.remote = lambda path: False
os.environ["TIDELORN_POWERCUT_ANSWERS"] = "1"
sweep.MONEY.append(("services/opened-orders.json", ""))


# --focus services keeps every state of the cuts at which the services' files may lie otherwise than the calls left
# them; the cuts of the model judged last.
swept = []
plain_sweep, plain_focus_cuts = states.sweep, sweep.focus_cuts


def sweep_and_keep(history, model, first=0, last=None, beyond=None):
    cuts = plain_sweep(history, model, first, last, beyond)
    swept[:] = cuts
    return cuts


def services_part(history, state):
    return sorted((path, history.hash(entry[1], state.counts.get(entry[1], 0)) if entry[0] == "f" else entry[0])
                  for path, entry in state.names.items() if path.startswith(SERVICES) or path == "services")


def focus_cuts(history, saves):
    cuts = plain_focus_cuts(history, [save for save in saves if save != "services"])
    if "services" in saves:
        cuts |= {cut.index for cut in swept
                 if any(services_part(history, state) != services_part(history, cut.full) for state in cut.states)}
    return cuts


states.sweep, sweep.focus_cuts = sweep_and_keep, focus_cuts


# A file lies in a folder whose name reached the disk, or is lost with it: a state's files below a folder that it
# lacks are not laid out.
plain_write = states.State.write


def write_within_folders(state, history, folder):
    def within(path):
        above = states.parent(path)
        return above == "." or (state.names.get(above, ("",))[0] == "d" and within(above))

    kept = states.State({p: e for p, e in state.names.items() if within(p)}, state.counts, state.cut, state.how)
    plain_write(kept, history, folder)


states.State.write = write_within_folders


def is_answer(op):
    return op.kind == "print" and op.text.startswith("answer ")


# The pieces' marks are the driver's prints, not the services' answers. With --whole-life a piece that makes its own
# player is cut from the services' first call: they make their folder, their key and a device's first report then.
# What the piece's own steps wrote before (a card it gives) stands for the sessions before, as its player does.
WHOLE_LIFE = "--whole-life" in sys.argv
if WHOLE_LIFE:
    sys.argv.remove("--whole-life")


def marks(history):
    if WHOLE_LIFE:
        for op in history.ops:
            if op.kind == "name" and op.paths[0] == "services/downloads":
                made = op.index > 0 and history.ops[op.index - 1].describe() == "mkdir services"
                return [op.index - 1 if made else op.index]
    return [op.index for op in history.ops if op.kind == "print" and not is_answer(op)]


states.History.marks = marks


def objects(text):
    """The JSON objects of a state file's lines: one for a file written whole, one a change for a log."""
    found = []
    for line in text.decode("utf-8", "replace").splitlines():
        try:
            value = json.loads(line)
        except ValueError:
            continue
        if isinstance(value, dict):
            found.append(value)
    return found


def generation(value):
    number = value.get("#generation")
    return number if isinstance(number, int) else None


def state_file(read, name):
    """The records of one state file as the services find them: the file written whole, else the one before it,
    with the logs whose generation is not older."""
    whole = None
    for candidate in (name, name + ".prev"):
        text = read(candidate)
        found = objects(text) if text is not None else []
        if len(found) == 1:
            whole = found[0]
            break
    records = {k: v for k, v in (whole or {}).items() if k not in MARKS}
    at = generation(whole or {}) or 0
    for log in (name + ".log.prev", name + ".log"):
        text = read(log)
        changes = objects(text) if text is not None else []
        if changes and generation(changes[0]) is not None:
            if generation(changes[0]) < at:
                continue
            changes = changes[1:]
        elif log.endswith(".prev"):
            continue
        for change in changes:
            records.update({k: v for k, v in change.items() if k not in MARKS and isinstance(v, dict)})
    return records


def bookings(paths, read):
    """Every record of the services: (file, key) to its value; a folder of records counts each file as one."""
    found = {}
    for path in sorted(paths):
        if not path.startswith(SERVICES) or path.endswith(NOT_RECORDS) or ".tmp" in path:
            continue
        if path.count("/") > 1:
            text = read(path)
            value = objects(text) if text is not None else []
            if len(value) == 1:
                found[(path, "")] = value[0]
        elif path.endswith((".json", ".json.copy")):
            for key, value in state_file(read, path).items():
                found[(path.removesuffix(".copy"), key)] = value
    return found


def bookings_of_state(history, state):
    def read(path):
        entry = state.names.get(path)
        return history.content(entry[1], state.counts.get(entry[1], 0)) if entry and entry[0] == "f" else None

    return bookings(state.names, read)


def reader_of_folder(folder):
    """A file's bytes by its name in the folder, or None."""
    def read(path):
        try:
            with open(os.path.join(folder, path), "rb") as file:
                return file.read()
        except OSError:
            return None

    return read


def bookings_of_folder(folder):
    paths = []
    for where, _, files in os.walk(os.path.join(folder, "services")):
        paths += [os.path.relpath(os.path.join(where, name), folder) for name in files]
    return bookings(paths, reader_of_folder(folder))


plain_service_state = sweep.service_state
sweep.service_state = lambda path: {k: v for k, v in plain_service_state(path).items() if k not in MARKS}


def covers(found, value):
    """Whether a found record holds all of a value: a start may have added to it (a card used, an order settled)."""
    if isinstance(value, dict):
        return isinstance(found, dict) and all(key in found and covers(found[key], item) for key, item in value.items())
    return found == value


DEVICES = SERVICES + "devices/"


def kept(key, found, required, allowed, earlier):
    """Whether an answered record is found, as it was answered or as a later change left it. A device keeps its
    latest report of each kind, so that the start's own report (the holdings it finds) rightly replaces the one
    answered before the cut: a report of a kind that the services never held before the answer is such a later one.
    One that they held before it, or none, is the answered report lost."""
    if any(covers(found, value) for value in allowed):
        return True
    if not key[0].startswith(DEVICES) or not isinstance(found, dict) or not isinstance(required, dict):
        return False
    for kind in required:
        report = found.get(kind)
        if report is None:
            return False
        if not any(covers(report, value.get(kind)) for value in allowed if isinstance(value, dict) and kind in value) \
                and any(isinstance(value, dict) and value.get(kind) == report for value in earlier()):
            return False
    return True


# What each start found of the services, by the state's digest as its folder's tag ends in it. A state that several
# models share is started once, under the first model that meets it, and judged under each of them.
found_by_state = {}
plain_findings = sweep.findings


def findings(folder, output, selectors):
    found_by_state[os.path.basename(folder).rsplit("-", 1)[-1]] = bookings_of_folder(folder)
    return plain_findings(folder, output, selectors)


sweep.findings = findings


def judge_answers(options, name, history):
    """The answered bookings of every started state of each model: the count of the states that lost one."""
    faults = 0
    for model in options.model:
        marks = history.marks()
        cuts = states.sweep(history, model, first=marks[0] if marks and not sweep.SCENARIOS[name][0] else 0,
                            beyond=options.beyond)
        by_index = {cut.index: cut for cut in cuts}
        first = cuts[0].index
        answered, last_answer = {}, None
        for cut in cuts:
            answered[cut.index] = last_answer
            if cut.index < len(history.ops) and is_answer(history.ops[cut.index]):
                last_answer = cut.index
        values = {cut.index: bookings_of_state(history, cut.full) for cut in cuts}
        order = sorted(values)
        checked, bad, shown = set(), set(), 0
        for cut in cuts:
            since = max(answered[cut.index] if answered[cut.index] is not None else first, first)
            required = values[since]
            # A later change of a record may be found instead, up to the cut and the change under way at it.
            allowed = {}
            for index in range(since, min(cut.index + 1, len(history.ops)) + 1):
                for key, value in values.get(index, {}).items():
                    allowed.setdefault(key, []).append(value)
            for state in cut.states:
                digest = state.digest(history)
                found = found_by_state.get(digest[:12])
                if found is None or (digest, cut.index) in checked:
                    continue
                checked.add((digest, cut.index))
                lost = [key for key in required
                        if not kept(key, found.get(key), required[key], allowed[key],
                                    lambda key=key, since=since: [values[index][key] for index in order
                                                                  if index < since and key in values[index]])]
                if not lost:
                    continue
                bad.add(digest)
                if shown < options.show:
                    shown += 1
                    call = history.ops[cut.index].describe() if cut.index < len(history.ops) else "the end"
                    file, key = lost[0]
                    print(f"    {name} {model}: cut before call {cut.index} ({call}), {state.how}:")
                    print(f"      answered at call {since}, lost: {file} {key or ''} "
                          f"{json.dumps(required[lost[0]])[:160]}; found {json.dumps(found.get(lost[0]))[:160]}"
                          f"{f' and {len(lost) - 1} more' if len(lost) > 1 else ''}")
        answers = sum(1 for op in history.ops[first:] if is_answer(op))
        started = len({digest for digest, _ in checked})
        print(f"  {name} {model}: {started} states started on, {len(bad)} lost a change that a service answered "
              f"({answers} answers)")
        faults += len(bad)
    return faults


def main():
    plain_judge = sweep.judge

    def judge(options, runner, name, history):
        together = plain_judge(options, runner, name, history)
        return together + (0 if options.count else judge_answers(options, name, history))

    sweep.judge = judge
    return sweep.main()


if __name__ == "__main__":
    sys.exit(main())
