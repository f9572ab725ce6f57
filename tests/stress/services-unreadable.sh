# The services' files in the unreadable part of tools/stress (docs/stress.md), sourced by it after unreadable.sh: a
# start of the game on a copy of each storage player meets one file of the services' folder that fails. Every open and
# read of a file at the top of services/ fails in turn with EIO, and from then on every one of that file
# (FailingReads, preloaded, on the services' folder), or one file of services/ may not be read by the player's account.
# The services must not start: the game stops with a line that names the file, the services' folder is left as it
# was, byte for byte (but for the cache of downloads), and the next healthy start finds every booking.

# What lies in the services' folder, by name and the hash of its text.
services_unreadable_look() {
    (cd "$1/services" && find . -path ./downloads -prune -o -type f -printf '%P\n' | sort | xargs -r sha1sum)
}

# The records of the services' state files in a data folder, one "FILE KEY VALUE" a line: what a start left, with the
# state's own marks left out.
services_unreadable_bookings() {
    python3 - "$here/powercut/services-cut.py" "$1" <<'EOF'
import importlib.util, json, sys
spec = importlib.util.spec_from_file_location("services_cut", sys.argv[1])
cut = importlib.util.module_from_spec(spec)
spec.loader.exec_module(cut)
for (file, key), value in sorted(cut.bookings_of_folder(sys.argv[2]).items()):
    if isinstance(value, dict):
        value = {k: v for k, v in value.items() if k != "time"}
    print(file, key, json.dumps(value, sort_keys=True))
EOF
}

# services_unreadable_case NAME PROFILE HOW WHAT ACCOUNT: HOW is eio (WHAT: the number of the open or read of the
# services' folder that fails first) or mode (WHAT: the file of services/ that the account may not read). ACCOUNT is
# root or nobody, whose reference start the case is judged by. Writes NAME.result.
services_unreadable_case() {
    local name=$1 profile=$2 how=$3 what=$4 account=$5 case=$storage_dir/cases/$1 data failed="" before status line
    local reference=$storage_dir/reference-$2-$5 fault=""
    local -a through=() healthy=()
    rm -rf "$case" && mkdir -p "$case" && cp -a "$storage_dir/$profile" "$case/data"
    data=$case/data
    rm -f "$data/lock"
    if [[ $how == eio ]]; then
        through=(env TIDELORN_EIO_FOLDER="$data/services" TIDELORN_EIO_AT="$what" TIDELORN_EIO_LOG="$case/calls"
            LD_PRELOAD="$(storage_shim FailingReads)")
    else
        chown -R nobody:nogroup "$data"
        chown root:root "$data/services/$what" && chmod 600 "$data/services/$what"
        healthy=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
        # The shim fails nothing here; it tells whether the start tried to read the file.
        : >"$case/calls" && chmod 666 "$case/calls"
        through=("${healthy[@]}" env TIDELORN_EIO_FOLDER="$data/services" TIDELORN_EIO_LOG="$case/calls"
            LD_PRELOAD="$(storage_shim FailingReads)")
        failed=$what
    fi
    before=$(services_unreadable_look "$data")
    read -r status _ <<<"$(unreadable_start "$data" "$case/first.log" "${through[@]}")"
    if [[ $how == eio ]]; then
        failed=$(awk '$1 == "failed" { print $3; exit }' "$case/calls" 2>/dev/null)
        # Past the last read of the start: nothing failed.
        [[ -z $failed ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    elif [[ $what != */* ]] && ! grep -q -x "open $what" "$case/calls"; then
        # A file that this start does not read (a generation before a sound one): it must be left as it is.
        failed=""
    fi
    if storage_aborted "$status" "$case/first.log"; then
        fault+=" the start aborted ($status);"
    elif ((status == 0)) && [[ -z $failed || $failed == */* ]]; then
        # A device's report is read when it is asked for, not at a start: the services go on without it.
        :
    elif ((status == 0)); then
        fault+=" the start went on without services/$failed: $(grep -m1 -F "$failed" "$case/first.log" || echo 'and said nothing');"
    else
        grep -q -F "services/$failed" <(tail -n 4 "$case/first.log") ||
            fault+=" the start stopped without naming services/$failed: $(tail -n 1 "$case/first.log");"
    fi
    local changed
    changed=$(diff <(echo "$before") <(services_unreadable_look "$data") | sed -n 's/^[<>] [0-9a-f]*  //p' | sort -u)
    # Services that started on a folder whose files they could read keep what the start asked of them, but for
    # the file that failed.
    [[ -n $failed && $failed != */* ]] || changed=$(grep -x -F "$what" <<<"$changed")
    changed=$(head -n 4 <<<"$changed" | tr '\n' ' ')
    [[ -z ${changed// /} ]] || fault+=" it changed services/ $changed;"
    if [[ $how == mode ]]; then
        chown nobody:nogroup "$data/services/$what" && chmod 600 "$data/services/$what"
    fi
    rm -f "$data/lock"
    line=$(unreadable_start "$data" "$case/healthy.log" "${healthy[@]}")
    [[ $line == "$(cat "$reference.line")" ]] ||
        fault+=" the next healthy start found (status coins paid props) $line, a start that met no fault $(cat "$reference.line");"
    local lost
    lost=$(comm -23 <(services_unreadable_bookings "$reference") <(services_unreadable_bookings "$data") | head -n 2 |
        tr '\n' ' ')
    [[ -z $lost ]] || fault+=" the next healthy start lost the bookings $lost;"
    [[ -z $fault ]] && { echo ok >"$case.result"; rm -rf "$case"; return; }
    echo "${fault# }" >"$case.result"
}

# The short form's files: the bookings of orders, cards and exchanges, and the booking key.
services_unreadable_money="orders.json orders.json.copy opened-orders.json opened-orders.json.copy cards.json exchanges.json booking.key"

# EIO at every open and read of the services' folder at a start, each file failing from then on.
sweep_services_eio() {
    local profile n kind name copy
    for profile in settled open; do
        unreadable_reference "$profile" >"$storage_dir/reference-$profile-root.line"
        copy=$storage_dir/services-calls-$profile
        rm -rf "$copy" "$copy.calls" && cp -a "$storage_dir/$profile" "$copy" && rm -f "$copy/lock"
        unreadable_start "$copy" "$copy.log" env TIDELORN_EIO_FOLDER="$copy/services" TIDELORN_EIO_LOG="$copy.calls" \
            LD_PRELOAD="$(storage_shim FailingReads)" >/dev/null
        n=0
        while read -r kind name; do
            [[ $kind == close ]] && continue
            ((++n))
            ((short)) && [[ " $services_unreadable_money " != *" $name "* ]] && continue
            echo "services-eio $profile-services-eio-$n|services_unreadable_case $profile-services-eio-$n $profile eio $n root"
        done <"$copy.calls"
    done
}

# Each file of the services' folder that the player's account may not read.
sweep_services_file_mode() {
    local profile file name n
    chmod o+x "$work" "$storage_dir" "$storage_dir/cases"
    for profile in settled open; do
        unreadable_reference "$profile" nobody >"$storage_dir/reference-$profile-nobody.line"
        n=0
        while read -r name; do
            ((++n))
            ((short)) && [[ " $services_unreadable_money " != *" $name "* ]] && continue
            echo "services-file-mode $profile-services-mode-$n|services_unreadable_case $profile-services-mode-$n $profile mode $name nobody"
        done < <(cd "$storage_dir/$profile/services" && find . -path ./downloads -prune -o -type f -printf '%P\n' | sort)
    done
}
