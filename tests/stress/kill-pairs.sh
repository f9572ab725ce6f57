# The kill-pairs part of tools/stress (docs/stress.md), sourced by it after storage.sh: kills that follow one another
# before a start can clean up after the first.
#
# kills-in-a-row: on a copy of each of the storage sweeps' players, a start killed just before its rename I, then the
# next start killed just before its rename J, then a start that is let be: nothing may be set aside (no
# saves.journal.bad, no NAME.bad), no staged file may be left, that start must find what a start finds on one whole
# commit (an undamaged start, or one on the previous generations), and every save must hold what a start that was
# never killed left (same_saves.py), so that no commit of the two starts, of any save, is lost or split; where the
# kills left a journal, that start must have finished it, and a copy of the folder started and killed before it removes
# that journal must hold every save as the journal decided (journal.py placed).
# kills-at-removals: the same with one kill or both just before a removal of the journal or of a staged file, where a
# rename cannot land: after a commit's last rename and before its journal goes, or halfway through the staged files
# that a start drops.
# left-over: the saves that commit alone (the statistics report and the statistics waiting to be sent) fail as a
# failing disk fails them, their staged files unremovable (FailingRemoval), while a purchase is credited and killed
# just before each rename of it; the start after it must credit it once.

# kill_pairs_start DATA LOG KILL: a start killed before its KILL-th rename (rmKILL: its KILL-th removal; rm:NAME: its
# first removal of NAME; none for 0); its renames and removals in LOG.renames.
kill_pairs_start() {
    local rename=$3 removal=0 removal_of=""
    [[ $3 == rm:* ]] && rename=0 removal_of=${3#rm:}
    [[ $3 == rm[0-9]* ]] && rename=0 removal=${3#rm}
    rm -f "$1/lock" "$2.renames"
    # The shell's own word of the kill goes nowhere.
    { (ulimit -v "$storage_memory" && env TIDELORN_KILL_AT_RENAME="$rename" TIDELORN_KILL_AT_REMOVAL="$removal" \
        TIDELORN_KILL_AT_REMOVAL_OF="$removal_of" TIDELORN_LOG_REMOVALS=1 TIDELORN_RENAME_LOG="$2.renames" LD_PRELOAD="$(storage_shim KillAtRename)" \
        "$optimised" --data-dir "$1" --clock "$claims_clock" "$here/claims/damaged-start.inc") >"$2" 2>&1; } 2>/dev/null
}

# kill_pairs_case NAME PROFILE I J: the two kills and the start after them. Writes NAME.result.
kill_pairs_case() {
    local name=$1 profile=$2 first=$3 second=$4 case=$storage_dir/cases/$1 data status line fault="" left differ
    rm -rf "$case" && mkdir -p "$case" && cp -a "$storage_dir/$profile" "$case/data"
    data=$case/data
    kill_pairs_start "$data" "$case/first.log" "$first"
    status=$?
    storage_aborted "$status" "$case/first.log" 1 && fault+=" the first start aborted ($status);"
    kill_pairs_start "$data" "$case/second.log" "$second"
    status=$?
    storage_aborted "$status" "$case/second.log" 1 && fault+=" the second start aborted ($status);"
    rm -f "$data/lock"
    # A journal that a kill left is a decided commit, its texts whole: the start finishes it. A save of it that the
    # start dropped or left behind would not be seen in the saves at the end, since the start commits the same texts
    # again; so on a copy, a start killed before it removes the journal, where it has placed every save of it and
    # nothing after, must hold each save as the journal decided.
    local decided=0 unplaced
    if [[ -f $data/saves.journal ]]; then
        decided=1
        rm -rf "$case/finished" && cp -a "$data" "$case/finished"
        kill_pairs_start "$case/finished" "$case/finished.log" rm:saves.journal
        unplaced=$(python3 "$here/journal.py" placed "$data/saves.journal" "$case/finished" | head -n 3 | tr '\n' ';')
        [[ -z $unplaced ]] || fault+=" the start after them finished the journal that they left without its texts: $unplaced"
    fi
    line=$(storage_start "$data" last)
    [[ ${line%% *} == 0 ]] || fault+=" the start after them failed: $(tail -n 1 "$data.last.log");"
    ((decided)) && ! grep -q 'finished the saves of the last run' "$data.last.log" &&
        fault+=" the start after them did not finish the journal that they left: $(grep -m1 -F saves.journal "$data.last.log");"
    [[ " ${storage_allowed[$profile]} " == *" $(cut -d' ' -f2- <<<"$line" | tr ' ' /) "* ]] ||
        fault+=" the start after them found (status coins paid props) $line (may be: ${storage_allowed[$profile]});"
    left=$(cd "$data" && find . -maxdepth 1 \( -name '*.bad*' -o -name '*.tmp' -o -name '*.new' \) -printf '%P ' | head -c 300)
    [[ -z $left ]] || fault+=" left in the folder: $left;"
    differ=$(python3 "$here/same_saves.py" "$storage_dir/pairs-$profile" "$data" | head -n 3 | tr '\n' ';')
    [[ -z $differ ]] || fault+=" unlike a start never killed: $differ"
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    echo "${fault# }" >"$case.result"
}

# kill_pairs_places LOG KIND: the places to kill a start whose life is in LOG, one a line: each rename (KIND renames)
# or each removal of the journal or of a staged save (removals, as rmN).
kill_pairs_places() {
    if [[ $2 == renames ]]; then
        seq 1 "$(grep -c '^rename ' "$1")"
    else
        awk '$1 == "remove" { ++n } $1 == "remove" && ($2 == "saves.journal" || $2 ~ /\.(new|tmp)$/ && $2 !~ /\._tmp$/) {
            print "rm" n }' "$1"
    fi
}

# Before every place I of a start, then before every place J (--stride N: every N-th rename) of the start after it;
# kills-in-a-row kills before renames alone, kills-at-removals takes every pair with a removal in it. The short form
# kills the first start at the renames of the saves that commit alone, four of them (kills-in-a-row), or at its first
# two journals' removals (kills-at-removals), and the second just after each of its journals (so that the journal of
# every commit that it makes, the open order's credit of a dozen saves among them, is left to be finished), or at the
# removals of its first two. kill_pairs_profiles, from the environment, names the players (settled, open) to start
# on, and kill_pairs_first=FROM-TO keeps the first kills at renames (or removals) FROM to TO alone, so that a long
# sweep can be run in slices; kill_pairs_second_from=K starts the second kills' stride at rename K instead of the
# first, so that the renames that one stride passes over can be run in a slice of their own.
kill_pairs_sweep() {
    local group=$1 profile firsts first seconds second copy stride=${storage_stride:-1} from=1 to=0 kind tag
    kind=renames tag=kills
    [[ $group == kills-at-removals ]] && kind=removals tag=removals
    if [[ -n ${kill_pairs_first:-} ]]; then
        [[ $kill_pairs_first =~ ^([0-9]+)-([0-9]+)$ ]] || { echo "kill_pairs_first=$kill_pairs_first is not FROM-TO" >&2; return 1; }
        from=${BASH_REMATCH[1]} to=${BASH_REMATCH[2]}
    fi
    for profile in ${kill_pairs_profiles:-settled open}; do
        # The start that is let be: its renames and removals, and the saves that a start never killed leaves.
        copy=$storage_dir/pairs-$profile
        rm -rf "$copy" && cp -a "$storage_dir/$profile" "$copy"
        kill_pairs_start "$copy" "$copy.log" 0
        rm -f "$copy/lock"
        if ((short)) && [[ $kind == renames ]]; then
            firsts=$(awk '$1 == "rename" { ++n } $1 == "rename" && ($2 == "IDFA.json" || $2 == "PanStatistics.dat") { print n }' \
                "$copy.log.renames" | head -n 4)
        elif ((short)); then
            firsts=$(awk '$1 == "remove" { ++n } $1 == "remove" && $2 == "saves.journal" { print "rm" n }' \
                "$copy.log.renames" | head -n 2)
        else
            firsts=$(kill_pairs_places "$copy.log.renames" "$kind")
            [[ $kind == removals ]] && firsts+=$'\n'$(kill_pairs_places "$copy.log.renames" renames)
        fi
        for first in $firsts; do
            ((${first#rm} >= from && (to == 0 || ${first#rm} <= to))) || continue
            # The renames of the start after the first kill.
            rm -rf "$copy.$first" && cp -a "$storage_dir/$profile" "$copy.$first"
            kill_pairs_start "$copy.$first" "$copy.$first.log" "$first"
            kill_pairs_start "$copy.$first" "$copy.$first.second.log" 0
            if ((short)) && [[ $kind == renames ]]; then
                seconds=$(awk '$1 == "rename" { ++n } $1 == "rename" && $2 == "saves.journal" { print n + 1 }' \
                    "$copy.$first.second.log.renames")
            elif ((short)); then
                seconds=$(awk '$1 == "remove" { ++n } $1 == "remove" && $2 == "saves.journal" { print "rm" n }' \
                    "$copy.$first.second.log.renames" | head -n 2)
            else
                seconds=$(kill_pairs_places "$copy.$first.second.log.renames" removals)
                # A pair with no removal in it is kills-in-a-row's.
                [[ $kind == renames || $first == rm* ]] &&
                    seconds=$(seq "${kill_pairs_second_from:-1}" "$stride" "$(grep -c '^rename ' "$copy.$first.second.log.renames")")$'\n'$seconds
                [[ $kind == renames ]] && seconds=$(grep -v '^rm' <<<"$seconds")
            fi
            for second in $seconds; do
                echo "$group $profile-$tag-$first-$second|kill_pairs_case $profile-$tag-$first-$second $profile $first $second"
            done
            rm -rf "$copy.$first"
        done
    done
}

sweep_kills_in_a_row() {
    kill_pairs_sweep kills-in-a-row
}

sweep_kills_at_removals() {
    kill_pairs_sweep kills-at-removals
}

# The saves apart fail and leave their staged files while the purchase is credited, killed before each of its renames
# (the short form: after each rename of a file that the piece names, four at most). Every file that counts the money
# paid must hold the yuan that the order service booked, once, after the start that follows; a game that makes no
# commit beside a staged file that it cannot remove credits the purchase at that start.
left_over_case() {
    local name=$1 case=$storage_dir/cases/$1 piece=$here/left-over.inc life n first last fault="" lives=0
    local claim_judged=1 claim_preload claim_env="TIDELORN_FAILING_SAVES=${storage_apart_saves// /,}" claim_tolerant=1
    local claim_settle=$here/settle-kept.inc claim_disk="" claim_setup="" claim_between="" claim_settle_preload="" claim_undo=""
    claim_preload=$(storage_shim FailingRemoval)
    mkdir -p "$case"
    life=$(claim_life "$piece" inside 0 "$case/life") || { echo "the life failed: $life" >"$case.result"; return; }
    fault+=$(left_over_judge "$life" "the life that was not killed")
    read -r first last _ < <(claim_marks "$case/life.renames")
    local -a places=()
    if ((short)); then
        mapfile -t places < <(awk -v first="$first" -v last="$last" 'NR == FNR { sub(/.*\//, "", $3); named[$3] = 1; next }
            $1 == "rename" && ++renames > first && renames < last && named[$2] { print renames + 1 }' \
            <(grep '^# claim ' "$piece") "$case/life.renames" | head -n 4)
    else
        for ((n = first + 1; n <= last; ++n)); do places+=("$n"); done
    fi
    for n in "${places[@]}"; do
        life=$(claim_life "$piece" inside "$n" "$case/life") || { fault+=" the kill before rename $n: $life;"; continue; }
        fault+=$(left_over_judge "$life" "the kill before rename $n")
        ((++lives))
    done
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    echo "${fault# }" | cut -c1-600 >"$case.result"
}

# left_over_judge LIFE WHEN: a fault when a file that counts the money paid does not hold the yuan booked.
left_over_judge() {
    local yuan
    yuan=$(head -n 1 <<<"$1")
    awk -v yuan="$yuan" -v when="$2" '
        ($1 == "VipLevel.dat" || $1 == "ExchangeInfo.dat") && $2 == "m_iPayMoney" ||
        $1 == "UserClass.dat" && $2 == "iPayMoney" || $1 == "FishControlHelper_2.dat" && $2 == "m_iMoney" {
            if ($3 != yuan) printf " after %s %s holds %s %s, the order service booked %s yuan;", when, $1, $2, $3, yuan }' \
        <<<"$(sed 1d <<<"$1")"
}

sweep_left_over() {
    echo "left-over left-over-purchase|left_over_case left-over-purchase"
}

test_kill_pairs() {
    local failed=0 sweep
    say "kill-pairs: kills in a row at the renames and removals of two starts, and kills after a commit whose staged files stayed"
    storage_profiles || return 1
    for sweep in kills_in_a_row kills_at_removals left_over; do
        ((${#storage_sweeps[@]})) && [[ " ${storage_sweeps[*]} " != *" ${sweep//_/-} "* ]] && continue
        "sweep_$sweep" | storage_run || failed=1
    done
    return $failed
}
