#!/usr/bin/env bash
# Plays a scenario against the local services run apart, as tidelorn-services, instead of inside the game.
#   apart.sh SERVICES DRIVE NAME FILE
set -u
services=$1 drive=$2 name=$3 file=$4
folder=$(mktemp -d)
log=$folder/services.log
: >"$log"
"$services" --data-dir "$folder/services" --tcp-port 0 --http-port 0 >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$folder"' EXIT

# "Play with: tidelorn --services ADDRESS --booking-key FILE"
for _ in {1..100}; do
    read -r -a play <"$log" 2>/dev/null && [[ ${play[0]:-} == Play ]] && break
    sleep 0.1
done
if [[ ${play[3]:-} != --services || ${play[5]:-} != --booking-key ]]; then
    echo "the services did not start: $(cat "$log")"
    exit 1
fi
"$drive" --services "${play[4]}" --booking-key "${play[6]}" --as-test "$name" "$file"
status=$?
# What the services refused, for the reader of a failure.
grep refused "$log" >&2
exit $status
