"""The states that a file system may keep after a power cut, made from the calls that the game made on its data folder
(as tests/stress/PowerCutLog.cpp writes them down) and the folder as it lay before them.

A cut falls before each call in turn. What reaches the disk before the cut is what the model lets through:

    posix     the weakest that the standard allows: a file's data is on the disk as far as its last fsync, and of what
              was written since any part that ends at a write (from none to all); a name made, renamed, linked or
              removed is on the disk once its folder was synced (or everything was), and before that it may or may not
              be, each apart from the others
    ordered   ext4 with data=ordered, its default: names reach the disk in the order that they were changed, every sync
              of a file or folder carries all of them made before it, and a rename that replaces a file carries the
              data of the file that takes its place (auto_da_alloc); a rename onto a free name carries none
    renames   as ordered, but every rename carries the data of the file renamed

For each cut the states are, for the names not yet on the disk: none of them, all of them, each prefix (in the order
they were made) and, under posix, every subset of up to five of them and else all of them but each one made since the
last cut at which no commit was under way, or that removed a file; and for the
data not yet on the disk: all of it, none of it (both with each choice of names), and with all the names, each file's
alone left out or cut at each of its writes, for the files written since the last cut at which no commit was under
way (one written before stays as it is in all the others). States alike are one.

Beyond the family (Beyond): random states of each cut, drawn from a seed with the cut's index and the model, so that
one recorded life gives the same ones each time; every state of a cut that has few enough (Choices); a file's
length without its unsynced bytes, which read back as zeros, among the data choices; and, under posix, a rename kept in
part: its new name on the disk and its old one not yet removed, both names of one file, as a file system that writes
a rename as two changes of its folder may keep it (the new entry is written first, so that a cut never loses the file);
and, under posix, a rename kept by neither name: the old name's removal on the disk and the new entry not, as such a
file system that writes the two changes in either order (FAT) may keep it.

The order service's files (services/) stand for a service elsewhere, whose disk keeps what it was told: they are
whole at every cut. Folders whose files are written by streams that the recorder cannot follow (a download cache) are
left out of every state.
"""
import hashlib
import itertools
import os
import random

MODELS = ("posix", "ordered", "renames")
REMOTE = "services"
MOST_SUBSETS = 5
# A cut is tried whole (every choice of its names and data) where it has at most this many states.
MOST_WHOLE = 1 << 12


class Beyond:
    """The states tried beside the family: RANDOM more of each cut, drawn from SEED, and every state of a cut that has
    at most WHOLE of them (0: none); with LENGTHS, the family's data choices take a file's length without its unsynced
    bytes as well; with HALVES (posix alone), a rename not synced may be kept in part, in the draw, among every state
    of a cut, and with each such rename in part beside the names before it, beside all the others, and alone; with
    NEITHER (posix alone), the same for a rename kept by neither name."""

    __slots__ = ("random", "seed", "whole", "lengths", "halves", "neither")

    def __init__(self, random=0, seed=1, whole=0, lengths=False, halves=False, neither=False):
        self.random, self.seed, self.whole, self.lengths, self.halves = random, seed, whole, lengths, halves
        self.neither = neither

    def partial(self, model):
        """The ways in which a rename not synced may be kept other than whole or not at all, by name."""
        if model != "posix":
            return {}
        return {**({"in part": in_part} if self.halves else {}), **({"by neither name": by_neither} if self.neither
                                                                    else {})}


def zeros(low, full):
    """The data count of a file whose length reached the disk without its unsynced bytes, read back as zeros: some file
    systems log a file's new length before its delayed blocks are written, and those read as zeros after a cut."""
    return ("zeros", low, full)


def unquote(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "%" and i + 2 < len(text):
            out.append(chr(int(text[i + 1:i + 3], 16)))
            i += 3
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def parent(path):
    return path.rsplit("/", 1)[0] if "/" in path else "."


def remote(path):
    return path == REMOTE or path.startswith(REMOTE + "/")


class Op:
    """One call: kind is name, data, fsync, fsyncdir, sync or print; or run, where a later run of the game on the same
    folder begins (what the one before left in the system's cache stays there)."""

    __slots__ = ("index", "kind", "call", "ino", "paths", "folders", "args", "replaces", "remote", "text")

    def __init__(self, index, kind, call, ino=0, paths=(), args=(), replaces=0, text=""):
        self.index, self.kind, self.call, self.ino = index, kind, call, ino
        self.paths, self.args, self.replaces, self.text = tuple(paths), args, replaces, text
        self.folders = {parent(p) for p in self.paths}
        self.remote = bool(self.paths) and all(remote(p) for p in self.paths)

    def describe(self):
        if self.kind == "print":
            return "print " + self.text
        what = " ".join(self.paths) if self.paths else ""
        return f"{self.call} {what}".strip()


def read_log(path):
    """The calls of a log, and the folders left out (those written by streams)."""
    ops, left_out = [], set()
    inode_paths = {}
    # An inode number is used again once its file is gone: each file made is a file of its own.
    made = {}

    def file(number, new=False):
        if new:
            made[number] = made.get(number, 0) + 1
        return (int(number), made.get(number, 0))

    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            if not line:
                continue
            call, _, rest = line.partition(" ")
            words = rest.split(" ")
            n = len(ops)
            if call == "print":
                ops.append(Op(n, "print", call, text=rest))
            elif call == "run":
                ops.append(Op(n, "run", call, text=rest))
            elif call == "unseen":
                left_out.add(unquote(words[1]).split("/")[0])
            elif call in ("open", "create"):
                ino, where = file(int(words[0]), call == "create"), unquote(words[2])
                inode_paths[ino] = where
                if call == "create":
                    ops.append(Op(n, "name", "create", ino, [where]))
            elif call == "write":
                offset, length, at = (int(w) for w in words[1:])
                ino = file(int(words[0]))
                ops.append(Op(n, "data", "write", ino, [inode_paths.get(ino, "")], (offset, length, at)))
            elif call == "truncate":
                ino, length = file(int(words[0])), int(words[1])
                ops.append(Op(n, "data", "truncate", ino, [inode_paths.get(ino, "")], (length,)))
            elif call in ("fsync", "fdatasync"):
                ino = file(int(words[0]))
                ops.append(Op(n, "fsync", call, ino, [inode_paths.get(ino, "")]))
            elif call == "fsyncdir":
                ops.append(Op(n, "fsyncdir", call, paths=[unquote(words[0])]))
            elif call == "sync":
                ops.append(Op(n, "sync", call))
            elif call == "rename":
                ino, source, target = file(int(words[0])), unquote(words[1]), unquote(words[2])
                old = file(int(words[3])) if len(words) > 3 else 0
                inode_paths[ino] = target
                ops.append(Op(n, "name", "rename", ino, [source, target], replaces=old))
            elif call == "link":
                ino, source, target = file(int(words[0])), unquote(words[1]), unquote(words[2])
                ops.append(Op(n, "name", "link", ino, [target], (source,)))
            elif call == "unlink":
                ops.append(Op(n, "name", "unlink", file(int(words[0])), [unquote(words[1])]))
            elif call in ("mkdir", "rmdir", "symlink"):
                ops.append(Op(n, "name", call, paths=[unquote(words[0])]))
    return ops, left_out


def snapshot(folder):
    """The folder as it lies: names to ("f", inode) / ("d",) / ("l", target), and the inodes' contents."""
    names, contents = {}, {}
    for where, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(where, name)
            relative = os.path.relpath(path, folder)
            status = os.lstat(path)
            if os.path.islink(path):
                names[relative] = ("l", os.readlink(path))
            elif os.path.isdir(path):
                names[relative] = ("d",)
            else:
                names[relative] = ("f", (status.st_ino, 0))
                if (status.st_ino, 0) not in contents:
                    with open(path, "rb") as file:
                        contents[(status.st_ino, 0)] = file.read()
    return names, contents


def in_part(names, op):
    """A rename of a file kept in part: the new name on the disk, the old one not yet removed."""
    names[op.paths[1]] = names.get(op.paths[0], ("f", op.ino))


def by_neither(names, op):
    """A rename of a file kept by neither name: the old name's removal on the disk, the new one not yet written (the
    name that it replaces, if any, as it was), as a file system that writes a rename as two changes of its folder in
    either order may keep it (FAT)."""
    names.pop(op.paths[0], None)


def halvable(op):
    """Whether a rename may be kept in part: a file's (a folder has one name)."""
    return op.call == "rename" and bool(op.ino)


def apply_name(names, op):
    if op.call == "create":
        names[op.paths[0]] = ("f", op.ino)
    elif op.call == "rename":
        source, target = op.paths
        entry = names.pop(source, ("f", op.ino) if op.ino else ("d",))
        if entry[0] == "d":
            # A folder moves with everything in it.
            for path in [p for p in names if p.startswith(source + "/")]:
                names[target + path[len(source):]] = names.pop(path)
        names[target] = entry
    elif op.call == "link":
        names[op.paths[0]] = ("f", op.ino)
    elif op.call == "unlink":
        names.pop(op.paths[0], None)
    elif op.call == "mkdir":
        names[op.paths[0]] = ("d",)
    elif op.call == "rmdir":
        names.pop(op.paths[0], None)
    elif op.call == "symlink":
        names[op.paths[0]] = ("l", "")


class History:
    """The calls of one life over the folder as it lay before them, and the data of the writes."""

    def __init__(self, ops, names, contents, data_path, left_out=()):
        self.ops, self.left_out = ops, set(left_out)
        self.initial_names = {p: e for p, e in names.items() if not self.out(p)}
        self.initial_contents = contents
        with open(data_path, "rb") as data:
            self.data = data.read()
        # Each inode's data calls, in order.
        self.data_ops = {}
        for op in ops:
            if op.kind == "data":
                self.data_ops.setdefault(op.ino, []).append(op)
        self.content_cache = {}
        self.hash_cache = {}
        self.known = {}  # Digest: the state, for every state made so far.
        self.family = set()  # The digests of the states of the family, beside those tried beyond it.
        self.whole = set()  # The cuts of which every state was made.
        self.digests = {}  # A state's names and counts: its digest.

    def out(self, path):
        return path.split("/")[0] in self.left_out

    def content(self, ino, count):
        """The inode's text after its first COUNT data calls."""
        key = (ino, count)
        if key in self.content_cache:
            return self.content_cache[key]
        if isinstance(count, tuple):
            _, low, full = count
            text = bytearray(self.content(ino, low))
            length = len(self.content(ino, full))
            del text[length:]
            text.extend(b"\0" * (length - len(text)))
            for op in self.data_ops[ino][low:full]:
                if op.call == "write":
                    offset, size, _ = op.args
                    end = min(offset + size, length)
                    text[offset:end] = b"\0" * max(0, end - offset)
            text = bytes(text)
        elif count == 0:
            text = self.initial_contents.get(ino, b"")
        else:
            text = bytearray(self.content(ino, count - 1))
            op = self.data_ops[ino][count - 1]
            if op.call == "write":
                offset, length, at = op.args
                if len(text) < offset:
                    text.extend(b"\0" * (offset - len(text)))
                text[offset:offset + length] = self.data[at:at + length]
            else:
                (length,) = op.args
                del text[length:]
                text.extend(b"\0" * max(0, length - len(text)))
            text = bytes(text)
        self.content_cache[key] = text
        return text

    def hash(self, ino, count):
        key = (ino, count)
        if key not in self.hash_cache:
            self.hash_cache[key] = hashlib.sha1(self.content(ino, count)).hexdigest()
        return self.hash_cache[key]

    def marks(self):
        """The indices of the calls that the driver's prints fall before."""
        return [op.index for op in self.ops if op.kind == "print"]


class State:
    """A data folder: names to entries, and each inode's count of data calls applied."""

    __slots__ = ("names", "counts", "key", "cut", "how")

    def __init__(self, names, counts, cut, how):
        self.names, self.counts, self.cut, self.how = names, counts, cut, how
        self.key = None

    def digest(self, history):
        if self.key is None:
            # The names and their files' counts pin the state down: a state made again from other calls (a prefix of
            # one cut is a prefix of the next) is hashed once.
            files = tuple(sorted((e[1], self.counts.get(e[1], 0)) for e in self.names.values() if e[0] == "f"))
            seen = (tuple(sorted(self.names.items())), files)
            self.key = history.digests.get(seen)
            if self.key is None:
                self.key = history.digests[seen] = self.hash_of(history)
        return self.key

    def hash_of(self, history):
        """The hash of the folder as it would lie: each path with what it holds, hard links told by their group."""
        group, parts = {}, []
        for path in sorted(self.names):
            entry = self.names[path]
            if entry[0] == "f":
                ino = entry[1]
                parts.append((path, "f", group.setdefault(ino, len(group)), history.hash(ino, self.counts.get(ino, 0))))
            else:
                parts.append((path,) + tuple(entry))
        return hashlib.sha1(repr(parts).encode()).hexdigest()

    def write(self, history, folder):
        """Lays the state out in FOLDER, which must not exist."""
        os.makedirs(folder)
        first = {}
        for path in sorted(self.names, key=lambda p: (p.count("/"), p)):
            entry = self.names[path]
            where = os.path.join(folder, path)
            os.makedirs(os.path.dirname(where), exist_ok=True)
            if entry[0] == "d":
                os.makedirs(where, exist_ok=True)
            elif entry[0] == "l":
                os.symlink(entry[1] or "/nonexistent", where)
            elif entry[1] in first:
                os.link(first[entry[1]], where)
            else:
                first[entry[1]] = where
                with open(where, "wb") as file:
                    file.write(history.content(entry[1], self.counts.get(entry[1], 0)))


def quiescent(names):
    """Whether no commit is under way in the folder: nothing staged at its top."""
    return not any("/" not in p and (p.endswith(".tmp") or p.endswith(".new")) for p in names)


class Cut:
    """What the disk holds for sure at a cut, and what it may hold."""

    __slots__ = ("index", "states", "full", "floor", "candidates")

    def __init__(self, index):
        self.index, self.states, self.full, self.floor, self.candidates = index, [], None, 0, []


def sweep(history, model, first=0, last=None, beyond=None):
    """The cuts before every call from FIRST to LAST (the last included: a cut after every call), each with its
    states, and for judging: the state as the calls left it (full) and the last cut whose state is all on the disk
    (floor). What the calls before FIRST did is on the disk, as a session before this one that ended well left it."""
    assert model in MODELS
    history.known, history.family, history.whole = {}, set(), set()
    ops = history.ops
    last = len(ops) if last is None else last
    first = quiet_before(history, first)
    full = dict(history.initial_names)
    full_counts = {}
    durable = dict(history.initial_names)
    durable_counts = {}
    pending = []  # Name calls of the folder not yet on the disk, in order.
    carried = {}  # Inode: data calls that a pending rename carries, by the rename's index.
    cuts = []
    # For the floor: the cuts at which no commit was under way, with the names as they were.
    settled = [(0, dict(full), {})]

    def make_durable(selected):
        for op in selected:
            apply_name(durable, op)
            if carries(op):
                durable_counts[op.ino] = max(durable_counts.get(op.ino, 0), carried[op.index])
        chosen = {op.index for op in selected}
        pending[:] = [op for op in pending if op.index not in chosen]

    def carries(op):
        if op.call != "rename" or model == "posix" or not op.ino:
            return False
        return model == "renames" or bool(op.replaces)

    for k in range(0, last + 1):
        if k == first and first > 0:
            durable.clear()
            durable.update(full)
            durable_counts.clear()
            durable_counts.update(full_counts)
            pending.clear()
            settled = [(k, dict(full), dict(full_counts))] if quiescent(full) else settled[-1:]
        if k >= first:
            cut = Cut(k)
            cut.full = State(dict(full), dict(full_counts), k, "as the calls left it")
            if quiescent(full):
                settled.append((k, dict(full), dict(full_counts)))
            cut.floor = floor_of(history, settled, pending, full_counts, durable_counts)
            cut.states = states_at(history, model, k, durable, durable_counts, pending, full_counts, carried,
                                   settled[-1][0], beyond or Beyond())
            cuts.append(cut)
        if k == len(ops):
            break
        op = ops[k]
        if history.out(op.paths[0] if op.paths else "") or (op.remote and op.kind in ("fsync", "fsyncdir")):
            continue
        if op.kind == "name":
            apply_name(full, op)
            if op.call == "rename" and op.ino:
                carried[op.index] = full_counts.get(op.ino, 0)
            if op.remote:
                apply_name(durable, op)
            else:
                pending.append(op)
        elif op.kind == "data":
            full_counts[op.ino] = full_counts.get(op.ino, 0) + 1
            if op.remote:
                durable_counts[op.ino] = full_counts[op.ino]
        elif op.kind == "fsync":
            durable_counts[op.ino] = full_counts.get(op.ino, 0)
            if model != "posix":
                make_durable(list(pending))
        elif op.kind == "fsyncdir":
            if model == "posix":
                make_durable([p for p in pending if op.paths[0] in p.folders])
            else:
                make_durable(list(pending))
        elif op.kind == "sync":
            for ino, count in full_counts.items():
                durable_counts[ino] = count
            make_durable(list(pending))
    return cuts


def quiet_before(history, index):
    """The last call at or before INDEX at which no commit was under way: a session before this one ended there, so a
    commit that a piece's first print falls within is cut as part of the life, not taken as on the disk half made."""
    if index <= 0:
        return index
    names, quiet = dict(history.initial_names), 0
    for k, op in enumerate(history.ops[:index + 1]):
        if quiescent(names):
            quiet = k
        if k == index:
            break
        if op.kind == "name" and not history.out(op.paths[0] if op.paths else ""):
            apply_name(names, op)
    return quiet


def floor_of(history, settled, pending, full_counts, durable_counts):
    """The newest settled cut whose names and data are all on the disk by now."""
    first_pending = pending[0].index if pending else None
    for index, names, counts in reversed(settled):
        if first_pending is not None and first_pending < index:
            continue
        if all(durable_counts.get(e[1], 0) >= counts.get(e[1], 0) for e in names.values() if e[0] == "f"):
            return index
    return 0


def states_at(history, model, k, durable, durable_counts, pending, full_counts, carried, since, beyond):
    """The distinct states of a cut before call K; a file alone is left out or cut when it was written after SINCE,
    where no commit was under way. BEYOND says which states to try beside the family."""
    n = len(pending)
    prefixes = not (model == "posix" and n <= MOST_SUBSETS)
    if prefixes:
        others = []
        if model == "posix":
            # A staged file's removal as well: a commit undone after its journal went leaves removals that a cut may
            # keep all but one of, though no commit is under way by then.
            others = [tuple(j for j in range(n) if j != i) for i in range(n)
                      if pending[i].index >= since or pending[i].call == "unlink"]
    else:
        others = [c for size in range(n + 1) for c in itertools.combinations(range(n), size)]
    pending_data = [ino for ino, count in full_counts.items() if count > durable_counts.get(ino, 0)]
    states, seen = [], set()

    def add(names, counts, how, family=True):
        state = State(names, counts, k, how)
        key = state.digest(history)
        if family:
            history.family.add(key)
        if key not in seen:
            seen.add(key)
            # One state met at many cuts is kept once.
            states.append(history.known.setdefault(key, state))

    def apply(names, least, j):
        op = pending[j]
        apply_name(names, op)
        if op.call == "rename" and op.ino and model != "posix" and (model == "renames" or op.replaces):
            least[op.ino] = max(least.get(op.ino, 0), carried[op.index])

    def chosen():
        """Each choice of the names not synced, with the names and the least data that it leaves."""
        if prefixes:
            # Each prefix is the one before it with one name more.
            names, least = dict(durable), dict(durable_counts)
            for p in range(n + 1):
                if p:
                    apply(names, least, p - 1)
                yield p, dict(names), dict(least)
        for choice in others:
            names, least = dict(durable), dict(durable_counts)
            for j in choice:
                apply(names, least, j)
            yield len(choice), names, least

    for size, names, least in chosen():
        applied = "all" if size == n else ("none" if not size else f"{size} of {n}")
        names_how = f"names: {applied} of the {n} not synced" if n else "names: all synced"
        add(names, dict(full_counts), names_how + "; data: all")
        if pending_data:
            add(names, dict(least), names_how + "; data: none not synced")
            if beyond.lengths:
                lengths = {ino: zeros(least.get(ino, 0), full_counts[ino]) for ino in pending_data
                           if full_counts[ino] > least.get(ino, 0)}
                add(names, {**full_counts, **lengths}, names_how + "; data: lengths without their bytes", False)
        if size == n and pending_data:
            for ino in pending_data:
                if history.data_ops[ino][full_counts[ino] - 1].index < since:
                    continue
                low = least.get(ino, 0)
                for count in range(low, full_counts[ino]):
                    counts = dict(full_counts)
                    counts[ino] = count
                    path = next((p for p, e in names.items() if e == ("f", ino)), f"inode {ino}")
                    add(names, counts, names_how + f"; data: {path} at {count - low} of its "
                        f"{full_counts[ino] - low} writes not synced")
                if beyond.lengths and full_counts[ino] > low:
                    counts = dict(full_counts)
                    counts[ino] = zeros(low, full_counts[ino])
                    path = next((p for p, e in names.items() if e == ("f", ino)), f"inode {ino}")
                    add(names, counts, names_how + f"; data: {path} its length without its bytes", False)

    for kept, partly in beyond.partial(model).items():
        for j in (j for j in range(n) if halvable(pending[j])):
            for label, others in (("those before it", range(j)), ("all the others", (i for i in range(n) if i != j)),
                                  ("no other", ())):
                names = dict(durable)
                for i in sorted([*others, j]):
                    (partly if i == j else apply_name)(names, pending[i])
                how = f"names: {label} of the {n} not synced, {pending[j].describe()} kept {kept}"
                add(names, dict(full_counts), how + "; data: all", False)
                if pending_data:
                    add(names, dict(durable_counts), how + "; data: none not synced", False)

    # Both renames of one save kept by neither name in one cut: its previous generation's (NAME.prev.new onto
    # NAME.prev) and its own (NAME.new onto NAME), beside all the others and beside those before.
    if "by neither name" in beyond.partial(model):
        targets = {pending[j].paths[1]: j for j in range(n) if halvable(pending[j])}
        for save, j in targets.items():
            i = targets.get(save + ".prev")
            if i is None:
                continue
            for label, others in (("those before them", range(max(i, j))),
                                  ("all the others", range(n))):
                names = dict(durable)
                for m in sorted({*others, i, j}):
                    (by_neither if m in (i, j) else apply_name)(names, pending[m])
                how = (f"names: {label} of the {n} not synced, {pending[i].describe()} and {pending[j].describe()} "
                       "kept by neither name")
                add(names, dict(full_counts), how + "; data: all", False)

    if beyond.random or beyond.whole:
        choices = Choices(history, model, durable, durable_counts, pending, full_counts, carried, pending_data,
                          beyond.partial(model))
        if beyond.whole and choices.count() <= beyond.whole:
            history.whole.add(k)
            for names, counts, how in choices.every():
                add(names, counts, "whole: " + how, family=False)
        elif beyond.random:
            draw = random.Random(f"{beyond.seed} {model} {k}")
            for _ in range(beyond.random):
                names, counts, how = choices.draw(draw)
                add(names, counts, "random: " + how, family=False)
    return states


class Choices:
    """Every state of one cut: any choice of the names not synced that the model allows (under posix any subset, else
    a prefix), and with it, for each file whose data is not all synced, any of: all of it, none of it, cut where a
    write ended, or its length without its bytes. Under posix the data is apart from the names; under the others a
    rename that carries data holds its file's data at least as far as it was then. PARTIAL names the other ways in
    which a rename of a file may be kept (in part, by neither name: Beyond.partial), each as one more choice of it."""

    def __init__(self, history, model, durable, durable_counts, pending, full_counts, carried, pending_data,
                 partial=None):
        self.history, self.model, self.durable, self.durable_counts = history, model, durable, durable_counts
        self.pending, self.full, self.carried, self.files = pending, full_counts, carried, sorted(pending_data)
        self.partial = partial or {}
        self.halvable = [j for j, op in enumerate(pending) if self.partial and halvable(op)]

    def name_choices(self):
        n, h, ways = len(self.pending), len(self.halvable), len(self.partial)
        return (1 << (n - h)) * (2 + ways) ** h if self.model == "posix" else n + 1

    def count(self):
        total = self.name_choices()
        for ino in self.files:
            total *= len(self.data_choices(ino, self.durable_counts.get(ino, 0)))
        return total

    def data_choices(self, ino, low):
        full = self.full[ino]
        if full <= low:
            return [full]
        return list(range(low, full + 1)) + [zeros(low, full)]

    def state(self, chosen, pick, halves=()):
        """The state of the names CHOSEN (indices into the pending), those of HALVES ((index, way) pairs) kept in one
        of the partial ways, with each file's data as PICK(ino, choices) says."""
        names, least = dict(self.durable), dict(self.durable_counts)
        ways = dict(halves)
        for j in chosen:
            op = self.pending[j]
            (self.partial[ways[j]] if j in ways else apply_name)(names, op)
            if op.call == "rename" and op.ino and self.model != "posix" and (self.model == "renames" or op.replaces):
                least[op.ino] = max(least.get(op.ino, 0), self.carried[op.index])
        counts, parts = dict(self.full), []
        for ino in self.files:
            count = pick(ino, self.data_choices(ino, least.get(ino, 0)))
            counts[ino] = count
            if count != self.full[ino]:
                path = next((p for p, e in names.items() if e == ("f", ino)), f"inode {ino}")
                low = least.get(ino, 0)
                parts.append(f"{path} " + ("its length without its bytes" if isinstance(count, tuple) else
                                           f"at {count - low} of its {self.full[ino] - low} writes not synced"))
        how = f"names: {len(chosen)} of the {len(self.pending)} not synced ({','.join(map(str, chosen))})"
        for way in self.partial:
            if any(kept == way for _, kept in halves):
                how += f", {way} ({','.join(str(j) for j, kept in sorted(halves) if kept == way)})"
        return names, counts, how + "; data: " + ("; ".join(parts) or "all")

    def name_sets(self):
        """Every choice of the names that the model allows: the names applied, and the ways in which those of them
        kept otherwise than whole are kept."""
        n = len(self.pending)
        if self.model != "posix":
            return [(tuple(range(p)), ()) for p in range(n + 1)]
        sets = []
        for chosen in (c for size in range(n + 1) for c in itertools.combinations(range(n), size)):
            split = [j for j in chosen if j in self.halvable]
            for ways in itertools.product([None, *self.partial], repeat=len(split)):
                sets.append((chosen, tuple((j, way) for j, way in zip(split, ways) if way)))
        return sets

    def every(self):
        for chosen, halves in self.name_sets():
            # The least data that a file may hold follows the names chosen (a rename that carries it).
            least = self.state(chosen, lambda _ino, options: options[0], halves)[1]
            options = [self.data_choices(ino, least[ino]) for ino in self.files]
            for combination in itertools.product(*options):
                picked = dict(zip(self.files, combination))
                yield self.state(chosen, lambda ino, _options: picked[ino], halves)

    def draw(self, rng):
        n = len(self.pending)
        halves = ()
        if self.model == "posix":
            chosen = tuple(j for j in range(n) if rng.random() < 0.5)
            # A rename kept is kept whole or in each partial way alike (in part one time in three, where that is the
            # only one).
            ways = [*self.partial, None, None] if len(self.partial) == 1 else [None, *self.partial]
            halves = tuple((j, way) for j in chosen if j in self.halvable for way in [rng.choice(ways)] if way)
        else:
            chosen = tuple(range(rng.randint(0, n)))

        def pick(_ino, options):
            if len(options) == 1:
                return options[0]
            # All of it, none of it, its length alone, or cut at a random write between, each as likely (none where
            # no write ends between).
            kind = rng.randrange(4)
            if kind == 3 and len(options) > 3:
                return options[rng.randint(1, len(options) - 3)]
            return (options[-2], options[0], options[-1], options[0])[kind]
        return self.state(chosen, pick, halves)
