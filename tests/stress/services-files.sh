# The services-files sweep of the damage part of tools/stress (docs/stress.md), sourced by it after storage.sh and
# claim-files.sh: the services' own files damaged as the game's saves are. A life (services-life.inc) uses a gift card
# and a restore card, books a purchase and books a prize at the exchange; it is kept as it lies when killed after its
# last print (the state files and their logs) and when played to its end (the services stopped: each file written
# whole, with its previous generation and the log before it). Then each file of the services' folder in turn (each
# state file, its .prev, its log and the log's .prev, the booking key, a device's file) is cut in half, emptied,
# replaced by a folder or has a bit turned over: one bit of each byte of every record that the life changed, the
# place turning with the byte (every file and line of the state carries its check, so that whichever bit of a byte
# is turned the check fails alike), and the middle bit of the rest. The game starts on it with its services inside
# (services-again.inc), and on a copy with them run apart (tidelorn-services) for every damage but the flips, of
# which each record's middle byte: the services must start or refuse with a line that names the file. The start
# types both cards again; it must find the coins and VIP paid of a start on the undamaged folder before and after
# (a card used twice, or a purchase credited twice or never, changes them), and the services must still hold every
# order opened and booked, every card used and every exchange booked.

services_files_dir=$storage_dir/services-files

# services_files_start CASE WAY: the start of services-again.inc on CASE/data, with the services inside the game or
# run apart; prints "STATUS COINS PAID COINS PAID" (after the start, after the cards typed again). CASE/WAY.log.
services_files_start() {
    local case=$1 way=$2 status log=$1/$2.log
    local -a apart=()
    if [[ $way == apart ]]; then
        mv "$case/data/services" "$case/services" || { echo "- the services' folder was not moved aside"; return; }
        if ! claim_services_start "$case/services" 2>/dev/null; then
            cp "$case/services.log" "$log"
            echo "$services_status - - - -"
            return
        fi
        apart=(--services "$services_address" --booking-key "$services_key")
    fi
    # exec: the deadline's process is the game itself, not a shell around it.
    (ulimit -v "$storage_memory" && exec "$optimised" "${apart[@]}" --data-dir "$case/data" --clock "$claims_clock" \
        "$here/services-again.inc") >"$log" 2>&1 &
    wait_deadline $! "the game's start on ${case##*/}, $way," "$log" 2>/dev/null
    status=$?
    if [[ $way == apart ]]; then
        services_stop "$case/services.log" 2>/dev/null
        cat "$case/services.log" >>"$log"
        rm -rf "$case/data/services" && mv "$case/services" "$case/data/services"
    fi
    awk -v status="$status" '$1 == "coins" || $1 == "paid" { seen = seen " " $2 } END { print status seen }' "$log"
}

# services_files_life FORM: the life on a new player, killed after its last print or played to its end, kept in
# services-files/FORM/data, with the start of each way on a copy of it (FORM/reference-WAY).
services_files_life() {
    local form=$1 dir=$services_files_dir/$1 pid way began=$SECONDS
    rm -rf "$dir" && mkdir -p "$dir/data" && : >"$dir/life.log"
    "$optimised" --data-dir "$dir/data" --clock "$claims_clock" "$here/services-life.inc" >"$dir/life.log" 2>&1 &
    pid=$!
    if [[ $form == killed ]]; then
        while process_running "$pid" && ! grep -q '^paid ' "$dir/life.log" && ((SECONDS - began < stress_deadline)); do
            sleep 0.1
        done
        grep -q '^paid ' "$dir/life.log" && kill -9 "$pid" 2>/dev/null
    fi
    wait_deadline "$pid" "the services' life" "$dir/life.log" $((stress_deadline - (SECONDS - began))) 2>/dev/null
    grep -q '^paid 42$' "$dir/life.log" || { say "  FAILED: the services' life did not end: $(deadline_fault "$dir/life.log" || tail -n 1 "$dir/life.log")"; return 1; }
    rm -f "$dir/data/lock"
    for way in inside apart; do
        rm -rf "$dir/reference-$way" && mkdir -p "$dir/reference-$way" && cp -a "$dir/data" "$dir/reference-$way/data"
        services_files_start "$dir/reference-$way" "$way" >"$dir/reference-$way.line"
        [[ $(cat "$dir/reference-$way.line") == "0 "* ]] ||
            { say "  FAILED: the start on the undamaged $form folder, $way: $(tail -n 1 "$dir/reference-$way/$way.log")"; return 1; }
    done
}

# services_files_case NAME FORM FILE HOW WAYS: a copy of FORM's folder with services/FILE damaged by HOW (as
# claim_files_damage takes it), then a start each way of WAYS (inside, apart or both). Writes NAME.result.
services_files_case() {
    local name=$1 form=$2 file=$3 how=$4 ways=$5 dir=$services_files_dir/$2 case=$storage_dir/cases/$1 way line
    local fault="" status lost
    for way in inside apart; do
        [[ $ways == both || $ways == "$way" ]] || continue
        rm -rf "$case" && mkdir -p "$case" && cp -a "$dir/data" "$case/data"
        (cd "$case/data/services" && claim_files_damage "$file" "$how")
        line=$(services_files_start "$case" "$way")
        status=${line%% *}
        if [[ ! $status =~ ^[0-9]+$ ]]; then
            # A case whose own steps failed tried nothing: it must not pass for one that found the services whole.
            fault+=" $way: the case was not set up: ${line#* };"
        elif deadline_fault "$case/$way.log" >/dev/null; then
            fault+=" $way: $(deadline_fault "$case/$way.log") (more in $way.log);"
        elif storage_aborted "$status" "$case/$way.log"; then
            fault+=" $way: the start aborted ($status: $(tail -n 1 "$case/$way.log"));"
        elif ((status)); then
            grep -q -F "services/$file" <(tail -n 4 "$case/$way.log") ||
                fault+=" $way: the start stopped without naming services/$file: $(tail -n 1 "$case/$way.log");"
        else
            [[ $line == "$(cat "$dir/reference-$way.line")" ]] ||
                fault+=" $way: found (status, coins and paid after the start and after the cards again) $line, undamaged $(cat "$dir/reference-$way.line");"
            lost=$(python3 "$here/services_files.py" lost "$dir/reference-$way/data" "$case/data" | head -n 3 | tr '\n' ' ')
            [[ -z $lost ]] || fault+=" $way: the services lost $lost;"
        fi
    done
    [[ -z $fault ]] && { echo ok >"$storage_dir/cases/$name.result"; rm -rf "$case"; return; }
    echo "${fault# }" | cut -c1-600 >"$storage_dir/cases/$name.result"
}

# The files of the short form: those that keep what was paid or used, with their generations and logs.
services_files_kept="orders.json opened-orders.json cards.json exchanges.json"

# Every file of the services' folder of both forms, each damage; the short form the killed life's files that keep
# what was paid or used, and of the flips each record's middle byte. --every N turns over every N-th byte only, and
# each record's middle byte.
sweep_services_files() {
    local form file how at dir middle n
    for form in killed stopped; do
        ((short)) && [[ $form == stopped ]] && continue
        services_files_life "$form" >&2 || {
            echo "services-files $form-life|echo 'the life did not end' >$storage_dir/cases/$form-life.result"
            continue
        }
        dir=$services_files_dir/$form
        while read -r file; do
            if ((short)); then
                [[ " $services_files_kept " == *" ${file%%.json*}.json "* ]] || continue
            fi
            for how in cut empty folder; do
                echo "services-files-$how $form-${file//\//_}-$how|services_files_case $form-${file//\//_}-$how $form $file $how both"
            done
            # The middle byte of each record is turned over with the services apart too.
            middle=$(python3 "$here/services_files.py" middles "$dir/data/services/$file" \
                "$services_files_dir/killed/data/services/cards.json" | tr '\n' ' ')
            n=0
            for at in $(python3 "$here/services_files.py" flips "$dir/data/services/$file" \
                "$services_files_dir/killed/data/services/cards.json"); do
                local ways=inside
                [[ " $middle " == *" $at "* ]] && ways=both
                ((n++ % ${powercut_every:-1} == 0)) || [[ $ways == both ]] || continue
                ((short)) && [[ $ways == inside ]] && continue
                echo "services-files-flip $form-${file//\//_}-flip-$at|services_files_case $form-${file//\//_}-flip-$at $form $file flip-$at $ways"
            done
        done < <(cd "$dir/data/services" && find . -path ./downloads -prune -o -type f -printf '%P\n' | sort)
    done
}
