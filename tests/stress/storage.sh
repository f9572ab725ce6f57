# The storage sweeps of tools/stress (docs/stress.md), sourced by it: what a disk, a folder or a journal can do to the
# saves that a kill cannot. Each case starts the game on a copy of a player's folder, or plays a claim, with something
# in the way, then takes it away and starts again; the saves must then hold every paid order exactly once and every
# claim whole or not at all, no start may abort, and nothing outside the data folder may change.
#
# The two players are those of the damage part: one with a settled purchase, one whose paid order was never answered
# and is credited by the next start. What their starts may show is what an undamaged start shows, or what a start on
# the previous generations shows; a start on a disk that cannot take the credit may also show the coins from before it.

storage_dir=$work/storage
storage_memory=$((2 << 20))  # KiB
# The game's options that reach the services run apart for a storage case, when they are.
storage_services=()
storage_money_saves="UserDefaults.json VipLevel.dat IDFA_1.dat SkillPropInfo.dat"
# The saves that commit alone, apart from every frame's commit: reports and statistics.
storage_apart_saves="IDFA.json PanStatistics.dat"

# storage_shim NAME: the preloaded library of tests/stress/NAME.cpp, in the shims' folder (beside the driver).
storage_shim() {
    local name
    name=$(sed 's/\([a-z]\)\([A-Z]\)/\1-\2/g' <<<"$1" | tr '[:upper:]' '[:lower:]')
    printf '%s' "$shims/libtidelorn-$name.so"
}

# storage_start DATA TAG [ENV...]: a start that prints what it read; prints "STATUS COINS PAID PROPS". Its log is
# DATA.TAG.log, or in storage_logs when set (off a disk that is full).
storage_start() {
    local data=$1 tag=$2 status log
    log=${storage_logs:-$1}.$2.log
    shift 2
    # A start that reads an endless file without a bound fails soon, and not by the machine's memory.
    (ulimit -v "$storage_memory" && exec env "$@" "$optimised" "${storage_services[@]}" --data-dir "$data" \
        --clock "$claims_clock" "$here/claims/damaged-start.inc") >"$log" 2>&1 &
    wait_deadline $! "the start on ${data#"$storage_dir"/}" "$log" 2>/dev/null
    status=$?
    awk -v status="$status" '$1 == "coins" { c = $2 } $1 == "paid" { p = $2 } $1 == "prop" { r = $3 }
        END { print status, (c == "" ? "-" : c), (p == "" ? "-" : p), (r == "" ? "-" : r) }' "$log"
}

# Whether a start died rather than ended: a signal other than the kill asked for, or an exception that escaped.
storage_aborted() {
    local status=$1 log=$2 killed=${3:-0}
    ((status > 128 && !(killed && status == 137))) && return 0
    grep -q -E 'terminate called|std::bad_alloc|AddressSanitizer|runtime error:' "$log"
}

# What lies outside the data folder of a case, by name, kind, size and time.
storage_outside() {
    find "$1" -mindepth 1 \( -path "$1/data" -o -path "$1/disk" -o -path "$1/services" -o -name '*.log' \) -prune -o \
        \( -type d -printf '%P %y\n' \) -o -printf '%P %y %s %T@\n' | sort
}

# The regular saves of a folder, by name.
storage_saves() {
    (cd "$1" && find . -maxdepth 1 -type f \( -name '*.dat' -o -name '*.json' -o -name '*.dat.prev' -o -name '*.json.prev' \) \
        -printf '%P\n' | sort)
}

# Fills the disk of a folder so that PAGES pages are left.
storage_fill() {
    local folder=$1 pages=$2 free size
    rm -f "$folder/../filler"
    free=$(stat -f -c %a "$folder")
    size=$(stat -f -c %S "$folder")
    ((free > pages)) && fallocate -l $(((free - pages) * size)) "$folder/../filler"
    return 0
}

# storage_apart DATA SERVICES: the player's services moved out of DATA to SERVICES and run apart there, on a disk of
# their own as a service elsewhere has; the starts that follow reach them, until storage_apart_end.
storage_apart() {
    mv "$1/services" "$2" && claim_services_start "$2" 2>/dev/null || return 1
    storage_services=(--services "$services_address" --booking-key "$services_key") storage_services_log=$2.log
}

# Fails only if the services had to be killed past the deadline (what they were doing is in their log).
storage_apart_end() {
    services_stop "$storage_services_log" 2>/dev/null
    local status=$?
    storage_services=()
    ((status != 124))
}

# storage_case NAME PROFILE SETUP FIRST UNDO [OPTIONS]: the profile's folder is copied to NAME/data (onto a tmpfs of
# its own with the option disk), SETUP is run in it, a first start is made with the environment FIRST (words), then
# UNDO in it and two plain starts. Options: disk; kill (FIRST may kill the start: another start on the same state
# follows it); keep (no save of the profile may be gone at the end). Writes NAME.result: "ok" or the fault.
storage_case() {
    local name=$1 profile=$2 setup=$3 first=$4 undo=$5 options=" ${6:-} "
    local case=$storage_dir/cases/$name data result fault="" outside_before line storage_logs=$storage_dir/cases/$name/data
    local -a starts=()
    rm -rf "$case" && mkdir -p "$case/outside"
    printf 'what lies beside the game\n' >"$case/outside/witness.txt"
    truncate -s 4G "$case/outside/huge"
    data=$case/data
    if [[ $options == *" disk "* ]]; then
        mkdir -p "$case/disk"
        mount -t tmpfs -o size=8m tmpfs "$case/disk" || { echo "cannot mount a tmpfs" >"$case.result"; return; }
        data=$case/disk/data
    fi
    cp -a "$storage_dir/$profile" "$data"
    storage_apart "$data" "$case/services" || { echo "the services did not start" >"$case.result"; return; }
    outside_before=$(storage_outside "$case")
    (cd "$data" && eval "$setup") >"$case.setup.out" 2>&1
    # shellcheck disable=SC2086
    starts+=("first $(storage_start "$data" first $first)")
    if [[ $options == *" kill "* && ${starts[0]} == "first 137 "* ]]; then
        starts+=("after-kill $(storage_start "$data" after-kill)")
    fi
    (cd "$data" && eval "$undo") >>"$case.setup.out" 2>&1
    starts+=("second $(storage_start "$data" second)" "third $(storage_start "$data" third)")
    local tag status coins paid props
    for line in "${starts[@]}"; do
        read -r tag status coins paid props <<<"$line"
        if storage_aborted "$status" "$storage_logs.$tag.log" "$([[ $tag == first && $options == *" kill "* ]] && echo 1)"; then
            fault+=" the $tag start aborted ($status: $(grep -m1 -E 'terminate|bad_alloc|Sanitizer|runtime error' "$storage_logs.$tag.log" || tail -n 1 "$storage_logs.$tag.log"));"
            continue
        fi
        ((status == 0)) || [[ $tag != first && $tag != after-kill ]] || continue
        if ((status != 0)); then
            fault+=" the $tag start failed: $(tail -n 1 "$storage_logs.$tag.log");"
            continue
        fi
        local allowed=" ${storage_allowed[$profile]} "
        # A start on a disk that cannot take the credit may leave the order for later.
        [[ $tag == first || $tag == after-kill ]] && allowed+=" ${storage_uncredited[$profile]} "
        [[ $allowed == *" $coins/$paid/$props "* ]] ||
            fault+=" the $tag start found coins $coins, VIP paid $paid, prop 16 $props (may be:${storage_allowed[$profile]});"
    done
    [[ ${starts[-1]#third } == "${starts[-2]#second }" ]] ||
        fault+=" a start and the next found different saves (${starts[-2]#second 0 } then ${starts[-1]#third 0 });"
    [[ $(storage_outside "$case") == "$outside_before" ]] ||
        fault+=" outside the data folder: $(diff <(echo "$outside_before") <(storage_outside "$case") | grep '^[<>]' | head -n 2 | tr '\n' ' ');"
    if [[ $options == *" keep "* ]]; then
        local gone
        gone=$(comm -23 <(storage_saves "$storage_dir/$profile") <(storage_saves "$data") | tr '\n' ' ')
        [[ -z $gone ]] || fault+=" these saves are gone: $gone;"
    fi
    storage_apart_end || fault+=" $(deadline_fault "$case/services.log");"
    [[ $options == *" disk "* ]] && umount "$case/disk"
    # A save that refuses writes refuses its removal too.
    chattr -R -i "$case" 2>/dev/null
    [[ -z $fault ]] && result=ok || result=${fault# }
    printf '%s\n' "$result" >"$case.result"
    [[ $result == ok ]] && rm -rf "$case"
}

# The two players, what an undamaged start and a start on the previous generations find, and, for the open order,
# what a start finds before it is credited.
declare -A storage_allowed=() storage_uncredited=()
storage_profiles() {
    local profile piece dir line
    mkdir -p "$storage_dir/cases"
    for profile in settled open; do
        dir=$storage_dir/$profile
        [[ -d $dir ]] && continue
        piece=$here/claims/purchase-ok.inc
        [[ $profile == open ]] && piece=$here/open-order.inc
        mkdir -p "$dir"
        "$optimised" --data-dir "$dir" --clock "$claims_clock" "$piece" >"$dir.log" 2>&1 ||
            { say "  FAILED to make the $profile player: $(tail -n 1 "$dir.log")"; return 1; }
        [[ $profile == settled ]] || open_order_left "$dir" ||
            { say "  FAILED: the open player's order was settled in its own life"; return 1; }
        # The files as the piece left them: the start after it is part of each case.
        rm -f "$dir/lock"
        cp -a "$dir" "$dir.reference"
        read -r line < <(storage_start "$dir.reference" plain)
        [[ $line == "0 "* ]] || { say "  FAILED: the $profile player does not start: $line"; return 1; }
        storage_allowed[$profile]=$(cut -d' ' -f2- <<<"$line" | tr ' ' /)
        cp -a "$dir" "$dir.previous"
        for file in "$dir.previous"/*.prev; do cp "$file" "${file%.prev}"; done
        read -r line < <(storage_start "$dir.previous" plain)
        [[ $line == "0 "* ]] && storage_allowed[$profile]+=" $(cut -d' ' -f2- <<<"$line" | tr ' ' /)"
        storage_allowed[$profile]=$(tr ' ' '\n' <<<"${storage_allowed[$profile]}" | sort -u | tr '\n' ' ')
        # Before the credit: the coins that the piece printed before it paid, with its paid and props.
        storage_uncredited[$profile]="$(awk '$1 == "coins" { print $2; exit }' "$dir.log")/0/$(cut -d/ -f3 <<<"${storage_allowed[$profile]}")"
    done
}

# Runs the cases given one a line as "GROUP NAME|COMMAND", $jobs at a time, then counts the faults of each group.
storage_run() {
    local line group name failed=0
    local -a groups=() names=()
    while IFS= read -r line; do
        read -r group name <<<"${line%%|*}"
        names+=("$group $name")
        [[ " ${groups[*]} " == *" $group "* ]] || groups+=("$group")
        (eval "${line#*|}") >"$storage_dir/cases/$name.out" 2>&1 &
        while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    done
    wait
    for group in "${groups[@]}"; do
        local cases=0 faults=0 shown=0
        for line in "${names[@]}"; do
            [[ ${line%% *} == "$group" ]] || continue
            name=${line#* }
            ((++cases))
            local result
            result=$(cat "$storage_dir/cases/$name.result" 2>/dev/null || echo "no result: $(tail -n 1 "$storage_dir/cases/$name.out")")
            [[ $result == ok ]] && continue
            ((++faults))
            ((++shown <= 3)) && say "    $name: $result"
        done
        say "  $group: $cases cases, $faults at fault"
        ((faults)) && failed=1
    done
    return $failed
}

# The fill levels of the sweeps: every level from 0 to 64 free pages in the long form, a few in the short one.
storage_levels() {
    if [[ -n $storage_pages ]]; then
        tr ',' ' ' <<<"$storage_pages"
    elif ((short)); then
        echo 0 14 16 64
    else
        seq -s ' ' 0 64
    fi
}

# The renames of a first start on the profile, which a kill can come before.
storage_renames() {
    local profile=$1 copy=$storage_dir/renames-$1
    rm -rf "$copy" "$copy.services" && cp -a "$storage_dir/$profile" "$copy"
    # As the cases start: the services apart, their renames none of the game's.
    storage_apart "$copy" "$copy.services" || return 1
    storage_start "$copy" count TIDELORN_RENAME_LOG="$copy.renames" LD_PRELOAD="$(storage_shim KillAtRename)" >/dev/null
    storage_apart_end
    grep -c '^rename ' "$copy.renames"
}

# A full disk during the credit of the open order, at every fill level, with and without a kill before each rename of
# the start that credits it; then the start after the kill on the same full disk, and two once there is room again.
sweep_full_credit() {
    local pages n renames stride=${storage_stride:-1}
    renames=$(storage_renames open)
    ((short)) && stride=$(((renames + 2) / 3))
    for pages in $(storage_levels); do
        echo "full-credit full-credit-$pages|storage_case full-credit-$pages open 'storage_fill . $pages' '' 'rm -f ../filler' disk"
        for ((n = 1; n <= renames; n += stride)); do
            echo "full-credit-kill full-credit-$pages-kill-$n|storage_case full-credit-$pages-kill-$n open 'storage_fill . $pages' 'TIDELORN_KILL_AT_RENAME=$n LD_PRELOAD=$(storage_shim KillAtRename)' 'rm -f ../filler' 'disk kill'"
        done
    done
}

# Something in the way of a save or its previous generation: a folder with a file in it, a link to /dev/zero, a
# link to a huge file outside, a link planted at each of its temporary names; or the save made immutable
# (`chattr +i`) for the first start.
sweep_in_the_way() {
    local profile file name
    for profile in settled open; do
        for file in "$storage_dir/$profile"/*.dat "$storage_dir/$profile"/*.json; do
            name=${file##*/}
            # The short form: the saves that hold money and the order records.
            ((short)) && [[ " $storage_money_saves " != *" $name "* ]] && continue
            for target in "$name" "$name.prev"; do
                echo "folder-in-place $profile-folder-$target|storage_case $profile-folder-$target $profile 'rm -f $target && mkdir $target && echo kept >$target/inside' '' ''"
            done
            echo "endless-file $profile-zero-$name|storage_case $profile-zero-$name $profile 'ln -sf /dev/zero $name' '' ''"
            echo "endless-file $profile-huge-$name|storage_case $profile-huge-$name $profile 'ln -sf ../outside/huge $name' '' ''"
            echo "planted-link $profile-planted-$name|storage_case $profile-planted-$name $profile 'for t in $name.tmp $name.prev.tmp $name.new $name.prev.new $name.removed.tmp; do ln -sf ../outside/witness.txt \$t; done' '' '' keep"
            echo "immutable-file $profile-immutable-$name|storage_case $profile-immutable-$name $profile 'chattr +i $name' '' 'chattr -i $name'"
        done
        echo "endless-file $profile-zero-journal|storage_case $profile-zero-journal $profile 'ln -sf /dev/zero saves.journal' '' ''"
        echo "endless-file $profile-huge-journal|storage_case $profile-huge-journal $profile 'ln -sf ../outside/huge saves.journal' '' ''"
        echo "planted-link $profile-planted-journal|storage_case $profile-planted-journal $profile 'ln -sf ../outside/witness.txt saves.journal.tmp' '' '' keep"
        echo "folder-journal $profile-folder-journal|storage_case $profile-folder-journal $profile 'mkdir saves.journal && echo kept >saves.journal/inside' '' '' keep"
    done
}

# A disk that will not sync, and one without hard links, for every start.
sweep_disk_manners() {
    local profile
    for profile in settled open; do
        echo "failing-sync $profile-failing-sync|storage_case $profile-failing-sync $profile '' 'LD_PRELOAD=$(storage_shim FailingSync)' ''"
        echo "failing-sync $profile-failing-close|storage_case $profile-failing-close $profile '' 'TIDELORN_FAILING_CLOSE=1 LD_PRELOAD=$(storage_shim FailingSync)' ''"
        echo "no-hard-links $profile-no-hard-links|storage_case $profile-no-hard-links $profile '' 'LD_PRELOAD=$(storage_shim NoHardLinks)' '' keep"
    done
}

# Journals that the game never wrote, with valid checksums (tests/stress/journal.py forges them).
sweep_forged_journals() {
    local count=${storage_fuzz:-} i profile
    : "${count:=$( ((short)) && echo 24 || echo 600)}"
    for ((i = 0; i < count; ++i)); do
        profile=$( ((i % 2)) && echo open || echo settled)
        echo "forged-journal $profile-forged-$i|storage_case $profile-forged-$i $profile 'python3 $here/journal.py forge $i >saves.journal' '' '' keep"
    done
}

# A save that an older build wrote once, with no previous generation: a start, then the save cut in half. The start
# has given it one, so that the next start reads it whole.
sweep_written_once() {
    local profile file name
    for profile in settled open; do
        for file in "$storage_dir/$profile"/*.dat "$storage_dir/$profile"/*.json; do
            name=${file##*/}
            ((short)) && [[ " $storage_money_saves " != *" $name "* ]] && continue
            echo "written-once $profile-once-$name|storage_case $profile-once-$name $profile 'rm -f $name.prev' '' 'truncate -s \$((\$(stat -c %s $name) / 2)) $name'"
        done
    done
}

# A kill inside the commit that credits a purchase, then its journal forged: one bit of the change of the settings file
# or of the order records turned over, with the checksum made to hold (journal.py flip), so that it may name another
# file than the one staged. Whatever it names, the start after it credits the purchase once.
sweep_forged_record() {
    local renames kills kill bits bit name life reference line
    renames=$storage_dir/files-purchase-ok.renames
    [[ -f $renames ]] || storage_claim_files purchase-ok >/dev/null
    # Just after the journal of the commit that stages the settings file between the piece's prints; at its first
    # rename from .tmp to .new of that file; where the renames into place begin; before the settings file is placed.
    kills=$(awk '$1 == "print" { seen = 1 } $1 != "rename" { next } { ++n } !seen { next }
        $2 == "saves.journal" { journal = n; next }
        journal && !first && $2 == "UserDefaults.json.new" { first = journal + 1; staged = n }
        first && !placed && $2 !~ /\.new$/ { placed = n }
        first && $2 == "UserDefaults.json" { print first, staged, placed, n; exit }' "$renames")
    ((short)) && kills=$(cut -d' ' -f1,3 <<<"$kills")
    reference=$(storage_forged_life 0 | cut -d' ' -f2-)
    for kill in $kills; do
        life=$storage_dir/forged-record-$kill
        [[ $(storage_forged_life "$kill") == 137* && -f $life/data/saves.journal ]] ||
            { echo "forged-record forged-record-$kill|echo 'no journal after a kill before rename $kill' >$storage_dir/cases/forged-record-$kill.result"; continue; }
        for name in UserDefaults.json IDFA_1.dat; do
            # The change line and the name, each with its line end.
            bits=$(( (${#name} + 1 + $(grep -m1 -B1 -x "$name" "$life/data/saves.journal" | head -n 1 | wc -c)) * 8 ))
            for ((bit = 0; bit < bits; bit += short ? 37 : 1)); do
                echo "forged-record forged-record-$kill-$name-$bit|storage_forged_case forged-record-$kill-$name-$bit $life $name $bit '$reference'"
            done
        done
    done
}

# storage_forged_life KILL: the purchase of purchase-ok killed just before its KILL-th rename (0: not killed) in
# forged-record-KILL/data, then a start on a copy of it when it was not; prints the life's status and, unkilled, what the
# start found.
storage_forged_life() {
    local dir=$storage_dir/forged-record-$1 status
    rm -rf "$dir" && mkdir -p "$dir"
    TIDELORN_KILL_AT_RENAME=$1 LD_PRELOAD="$(storage_shim KillAtRename)" "$optimised" --data-dir "$dir/data" \
        --clock "$claims_clock" "$here/claims/purchase-ok.inc" >"$dir.log" 2>&1
    status=$?
    rm -f "$dir/data/lock"
    ((status == 0)) && echo "$status $(storage_start "$dir/data" plain | cut -d' ' -f2-)" || echo "$status"
}

# storage_forged_case NAME LIFE SAVE BIT REFERENCE: the killed life's folder with bit BIT of SAVE's change in its journal
# turned over; the start must find REFERENCE (coins, VIP paid, prop 16) and nothing may be half placed.
storage_forged_case() {
    local name=$1 life=$2 save=$3 bit=$4 reference=$5 case=$storage_dir/cases/$1 found fault=""
    rm -rf "$case" && mkdir -p "$case" && cp -a "$life/data" "$case/data"
    python3 "$here/journal.py" flip "$case/data/saves.journal" "$save" "$bit" >"$case.flip" 2>&1 ||
        { echo "cannot forge: $(cat "$case.flip")" >"$case.result"; return; }
    found=$(storage_start "$case/data" start)
    storage_aborted "${found%% *}" "$case/data.start.log" && fault+=" the start aborted;"
    [[ ${found#* } == "$reference" ]] || fault+=" the start found (status coins paid props) $found, the purchase alone $reference;"
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    echo "${fault# }" >"$case.result"
}

test_storage_sweeps() {
    local kind=$1 sweep failed=0
    local -a sweeps=()
    case $kind in
        disk)
            sweeps=(full_credit full_claim disk_manners failing_sync failing_services_sync no_hard_links refused_file
                second_launch)
            ;;
        damage)
            sweeps=(in_the_way written_once folder_journal_claim journal_damage forged_journals forged_record
                services_files)
            ;;
    esac
    storage_profiles || return 1
    for sweep in "${sweeps[@]}"; do
        ((${#storage_sweeps[@]})) && [[ " ${storage_sweeps[*]} " != *" ${sweep//_/-} "* ]] && continue
        [[ $sweep == full_* ]] && ((EUID != 0)) && { say "  full-credit: skipped, a small tmpfs needs root"; continue; }
        # The second launch stops where the purchase's renames are.
        [[ $sweep == second_launch && ! -f $storage_dir/files-purchase-ok.renames ]] && storage_claim_files purchase-ok >/dev/null
        "sweep_$sweep" | storage_run || failed=1
    done
    return $failed
}

# storage_claim NAME PIECE WHERE LIVES [HOOK=VALUE...]: the claims part's lives of a piece (tests/stress/claims/, or
# a path), those it judges with the hooks of claim_life; LIVES as claim_kind takes it, -1 for a kill before each
# rename of the claim. Writes NAME.result.
storage_claim() {
    local name=$1 piece=$here/claims/$2.inc where=$3 lives=$4 report status tag=${1#"$2-$3-"}
    [[ $2 == */* ]] && piece=$2 tag=${1#"$(basename "$2" .inc)-$3-"}
    shift 4
    local claim_tag=$tag claim_hooks=1 claim_hooks_all=0 claim_settle="" claim_disk="" claim_setup="" claim_between="" claim_preload="" \
        claim_settle_preload="" claim_undo="" claim_tolerant=0 claim_places="" claim_want="" claim_env="" hook
    for hook in "$@"; do local "$hook"; done
    report=$(claim_kind "$piece" "$where" "$lives" 2>&1)
    status=$?
    printf '%s\n' "$report" >"$storage_dir/cases/$name.report"
    if ((status == 0)); then
        echo ok >"$storage_dir/cases/$name.result"
    else
        grep -v '^ *$' <<<"$report" | tr -s ' \n' ' ' | cut -c1-400 >"$storage_dir/cases/$name.result"
    fi
}

# The files that a piece (of tests/stress/claims/, or a path) renames, by their names as saves: between its prints, or
# in all its life with `all`.
storage_claim_files() {
    local piece=$here/claims/$1.inc copy=$storage_dir/files-$1
    [[ $1 == */* ]] && piece=$1 copy=$storage_dir/files-$(basename "$1" .inc)
    rm -rf "$copy" "$copy.renames" && mkdir -p "$copy"
    TIDELORN_RENAME_LOG="$copy.renames" LD_PRELOAD="$(storage_shim KillAtRename)" \
        "$optimised" --data-dir "$copy" --clock "$claims_clock" "$piece" >"$copy.log" 2>&1
    awk -v all="${2:-}" '$1 == "print" { if (seen) print kept; seen = 1; kept = "" }
        $1 == "rename" && (seen || all) { kept = kept $2 "\n" } END { if (all) print kept }' "$copy.renames" | grep . |
        sed 's/\.tmp$//; s/\.new$//; s/\.prev$//' | grep -v -x -e saves.journal -e lock | sort -u
}

# Damages a journal that a kill left, as a disk or a hand could: cut, emptied, a wrong checksum, or removed.
storage_damage_journal() {
    [[ -f saves.journal ]] || return 0
    case $1 in
        cut) truncate -s $(($(stat -c %s saves.journal) / 2)) saves.journal ;;
        empty) : >saves.journal ;;
        # The trailer's last digit made another: one that is 0 already becomes 1.
        checksum) sed -i '$ { s/0$/1/; t; s/.$/0/; }' saves.journal ;;
        removed) rm -f saves.journal ;;
    esac
}

# The claims to play: the short form a few, the long one every piece (--claim PIECE: the named ones alone, so that
# a long sweep can be run in slices).
storage_claim_pieces() {
    if ((short)); then
        echo vip-gift inside; echo purchase-ok apart; echo purchase-lost apart
    else
        local piece where
        for piece in "$here"/claims/*.inc; do
            piece=$(basename "$piece" .inc)
            [[ $piece == settle || $piece == damaged-start ]] && continue
            ((${#claim_names[@]})) && [[ " ${claim_names[*]} " != *" $piece "* ]] && continue
            for where in inside apart; do
                [[ $where == apart && $piece != purchase-* ]] && continue
                echo "$piece $where"
            done
        done
    fi
}

# A full disk at every fill level while a claim is made and while a purchase is credited, with and without a kill
# before each rename of it; then room again. All of the claim or none of it, each order credited once.
sweep_full_claim() {
    local pages kills=-1 piece where
    ((short)) && kills=0
    for pages in $(storage_levels); do
        for piece in "vip-gift inside" "purchase-ok apart"; do
            read -r piece where <<<"$piece"
            echo "full-claim $piece-$where-full-$pages|storage_claim $piece-$where-full-$pages $piece $where 0 claim_disk=$pages claim_places=still claim_tolerant=1 'claim_undo=rm -f filler'"
            # The short form kills at two levels only; --stride N at every N-th level.
            ((short)) && [[ $pages != 14 && $pages != 16 ]] && continue
            [[ -n $storage_stride ]] && ((pages % storage_stride)) && continue
            echo "full-claim-kill $piece-$where-full-$pages-kills|storage_claim $piece-$where-full-$pages-kills $piece $where $kills claim_disk=$pages claim_tolerant=1 'claim_undo=rm -f filler'"
        done
    done
}

# One save that refuses every change from the start, as `chattr +i` makes it, for each save that the piece writes and
# for each save that commits alone (a report the start writes): a claim that does not write it lands whole; one that
# does, and a purchase (which the game may turn down while it cannot save), is all or nothing.
sweep_refused_file() {
    local piece where file want
    while read -r piece where; do
        for file in $({ storage_claim_files "$piece" all; printf '%s\n' $storage_apart_saves; } | sort -u); do
            # The short form: the money's saves, and the saves that commit alone.
            ((short)) && [[ " $storage_money_saves $storage_apart_saves " != *" $file "* ]] && continue
            want=whole
            grep -q "^# claim $file " "$here/claims/$piece.inc" && want=""
            [[ $piece == purchase-* ]] && want=""
            echo "refused-file $piece-$where-refused-$file|storage_claim $piece-$where-refused-$file $piece $where 0 claim_places=still claim_tolerant=1 claim_preload=$(storage_shim RefusedWrites) claim_env=TIDELORN_REFUSED=$file claim_want=$want"
        done
    done < <(storage_claim_pieces | grep -E '^(vip-gift|purchase-ok) ')
}

# A folder without hard links saves as any other: every claim lands whole, and is all or nothing under kills.
sweep_no_hard_links() {
    local piece where shim
    shim=$(storage_shim NoHardLinks)
    while read -r piece where; do
        echo "no-links-claim $piece-$where-no-links|storage_claim $piece-$where-no-links $piece $where 0 claim_places=still claim_preload=$shim claim_settle_preload=$shim claim_want=whole"
        echo "no-links-kill $piece-$where-no-links-kills|storage_claim $piece-$where-no-links-kills $piece $where $( ((short)) && echo 0 || echo -1) claim_preload=$shim claim_settle_preload=$shim"
    done < <(storage_claim_pieces)
}

# Syncs that fail while a claim or a purchase is made: all of it or none, the order credited once by a later start.
sweep_failing_sync() {
    local piece where shim
    shim=$(storage_shim FailingSync)
    while read -r piece where; do
        echo "failing-sync-claim $piece-$where-failing-sync|storage_claim $piece-$where-failing-sync $piece $where 0 claim_places=still claim_tolerant=1 claim_preload=$shim claim_env=TIDELORN_FAILING_FROM_PRINT=1"
        echo "failing-sync-claim $piece-$where-failing-close|storage_claim $piece-$where-failing-close $piece $where 0 claim_places=still claim_tolerant=1 claim_preload=$shim 'claim_env=TIDELORN_FAILING_FROM_PRINT=1 TIDELORN_FAILING_CLOSE=1'"
    done < <(storage_claim_pieces)
}

# Syncs of the services' own files that fail while a claim asks a service to change something for good: every file
# of theirs (`services`, and with their cuts failing too, `cut`), or only the copies (`copy`), so that the first file
# holds a change that was refused. The game keeps its request and asks again; the card, the exchange's order or the
# purchase is then the player's once, or not at all, never used at the service and lost.
sweep_failing_services_sync() {
    local piece how lives shim env
    shim=$(storage_shim FailingSync)
    for piece in gift-card restore-card exchange purchase-ok; do
        ((short)) && [[ $piece != gift-card ]] && continue
        for how in services copy cut; do
            ((short)) && [[ $how != copy ]] && continue
            env="TIDELORN_FAILING_FROM_PRINT=1 TIDELORN_FAILING_UNDER=/services/"
            [[ $how == copy ]] && env="TIDELORN_FAILING_FROM_PRINT=1 TIDELORN_FAILING_UNDER=.copy"
            [[ $how == cut ]] && env+=" TIDELORN_FAILING_CUT=1"
            echo "failing-services-sync $piece-inside-services-$how|storage_claim $piece-inside-services-$how $piece inside 0 claim_places=still claim_tolerant=1 claim_preload=$shim 'claim_env=$env'"
            for lives in $( ((short)) || echo -1); do
                echo "failing-services-sync $piece-inside-services-$how-kills|storage_claim $piece-inside-services-$how-kills $piece inside $lives claim_tolerant=1 claim_preload=$shim 'claim_env=$env'"
            done
        done
    done
}

# A kill before each rename of a claim, then the journal that it left damaged.
sweep_journal_damage() {
    local piece where how
    while read -r piece where; do
        for how in cut empty checksum removed; do
            echo "journal-$how $piece-$where-journal-$how|storage_claim $piece-$where-journal-$how $piece $where $( ((short)) && echo 0 || echo -1) 'claim_between=storage_damage_journal $how' claim_settle=$here/settle-kept.inc"
        done
    done < <(storage_claim_pieces)
}

# A folder in place of the journal while a claim is made: it lands whole.
sweep_folder_journal_claim() {
    local piece where
    while read -r piece where; do
        echo "folder-journal-claim $piece-$where-folder-journal|storage_claim $piece-$where-folder-journal $piece $where 0 claim_places=still claim_want=whole claim_settle=$here/settle-kept.inc 'claim_setup=mkdir saves.journal && echo kept >saves.journal/inside'"
    done < <(storage_claim_pieces)
}

# storage_launch_life NAME STOP: the purchase of purchase-ok, with the services apart, stopped just before its STOP-th
# rename (0: not stopped) while a second copy of the game starts on the same folder with its replay of the journal
# slowed; then a start of its own. Prints the second copy's status and what the last start found.
storage_launch_life() {
    local name=$1 stop=$2 dir=$storage_dir/cases/$1 first second=- i state
    rm -rf "$dir" "$dir.services" && mkdir -p "$dir" "$dir.services"
    claim_services_start "$dir.services" || { echo "no services"; return 1; }
    local -a apart=(--services "$services_address" --booking-key "$services_key")
    TIDELORN_STOP_AT_RENAME=$stop LD_PRELOAD="$(storage_shim KillAtRename)" "$optimised" "${apart[@]}" \
        --data-dir "$dir/data" --clock "$claims_clock" "$here/claims/purchase-ok.inc" >"$dir.first.log" 2>&1 &
    first=$!
    if ((stop)); then
        for ((i = 0; i < 100; ++i)); do
            state=$(awk '{ print $3 }' "/proc/$first/stat" 2>/dev/null)
            [[ $state == T || -z $state ]] && break
            sleep 0.05
        done
        # The second copy finds the journal of the commit that the first has half on disk, and takes its time.
        TIDELORN_REPLAY_DELAY_MS=2000 LD_PRELOAD="$(storage_shim SlowReplay)" "$optimised" "${apart[@]}" \
            --data-dir "$dir/data" --clock "$claims_clock" "$here/claims/damaged-start.inc" >"$dir.second.log" 2>&1 &
        local copy=$!
        sleep 0.5
        kill -CONT "$first"
        wait_deadline "$copy" "the second copy" "$dir.second.log" 2>/dev/null
        second=$?
    fi
    wait_deadline "$first" "the first copy" "$dir.first.log" 2>/dev/null
    local status=$? found
    found=$(storage_start "$dir/data" last "LD_PRELOAD=" 2>/dev/null)
    services_stop "$dir.services.log" 2>/dev/null
    echo "$status $second $found"
}

# A second launch while the first copy plays, its replay slowed: the first copy's purchase stays credited once.
storage_launch_case() {
    local name=$1 stop=$2 reference=$3 line status second rest
    line=$(storage_launch_life "$name" "$stop")
    read -r status second rest <<<"$line"
    local fault=""
    ((status == 0)) || fault+=" the playing copy failed ($status): $(tail -n 1 "$storage_dir/cases/$name.first.log");"
    storage_aborted "${second/-/0}" "$storage_dir/cases/$name.second.log" && fault+=" the second copy aborted ($second);"
    [[ $rest == "$reference" ]] || fault+=" the start after both found (status coins paid props) $rest, after the purchase alone $reference;"
    echo "${fault:-ok}" | sed 's/^ //' >"$storage_dir/cases/$name.result"
}

sweep_second_launch() {
    local reference stops
    reference=$(storage_launch_life second-launch-reference 0 | cut -d' ' -f3-)
    # Just after each journal of the commits before the purchase is on disk, before the rest of the commit.
    stops=$(awk '$1 == "print" { exit } $1 == "rename" { ++renames } $1 == "rename" && $2 == "saves.journal" { print renames + 1 }' \
        "$storage_dir/files-purchase-ok.renames")
    ((short)) && stops=$(tail -n 2 <<<"$stops")
    for stop in $stops; do
        echo "second-launch second-launch-$stop|storage_launch_case second-launch-$stop $stop '$reference'"
    done
}
