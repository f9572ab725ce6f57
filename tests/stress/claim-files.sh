# The claim-files part of tools/stress (docs/stress.md), sourced by it after storage.sh: one file of a claim damaged
# once the claim is made. Each piece of tests/stress/claims/ (and the dig) is played whole once, as the claims part
# plays it, and the folder that it leaves is kept with what "none of it" and "all of it" are. Then, on a copy of that
# folder each, one file that the claim renamed between its prints, its previous generation, or both, is cut in half,
# emptied, replaced by a folder, or has one bit turned over; the start after it (settle-kept.inc) must end well and
# leave the claim whole or not done, never split: no sign-in's stamp without its coins, no day signed twice, no
# gift's coins without its props.
#
# Which bits: every bit of each member that decides the claim (those that differ between none of it and all of it;
# of a member that holds a list of records, each record that does, not the records beside it) in a plain file, where
# a flip that still parses is taken as it stands. A file that carries a check of its records (SaveCheck, the purse's
# check) meets one of two paths whatever byte is turned over: the records as they were, or the check failing and the
# previous generation read. So one bit of each byte of its deciding members, the place turning with the byte, is
# turned over once in the run, in the first claim that decides them; every other claim that decides the same members
# of that file gets one bit of each member, its middle byte, for its own fall-back. A file that decides nothing of the
# claim, and every previous generation, which a start reads only when the file is damaged, get one bit: the lowest of
# the middle byte.

# claim_files_damage FILE HOW: damages FILE in the data folder, which is the working folder: cut, empty, folder, or
# flip-OFFSET-BIT.
claim_files_damage() {
    local file=$1 size
    [[ -f $file ]] || return 0
    size=$(stat -c %s "$file")
    case $2 in
        cut) truncate -s $((size / 2)) "$file" ;;
        empty) : >"$file" ;;
        folder) rm -f "$file" && mkdir "$file" && echo kept >"$file/inside" ;;
        flip-*)
            local at=${2#flip-}
            flip_bit "$file" "${at%-*}" "${at#*-}"
            ;;
    esac
}

# The pieces: those that --claim names, else the short form a few, the long one every claim of tests/stress/claims/,
# the dig and the submarine.
claim_files_pieces() {
    if ((${#claim_names[@]})); then
        local piece
        for piece in "${claim_names[@]}"; do
            if [[ -f $here/claims/$piece.inc ]]; then
                echo "$piece"
            else
                ls "$here/$piece.inc" "$here/powercut/$piece.inc" 2>/dev/null | head -n 1
            fi
        done
    elif ((short)); then
        printf '%s\n' vip-gift sign-in gift-card time-bag box-bomb day-task freeze free-bag
    else
        local piece
        for piece in "$here"/claims/*.inc; do
            piece=$(basename "$piece" .inc)
            [[ $piece == settle || $piece == damaged-start || $piece == purchase-* ]] && continue
            echo "$piece"
        done
        echo "$here/powercut/dig.inc"
        echo "$here/submarine.inc"
    fi
}

# The piece's file: a name of tests/stress/claims/, or a path.
claim_files_piece() {
    [[ $1 == */* ]] && echo "$1" || echo "$here/claims/$1.inc"
}

# claim_files_keep DIR: run as the claims part's hook between a life and the start after it, in the life's folder,
# while claim_kind's judge is known: keeps the folder, what none of the claim and all of it are, the yuan of each and
# the members that decide the claim.
claim_files_keep() {
    rm -rf "$1/data" && cp -a . "$1/data" && rm -f "$1/data/lock"
    printf '%s\n' "$want_before" >"$1/none"
    printf '%s\n' "$want_after" >"$1/whole"
    head -n 1 <<<"$before" >"$1/none.yuan"
    head -n 1 <<<"$after" >"$1/whole.yuan"
    printf '%s\n' "$keys" >"$1/keys"
}

# claim_files_reference PIECE: the claim played whole once, kept in claim-files/NAME with the files that it renames
# between its prints; fails when the claim does not land whole.
claim_files_reference() {
    local name dir
    name=$(basename "$1" .inc)
    dir=$storage_dir/claim-files/$name
    rm -rf "$dir" && mkdir -p "$dir"
    storage_claim_files "$1" >"$dir/files"
    storage_claim "$name-inside-reference" "$1" inside 0 claim_places=still claim_want=whole \
        "claim_between=claim_files_keep $dir" claim_settle="$here/settle-kept.inc"
    [[ $(cat "$storage_dir/cases/$name-inside-reference.result") == ok && -d $dir/data ]]
}

# claim_files_deciding DIR FILE [LEAVES]: the members of FILE that decide the claim kept in DIR, one a line. A
# member's elements are named after it with dots (m_list.10.iCount); what decides is the record that holds the value,
# the innermost element of a list on its path (m_list.10), or the member itself where no list lies on it; with LEAVES
# 1, the values themselves. The settings file's keys are named whole, and may hold dots.
claim_files_deciding() {
    awk -v file="$2" -v leaves="${3:-0}" '$1 == file {
            name = $2
            if (file != "UserDefaults.json" && !leaves) {
                parts = split(name, part, "."); cut = 1
                for (i = 2; i <= parts; ++i) if (part[i] ~ /^[0-9]+$/) cut = i
                name = part[1]; for (i = 2; i <= cut; ++i) name = name "." part[i]
            }
            print name }' "$1/keys" | sort -u |
        # A record inside another that decides too is flipped with it.
        awk '{ for (i = 1; i <= n; ++i) if (index($0, kept[i] ".") == 1) next; kept[++n] = $0; print }'
}

# claim_files_bits DIR FILE [SWEPT]: the flips of FILE in the kept folder DIR, one a line as OFFSET-BIT (see above);
# of a checked file, the members named in SWEPT (a list of names, each with a space on both sides) get only the middle
# byte's.
claim_files_bits() {
    local dir=$1 file=$2 swept=${3:-} path=$1/data/$2 start end at every_bit=1 step=1 member
    local -a deciding=() once=() checked=0
    [[ -f $path ]] && python3 "$here/members.py" checked "$path" && checked=1
    mapfile -t deciding < <(claim_files_deciding "$dir" "$file" $((checked && !short)))
    if ((${#deciding[@]})) && [[ -f $path ]]; then
        # The short form: one bit of every other byte of a plain file, of one byte in 64 of a checked one.
        if ((checked)); then
            every_bit=0 step=$((short ? 64 : 1))
            local -a fresh=()
            for member in "${deciding[@]}"; do
                if [[ $swept == *" $member "* ]]; then once+=("$member"); else fresh+=("$member"); fi
            done
            deciding=("${fresh[@]}")
        elif ((short)); then
            every_bit=0 step=2
        fi
        if ((${#deciding[@]})); then
            while read -r start end; do
                for ((at = start; at < end; at += step)); do
                    if ((every_bit)); then
                        printf '%s\n' "$at-"{0..7}
                    else
                        echo "$at-$((at % 8))"
                    fi
                done
            done < <(python3 "$here/members.py" spans "$path" "${deciding[@]}")
        fi
        if ((${#once[@]})); then
            while read -r start end; do
                at=$(((start + end) / 2))
                echo "$at-$((at % 8))"
            done < <(python3 "$here/members.py" spans "$path" "${once[@]}")
        fi
    elif [[ -f $path ]]; then
        echo "$(($(stat -c %s "$path") / 2))-0"
    fi
}

# claim_files_case NAME DIR TARGETS HOW: a copy of the kept folder DIR with each of TARGETS (comma-separated)
# damaged by HOW, then the start after it, judged as the claims part judges its lives. A save whose two generations
# are both damaged has nothing left to fall back to: it starts from its defaults, as the damage part shows, and only
# the other saves of the claim are judged, after a start that must not abort; of the score record, the coins alone,
# since the start may rightly count afresh what the lost save counted. VIP paid follows the score record's money paid
# at its first change, so that with the settings file lost it is not judged either. Writes NAME.result.
claim_files_case() {
    local name=$1 dir=$2 how=$4 case=$storage_dir/cases/$1 data target status got yuan fault="" lost=""
    rm -rf "$case" && mkdir -p "$case" && cp -a "$dir/data" "$case/data"
    data=$case/data
    for target in ${3//,/ }; do
        (cd "$data" && claim_files_damage "$target" "$how")
    done
    [[ $3 == *,* ]] && lost=${3%%,*}
    local follows=/
    [[ $lost == UserDefaults.json ]] && follows="VipLevel.dat m_iPayMoney"
    # The members judged, each with the space that ends it; a file's check is no member of the claim: a flip of its
    # key leaves the records as they were, and the file is read as it stands.
    sed 's/$/ /' "$dir/keys" |
        grep -v -F -e "${lost:-/} " -e "$follows " -e " m_checksum " -e " __DATA_SIGN_USERSCORE_CHECK__ " >"$case.judged"
    local -a judged=(claim_files_judged "$case.judged" "$lost")
    (ulimit -v "$storage_memory" && "$optimised" --data-dir "$data" --clock "$claims_clock" "$here/settle-kept.inc") \
        >"$case/start.log" 2>&1
    status=$?
    if storage_aborted "$status" "$case/start.log"; then
        fault+=" the start aborted ($status: $(tail -n 1 "$case/start.log"));"
    elif ((status)) && [[ -z $lost ]]; then
        fault+=" the start failed: $(tail -n 1 "$case/start.log");"
    else
        yuan=$(service_state "$data/services/orders.json" | jq '[.[] | .price] | add // 0' 2>/dev/null || echo 0)
        got=$(claim_look "$data" "$data/services" | "${judged[@]}" | sort)
        if ! [[ $got == "$("${judged[@]}" "$dir/none")" && $yuan == "$(cat "$dir/none.yuan")" ]] &&
            ! [[ $got == "$("${judged[@]}" "$dir/whole")" && $yuan == "$(cat "$dir/whole.yuan")" ]]; then
            fault+=" half-done (the order service booked $yuan yuan): $(diff <("${judged[@]}" "$dir/whole") <(echo "$got") |
                grep '^[<>]' | head -n 4 | sed 's/^</claimed:/; s/^>/but:/' | tr '\n' ' ')"
        fi
    fi
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case" "$case.judged"; return; }
    echo "${fault# }" | cut -c1-600 >"$case.result"
}

# claim_files_judged PATTERNS LOST [FILE]: the lines of the members judged; with a save LOST, of the score record the
# coins alone.
claim_files_judged() {
    local patterns=$1 lost=$2
    shift 2
    grep -F -f "$patterns" "$@" | if [[ -n $lost ]]; then
        sed 's/^\(UserDefaults.json __DATA_SIGN_USERSCORESTATUS__ [0-9]*\)|.*/\1/'
    else
        cat
    fi
}

# Every file of every claim, each damage, after the claim; the short form the files that the piece names.
sweep_claim_files() {
    local piece name dir file target how at
    local -A swept=()
    while read -r piece; do
        name=$(basename "$piece" .inc)
        dir=$storage_dir/claim-files/$name
        [[ -f $dir/keys ]] || {
            # The claim itself did not land whole: its reason is the case's.
            echo "claim-file-reference $name-reference|cp $storage_dir/cases/$name-inside-reference.result $storage_dir/cases/$name-reference.result"
            continue
        }
        while read -r file; do
            if ((short)); then
                grep -q "^# claim $file\( \|$\)" "$(claim_files_piece "$piece")" || continue
            fi
            for target in "$file" "$file.prev" "$file,$file.prev"; do
                for how in cut empty folder; do
                    echo "claim-file-$how $name-$target-$how|claim_files_case $name-$target-$how $dir $target $how"
                done
            done
            # A checked file's deciding members are turned over byte by byte in the first claim that decides them.
            for at in $(claim_files_bits "$dir" "$file" "${swept[$file]:-}"); do
                echo "claim-file-flip $name-$file-flip-$at|claim_files_case $name-$file-flip-$at $dir $file flip-$at"
            done
            ((short)) || swept[$file]+=" $(claim_files_deciding "$dir" "$file" 1 | tr '\n' ' ')"
            [[ -f $dir/data/$file.prev ]] || continue
            at=$(($(stat -c %s "$dir/data/$file.prev") / 2))
            echo "claim-file-flip $name-$file.prev-flip-$at-0|claim_files_case $name-$file.prev-flip-$at-0 $dir $file.prev flip-$at-0"
        done <"$dir/files"
    done < <(claim_files_pieces)
}

test_claim_files() {
    local piece failed=0
    say "claim-files: one file of a claim or its previous generation cut, emptied, replaced by a folder or with a bit turned over, once the claim is made"
    command -v jq >/dev/null || { say "  FAILED: jq is missing"; return 1; }
    mkdir -p "$storage_dir/cases" "$storage_dir/claim-files"
    # The claims played whole, $jobs at a time.
    while read -r piece; do
        (claim_files_reference "$piece" >/dev/null 2>&1) &
        while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    done < <(claim_files_pieces)
    wait
    sweep_claim_files | storage_run || failed=1
    return $failed
}
