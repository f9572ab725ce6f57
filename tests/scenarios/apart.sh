#!/usr/bin/env bash
# Plays a scenario against the local services run apart, as tidelorn-services, instead of inside the game.
#   apart.sh SERVICES DRIVE NAME FILE
# The services' start and stop and the game's play are waited for under the stress sweeps' deadline
# (TIDELORN_STRESS_DEADLINE, tests/stress/deadline.sh): services or a game that hang fail the scenario with what they
# were doing, and are killed, rather than holding the run until the suite's own limit.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../stress/deadline.sh
source "$here/../stress/deadline.sh"
# shellcheck source=../stress/services-apart.sh
source "$here/../stress/services-apart.sh"
services_program=$1 drive=$2 name=$3 file=$4
folder=$(mktemp -d)
services_pid=""
trap '[[ -n $services_pid ]] && kill -9 "$services_pid" 2>/dev/null; rm -rf "$folder"' EXIT

if ! claim_services_start "$folder/services" 2>/dev/null; then
    echo "the services did not start (status $services_status): $(cat "$folder/services.log")"
    services_pid=""
    exit 1
fi
"$drive" --services "$services_address" --booking-key "$services_key" --as-test "$name" "$file" \
    >"$folder/game.log" 2>&1 &
wait_deadline $! "the game, playing $name against the services apart," "$folder/game.log" 2>/dev/null
status=$?
cat "$folder/game.log"
# What the services refused, for the reader of a failure.
grep refused "$folder/services.log" >&2
services_stop "$folder/services.log" 2>/dev/null
stopped=$?
services_pid=""
if ((stopped)); then
    echo "FAILED: the services, asked to stop, ended with $stopped: $(tail -n 20 "$folder/services.log")"
    ((status)) || status=1
fi
exit $status
