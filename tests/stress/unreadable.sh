# The unreadable part of tools/stress (docs/stress.md), sourced by it after storage.sh: saves that exist and cannot be
# read. On a copy of each of the storage sweeps' players (and, for EIO, of the open one killed halfway through placing
# a commit), a start meets one file that fails: every open and read of a file of the data folder in turn fails with
# EIO, and from then on every one of that file (FailingReads, preloaded; with its previous generation too in
# `eio-both`; in `eio-lookup` its look-ups by path are calls that fail too, as a bad block under its inode fails
# them), or one save, alone or with its previous generation, may not be read by the player's account (the start
# runs as nobody, the file is root's). The start must stop with one line that names the file, and leave the folder as
# it was, byte for byte (but for the lock, the services' own files and the cache of downloads), or, on the killed
# player, with that commit finished and nothing more; the next start on the healthy disk must find what a start finds
# that met no fault. A file that the start read whole and that fails later (a sync opens it again), or that the start
# wrote itself, is a failing disk for the saves that follow, and the start may go on.

unreadable_saves="$storage_money_saves DailyLand.dat"

# What lies in a folder, by name and the hash of its text, but for the lock, the services' files and the cache of
# downloads, which hold nothing of the player's.
unreadable_look() {
    (cd "$1" && find . \( -path ./services -o -path ./FishDownload -o -name lock \) -prune -o -type f -printf '%P\n' |
        sort | xargs -r sha1sum)
}

# unreadable_start DATA LOG [COMMAND...]: a start of the damaged-start piece, through COMMAND (an environment or
# another account); prints "STATUS COINS PAID PROPS".
unreadable_start() {
    local data=$1 log=$2 status
    shift 2
    (ulimit -v "$storage_memory" && "$@" "$optimised" --data-dir "$data" --clock "$claims_clock" \
        "$here/claims/damaged-start.inc") >"$log" 2>&1
    status=$?
    awk -v status="$status" '$1 == "coins" { c = $2 } $1 == "paid" { p = $2 } $1 == "prop" { r = $3 }
        END { print status, (c == "" ? "-" : c), (p == "" ? "-" : p), (r == "" ? "-" : r) }' "$log"
}

# unreadable_case NAME PROFILE HOW WHAT REFERENCE: HOW is eio or eio-both (WHAT: the number of the open or read that
# fails first), eio-lookup (WHAT: the number of the look-up, open or read), mode or mode-both (WHAT: the save that
# nobody may read). Writes NAME.result.
unreadable_case() {
    local name=$1 profile=$2 how=$3 what=$4 reference=$5 case=$storage_dir/cases/$1 data failed before line fault=""
    local -a through=() healthy=()
    rm -rf "$case" && mkdir -p "$case" && cp -a "$storage_dir/$profile" "$case/data"
    data=$case/data
    rm -f "$data/lock"
    case $how in
        eio* | lookup-*)
            through=(env TIDELORN_EIO_FOLDER="$data" TIDELORN_EIO_AT="$what" TIDELORN_EIO_LOG="$case/calls"
                LD_PRELOAD="$(storage_shim FailingReads)")
            [[ $how == eio-both ]] && through=("${through[@]:0:1}" TIDELORN_EIO_WITH_PREV=1 "${through[@]:1}")
            [[ $how == eio-lookup ]] && through=("${through[@]:0:1}" TIDELORN_EIO_STAT=1 "${through[@]:1}")
            [[ $how == lookup-* ]] &&
                through=("${through[@]:0:1}" TIDELORN_EIO_STAT=1 TIDELORN_EIO_ERROR="${how#lookup-}" "${through[@]:1}")
            ;;
        mode*)
            chown -R nobody:nogroup "$data"
            failed=$what
            chown root:root "$data/$what" && chmod 600 "$data/$what"
            [[ $how == mode-both && -f $data/$what.prev ]] && chown root:root "$data/$what.prev" && chmod 600 "$data/$what.prev"
            healthy=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
            # The shim fails nothing here; it tells whether the start tried to read the file, in a list that the
            # other account may write.
            : >"$case/calls" && chmod 666 "$case/calls"
            through=("${healthy[@]}" env TIDELORN_EIO_FOLDER="$data" TIDELORN_EIO_LOG="$case/calls"
                LD_PRELOAD="$(storage_shim FailingReads)")
            ;;
    esac
    before=$(unreadable_look "$data")
    read -r status _ <<<"$(unreadable_start "$data" "$case/first.log" "${through[@]}")"
    local read_whole=0
    if [[ $how == eio* || $how == lookup-* ]]; then
        failed=$(awk '$1 == "failed" { print $3; exit }' "$case/calls" 2>/dev/null)
        # Past the last read of the start: nothing failed.
        [[ -z $failed ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
        # A file read whole before (opened, read and closed) that fails later, as its sync opens it, is a failing
        # disk for the saves that follow, not a save that cannot be read: the start may go on.
        read_whole=$(awk -v name="$failed" '$1 == "failed" { exit } $2 != name { next }
            $1 == "open" { reading = 0 } $1 == "read" { reading = 1 } $1 == "close" && reading { whole = 1 }
            END { print whole + 0 }' "$case/calls")
        # So is a file that was not in the folder before the start, which the start wrote itself (a statistics
        # record) and then failed to open for its sync.
        [[ -e $storage_dir/$profile/$failed ]] || read_whole=1
    elif ! grep -q -x -e "open $what" -e "open $what.prev" "$case/calls" 2>/dev/null; then
        # A save that this start does not read: it must be left as it is, and found by the next start.
        failed=""
    fi
    if storage_aborted "$status" "$case/first.log"; then
        fault+=" the start aborted ($status);"
    elif [[ -z $failed ]]; then
        cmp -s "$storage_dir/$profile/$what" "$data/$what" || fault+=" the start, which did not read $what, changed it;"
    elif ((status == 0 && read_whole)); then
        :
    elif ((status == 0)); then
        fault+=" the start went on without $failed: $(grep -m1 -F "$failed" "$case/first.log" || echo 'and said nothing');"
    else
        grep -q -F "$failed" <(tail -n 3 "$case/first.log") ||
            fault+=" the start stopped without naming $failed: $(tail -n 1 "$case/first.log");"
    fi
    local changed=""
    # A file read whole that fails later is a failing disk: the start may have committed before it met it again, and
    # the next healthy start tells whether anything was lost.
    [[ -n $failed ]] && ! ((read_whole)) && changed=$(diff <(echo "$before") <(unreadable_look "$data") | sed -n 's/^[<>] [0-9a-f]*  //p' | sort -u | head -n 4 | tr '\n' ' ')
    # The killed player's start may have finished the last commit before it met the file, and done nothing else.
    [[ -n $changed && $profile == killed ]] &&
        diff -q <(unreadable_look "$data") "$storage_dir/killed.finished.look" >/dev/null && changed=""
    [[ -z $changed ]] || fault+=" it changed $changed;"
    if [[ $how == mode* ]]; then
        chown nobody:nogroup "$data/$what" "$data/$what.prev" 2>/dev/null
        chmod 644 "$data/$what" "$data/$what.prev" 2>/dev/null
    fi
    rm -f "$data/lock"
    line=$(unreadable_start "$data" "$case/healthy.log" "${healthy[@]}")
    [[ $line == "$reference" ]] ||
        fault+=" the next healthy start found (status coins paid props) $line, a start that met no fault $reference;"
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    echo "${fault# }" >"$case.result"
}

# The opens and reads of a start on the profile, one a line as "open NAME" or "read NAME"; with "lookup", its
# look-ups of the files too ("stat NAME").
unreadable_calls() {
    local copy=$storage_dir/calls-$1${2:+-$2}
    rm -rf "$copy" "$copy.calls" && cp -a "$storage_dir/$1" "$copy" && rm -f "$copy/lock"
    unreadable_start "$copy" "$copy.log" env ${2:+TIDELORN_EIO_STAT=1} TIDELORN_EIO_FOLDER="$copy" \
        TIDELORN_EIO_LOG="$copy.calls" LD_PRELOAD="$(storage_shim FailingReads)" >/dev/null
    cat "$copy.calls"
}

# The killed player: the open player's start killed just after the first save of a commit of several was renamed
# into place, its other files still staged beside the journal, so that the next start reads the commit's texts,
# staged and placed, before it finishes it.
unreadable_killed() {
    local dir=$storage_dir/killed at
    [[ -d $dir ]] && return 0
    rm -rf "$dir.look" && cp -a "$storage_dir/open" "$dir.look" && rm -f "$dir.look/lock"
    (env TIDELORN_KILL_AT_RENAME=0 TIDELORN_RENAME_LOG="$dir.renames" LD_PRELOAD="$(storage_shim KillAtRename)" \
        "$optimised" --data-dir "$dir.look" --clock "$claims_clock" "$here/claims/damaged-start.inc") >"$dir.look.log" 2>&1
    # The commit that stages the most files (the credit of the order), and the rename after its first save in place:
    # its next previous generation or save, of a file staged as .new.
    at=$(awk '$1 != "rename" { next } { name[++n] = $2 } $2 == "saves.journal" { journal[++commits] = n }
        END {
            for (c = 1; c <= commits; ++c) {
                count = 0
                for (i = journal[c] + 1; i <= n && name[i] != "saves.journal"; ++i) if (name[i] ~ /\.new$/) ++count
                if (count > most) { most = count; chosen = journal[c] }
            }
            split("", staged); placed = 0
            for (i = chosen + 1; i <= n && name[i] != "saves.journal"; ++i) {
                if (name[i] ~ /\.new$/) { staged[name[i]] = 1; continue }
                if (placed && staged[name[i] ".new"]) { print i; exit }
                if (staged[name[i] ".new"] && name[i] !~ /\.prev$/) placed = 1
            }
        }' "$dir.renames")
    [[ -n $at ]] || { echo "the open player's start places no commit of several saves"; return 1; }
    cp -a "$storage_dir/open" "$dir" && rm -f "$dir/lock"
    { (env TIDELORN_KILL_AT_RENAME="$at" LD_PRELOAD="$(storage_shim KillAtRename)" "$optimised" --data-dir "$dir" \
        --clock "$claims_clock" "$here/claims/damaged-start.inc") >"$dir.log" 2>&1; } 2>/dev/null
    rm -f "$dir/lock"
    [[ -f $dir/saves.journal ]] || { echo "the killed player has no journal (killed at rename $at)"; return 1; }
    # The folder once a start has finished that commit and done nothing else: a start that stops at a save it cannot
    # read after it may leave that (its renames come first, each to a .new or of a file staged as .new; it is killed
    # at the next).
    rm -rf "$dir.finished" && cp -a "$dir" "$dir.finished"
    (env TIDELORN_KILL_AT_RENAME=0 TIDELORN_RENAME_LOG="$dir.finished.renames" LD_PRELOAD="$(storage_shim KillAtRename)" \
        "$optimised" --data-dir "$dir.finished" --clock "$claims_clock" "$here/claims/damaged-start.inc") >/dev/null 2>&1
    at=$(awk -v dir="$dir" '$1 != "rename" { next } { ++n } $2 == ".probe.moved" || $2 ~ /\.new$/ { next }
        { if (system("test -e \"" dir "/" $2 ".new\"") != 0) { print n; exit } }' "$dir.finished.renames")
    rm -rf "$dir.finished" && cp -a "$dir" "$dir.finished"
    { (env TIDELORN_KILL_AT_RENAME="$at" LD_PRELOAD="$(storage_shim KillAtRename)" "$optimised" \
        --data-dir "$dir.finished" --clock "$claims_clock" "$here/claims/damaged-start.inc") >/dev/null 2>&1; } 2>/dev/null
    unreadable_look "$dir.finished" | grep -v '\.tmp$' >"$dir.finished.look"
    [[ -f $dir.finished/saves.journal ]] && { echo "a start on the killed player did not finish its commit"; return 1; }
    return 0
}

# EIO at every open and read of a start, each file failing from then on; with its previous generation too.
# eio-lookup: the same with the look-ups of a file by its path counted and failing too, each from a look-up on: a bad
# block under a file's inode fails its look-ups before any open, and a start must not take such a file for one that
# is not there or for something else in a save's place. Its short form: the first look-up of each save of the eio
# sweep's short form.
sweep_eio() {
    unreadable_eio_cases eio
}

sweep_eio_lookup() {
    unreadable_eio_cases eio-lookup
}

# lookup-errors: the first look-up of each save failing with an error other than EIO, and every look-up, open and read
# of that save from then on: EACCES (a folder that the account may not search), ENOMEM, ELOOP, ENAMETOOLONG and
# EOVERFLOW. A file that exists and cannot be looked up is a save that cannot be read, whatever the error. Its short
# form: the money's saves, on the two players.
sweep_lookup_errors() {
    local profile kind name reference n error saves
    for profile in settled open; do
        reference=$(unreadable_reference "$profile")
        [[ $reference == "0 "* ]] || { echo "lookup-errors $profile-errors|echo 'a start fails: $(tail -n 1 "$storage_dir/reference-$profile-root.log")' >$storage_dir/cases/$profile-errors.result"; continue; }
        saves=$( ((short)) && echo "$unreadable_saves" || ls "$storage_dir/$profile" | tr "\n" " ")
        n=0
        local -A seen=()
        while read -r kind name; do
            [[ $kind == close ]] && continue
            ((++n))
            [[ $kind == stat && -z ${seen[$name]:-} && " $saves " == *" $name "* ]] || continue
            seen[$name]=1
            # EACCES, ENOMEM, ELOOP, ENAMETOOLONG, EOVERFLOW
            for error in 13 12 40 36 75; do
                echo "lookup-errors $profile-errno-$error-$n|unreadable_case $profile-errno-$error-$n $profile lookup-$error $n '$reference'"
            done
        done < <(unreadable_calls "$profile" lookup)
        unset seen
    done
}

# unreadable_eio_cases GROUP: the cases of eio (with eio-both) or of eio-lookup.
unreadable_eio_cases() {
    local group=$1 profile n kind name reference saves line why tag=eio
    [[ $group == eio-lookup ]] && tag=lookup
    # Not made: one case that fails with the reason.
    why=$(unreadable_killed) || { echo "$group killed-$tag|echo '$why' >$storage_dir/cases/killed-$tag.result"; return; }
    for profile in settled open killed; do
        saves=$unreadable_saves
        # The killed player's short form adds the saves of its commit already in place, whose reads decide whether
        # the start finishes the commit.
        if [[ $profile == killed ]]; then
            while read -r line; do
                [[ -f $storage_dir/killed/$line && ! -e $storage_dir/killed/$line.new ]] && saves+=" $line"
            done <"$storage_dir/killed/saves.journal"
        fi
        reference=$(unreadable_reference "$profile")
        [[ $reference == "0 "* ]] || { echo "$group $profile-$tag|echo 'a start fails: $(tail -n 1 "$storage_dir/reference-$profile-root.log")' >$storage_dir/cases/$profile-$tag.result"; continue; }
        n=0
        local -A seen=()
        while read -r kind name; do
            [[ $kind == close ]] && continue
            ((++n))
            ((short)) && [[ " $saves " != *" $name "* ]] && continue
            if [[ $group == eio-lookup ]]; then
                [[ $kind == stat ]] || continue
                ((short)) && [[ -n ${seen[$name]:-} ]] && continue
                seen[$name]=1
                echo "eio-lookup $profile-lookup-$n|unreadable_case $profile-lookup-$n $profile eio-lookup $n '$reference'"
                continue
            fi
            echo "eio $profile-eio-$n|unreadable_case $profile-eio-$n $profile eio $n '$reference'"
            [[ -f $storage_dir/$profile/$name.prev ]] || continue
            echo "eio-both $profile-eio-both-$n|unreadable_case $profile-eio-both-$n $profile eio-both $n '$reference'"
        done < <(unreadable_calls "$profile" "${tag#eio}")
        unset seen
    done
}

# Each save that the player's account may not read, alone and with its previous generation. The cases are numbered,
# so that no path but the file's own names it.
sweep_file_mode() {
    local profile file name reference n
    # The other account finds its way to the folders.
    chmod o+x "$work" "$storage_dir" "$storage_dir/cases"
    for profile in settled open; do
        reference=$(unreadable_reference "$profile" nobody)
        [[ $reference == "0 "* ]] || { echo "file-mode $profile-mode|echo 'a start as nobody fails: $(tail -n 1 "$storage_dir/reference-$profile-nobody.log")' >$storage_dir/cases/$profile-mode.result"; continue; }
        n=0
        for file in "$storage_dir/$profile"/*.dat "$storage_dir/$profile"/*.json; do
            name=${file##*/}
            ((++n))
            ((short)) && [[ " $unreadable_saves " != *" $name "* ]] && continue
            echo "file-mode $profile-mode-$n|unreadable_case $profile-mode-$n $profile mode $name '$reference'"
            [[ -f $file.prev ]] &&
                echo "file-mode-both $profile-mode-both-$n|unreadable_case $profile-mode-both-$n $profile mode-both $name '$reference'"
        done
    done
}

# in-play: a read that fails while the game plays, after its start read every save. A claim is played with the calls
# on its folder and its renames written down in one log (FailingReads and KillAtRename, preloaded together); then the
# open or read of each save that comes first after the claim's first print, and the last one, fails with EIO, and
# every one of that file from then on. The life must end without aborting and tell the player once at most; once it
# has said that a save cannot be read, nothing more is renamed; the next healthy start must find the coins from
# before the claim or after it, and after it where the life showed them and said nothing of a failing disk first.
unreadable_play_pieces() {
    ((short)) && echo vip-gift || printf '%s\n' vip-gift sign-in time-bag
}

# unreadable_play_life DIR PIECE AT: the piece on a new folder DIR, the AT-th open or read failing (0: none); its log
# in DIR.calls, the game's in DIR.log. Prints its status.
unreadable_play_life() {
    rm -rf "$1" "$1.calls" && mkdir -p "$1"
    (ulimit -v "$storage_memory" && env TIDELORN_KILL_AT_RENAME=0 TIDELORN_RENAME_LOG="$1.calls" TIDELORN_EIO_LOG="$1.calls" \
        TIDELORN_EIO_FOLDER="$1" TIDELORN_EIO_AT="$3" LD_PRELOAD="$(storage_shim KillAtRename):$(storage_shim FailingReads)" \
        "$optimised" --data-dir "$1" --clock "$claims_clock" "$here/claims/$2.inc") >"$1.log" 2>&1
    echo $?
}

# unreadable_play_case NAME PIECE AT BEFORE AFTER: the life with its AT-th call failing, judged. Writes NAME.result.
unreadable_play_case() {
    local name=$1 case=$storage_dir/cases/$1 status told line coins fault=""
    status=$(unreadable_play_life "$case/data" "$2" "$3")
    storage_aborted "$status" "$case/data.log" && fault+=" the life aborted ($status: $(tail -n 1 "$case/data.log"));"
    told=$(grep -c 'cannot read the save' "$case/data.log")
    ((told <= 1)) || fault+=" the player was told $told times;"
    if ((told)); then
        line=$(awk '$1 == "failed" { failed = 1 } failed && $1 == "rename" && $2 != "lock" { print $2; exit }' "$case/data.calls")
        [[ -z $line ]] || fault+=" $line was renamed after the read failed;"
    fi
    rm -f "$case/data/lock"
    read -r status coins _ <<<"$(storage_start "$case/data" healthy)"
    if ((status != 0)); then
        fault+=" the next healthy start failed: $(tail -n 1 "$case/data.healthy.log");"
    elif [[ $coins != "$4" && $coins != "$5" ]]; then
        fault+=" the next healthy start found $coins coins, the claim was from $4 to $5;"
    elif [[ $coins != "$5" ]] && grep -q -x "coins $5" "$case/data.log" &&
        ! grep -q -e 'cannot read the save' -e 'cannot sync' -e 'cannot save' -e 'cannot write' "$case/data.log"; then
        fault+=" the life showed $5 coins and said nothing, the next healthy start found $coins;"
    fi
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    echo "${fault# }" | cut -c1-600 >"$case.result"
}

# The first open or read of each save after the claim's first print, and its last; the short form the saves of the
# short forms above.
sweep_in_play() {
    local piece copy before after at
    while read -r piece; do
        copy=$storage_dir/play-$piece
        unreadable_play_life "$copy" "$piece" 0 >/dev/null
        read -r before after < <(awk '$1 == "coins" { c[++n] = $2 } END { print c[1], c[n] }' "$copy.log")
        while read -r at; do
            echo "in-play $piece-in-play-$at|unreadable_play_case $piece-in-play-$at $piece $at '$before' '$after'"
        done < <(awk -v short="$short" -v saves=" $unreadable_saves " '$1 == "print" { play = 1 }
            $1 != "open" && $1 != "read" { next } { ++n } !play { next }
            { name = $2; sub(/\.prev$/, "", name) }
            short && index(saves, " " name " ") == 0 { next }
            !($2 in first) { first[$2] = n } { last[$2] = n }
            END { for (f in first) { print first[f]; if (last[f] != first[f]) print last[f] } }' "$copy.calls" | sort -n)
    done < <(unreadable_play_pieces)
}

# What a start on a copy of the profile finds with no fault, as root or as nobody.
unreadable_reference() {
    local copy=$storage_dir/reference-$1-${2:-root}
    rm -rf "$copy" && cp -a "$storage_dir/$1" "$copy" && rm -f "$copy/lock"
    if [[ -n ${2:-} ]]; then
        chown -R nobody:nogroup "$copy"
        unreadable_start "$copy" "$copy.log" setpriv --reuid=nobody --regid=nogroup --clear-groups --
    else
        unreadable_start "$copy" "$copy.log"
    fi
}

# Whether a start can run as another account: root, setpriv, and a driver that nobody may run.
unreadable_other_account() {
    ((EUID == 0)) && command -v setpriv >/dev/null &&
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- test -x "$optimised"
}

test_unreadable() {
    local failed=0 sweep
    say "unreadable: a save that fails to be read (EIO) or that the player's account may not read, at a start"
    storage_profiles || return 1
    for sweep in eio eio_lookup lookup_errors file_mode in_play services_eio services_file_mode; do
        ((${#storage_sweeps[@]})) && [[ " ${storage_sweeps[*]} " != *" ${sweep//_/-} "* ]] && continue
        if [[ $sweep == *file_mode ]] && ! unreadable_other_account; then
            say "  file-mode: skipped, a start as another account needs root, setpriv and a driver that nobody may run"
            ((${#storage_sweeps[@]} == 1)) && return 77
            continue
        fi
        "sweep_$sweep" | storage_run || failed=1
    done
    return $failed
}
