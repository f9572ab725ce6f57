#!/usr/bin/env bash
# The deadlines of the sweeps' waits (deadline.sh) and the services' start and stop (services-apart.sh), against
# stand-ins for tidelorn-services: one slow to say where it listens, one that never says and ignores a stop, one that
# refuses to start, one that ignores a stop once it listens, one that stalls once it listens; and the scenarios run
# apart (tests/scenarios/apart.sh) against them and a game that hangs. A wait that misses its deadline must end with
# 124, the process gone and its state in the log; a healthy one must keep its own status however long it takes to be
# ready.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0 services_status=-
fail() { echo "FAILED: $*"; ((++failures)); }

source "$here/deadline.sh"
source "$here/services-apart.sh"
optimised=$folder/bin/tidelorn-drive
mkdir -p "$folder/bin"

# The stand-in's manner, for claim_services_start: how long before it says where it listens (never: "never"),
# whether it ignores a stop (or stalls for good once it listens, stopped, so that a stop stays pending), and its status
# if it ends by itself.
stand_in() {
    cat >"$folder/bin/tidelorn-services" <<EOF
#!/usr/bin/env bash
$([[ $2 == ignores ]] && echo "trap '' TERM")
$([[ -n ${3:-} ]] && echo "echo 'services: cannot make the folder'; exit $3")
[[ $1 == never ]] || { sleep $1; echo "Play with: tidelorn --services 127.0.0.1:1:2 --booking-key /keys/booking.key"; }
$([[ $2 == stalls ]] && echo 'kill -STOP $$')
exec sleep 1000
EOF
    chmod +x "$folder/bin/tidelorn-services"
}

gone() { ! process_running "$1"; }

# Programs that end keep their status, whatever the deadline's polls.
for status in 0 3; do
    (exit "$status") &
    wait_deadline $! "a program that ends" /dev/null 600
    (($? == status)) || fail "a program that ends with $status was taken for $?"
done

# A program that ignores the stop is killed at the deadline, with what it was doing in its log.
: >"$folder/ignores.log"
bash -c "trap '' TERM; echo 'the last line of its own'; exec sleep 1000" >>"$folder/ignores.log" &
pid=$!
while ! grep -q 'its own' "$folder/ignores.log"; do sleep 0.05; done
kill "$pid"
wait_deadline "$pid" "a program that ignores a stop" "$folder/ignores.log" 2 2>/dev/null
(($? == 124)) || fail "a program past its deadline was not failed with 124"
gone "$pid" || fail "a program past its deadline was left running"
for seen in "did not end within 2 s" "State:" "SigIgn:" "waits in" "log: the last line of its own"; do
    grep -q -F "$seen" "$folder/ignores.log" || fail "the report of a missed deadline lacks \"$seen\""
done

# Services slower to listen than a few seconds are still waited for, and stopped.
stand_in 8 obeys
if claim_services_start "$folder/slow"; then
    [[ $services_address == 127.0.0.1:1:2 && $services_key == /keys/booking.key ]] ||
        fail "the slow services' address was read as '$services_address' and '$services_key'"
    services_stop "$folder/slow.log"
    (($? != 124)) || fail "services that obey a stop missed the deadline"
else
    fail "services that take 8 s to listen were taken for services that did not start ($services_status)"
fi

# Services that never listen and ignore a stop are killed at the deadline, never left behind.
stand_in never ignores
stress_deadline=3 claim_services_start "$folder/silent" 2>/dev/null && fail "silent services were taken as started"
[[ $services_status == 124 ]] || fail "silent services were failed with $services_status, not 124"
gone "$services_pid" || fail "silent services were left running"
grep -q "(pid $services_pid) did not say where they listen within 3 s; killed" "$folder/silent.log" ||
    fail "the silent services' log does not say that they missed the deadline"

# Services that refuse to start are reported with their own status, at once.
stand_in never obeys 1
claim_services_start "$folder/refused" && fail "services that refused were taken as started"
[[ $services_status == 1 ]] || fail "services that refused were failed with $services_status, not their 1"

# Services that listen and then ignore the stop are killed at the deadline.
stand_in 0 ignores
if claim_services_start "$folder/deaf"; then
    stress_deadline=2 services_stop "$folder/deaf.log" 2>/dev/null
    (($? == 124)) || fail "services that ignore a stop were not failed with 124"
    gone "$services_pid" || fail "services that ignore a stop were left running"
    grep -q "asked to stop, (pid $services_pid) did not end within 2 s; killed" "$folder/deaf.log" ||
        fail "the log of services that ignore a stop does not say so"
else
    fail "services that listen at once were taken for services that did not start ($services_status)"
fi

# A scenario run apart: services that stall or never listen, or a game that hangs, fail it at the deadline with what
# they were doing, and nothing is left running; a game that ends keeps its status. Each row: the deadline (short
# where the only wait is the one to miss, else long enough for the healthy waits beside it on a loaded machine), the
# services' manner (stand_in), what the game does (its status, or "hangs"), the status that apart.sh must end with,
# and what it says.
stand_in_game() {
    printf '#!/usr/bin/env bash\necho "the game plays $*"\n%s\n' \
        "$([[ $1 == hangs ]] && echo 'exec sleep 1000' || echo "exit $1")" >"$folder/bin/game"
    chmod +x "$folder/bin/game"
}
while IFS='|' read -r deadline manner game want said; do
    read -r -a manner <<<"$manner"
    stand_in "${manner[@]}"
    stand_in_game "$game"
    out=$(TIDELORN_STRESS_DEADLINE=$deadline "$here/../scenarios/apart.sh" "$folder/bin/tidelorn-services" "$folder/bin/game" \
        store.x-apart /dev/null 2>&1)
    status=$?
    case="apart.sh with services '${manner[*]}' and a game '$game'"
    ((status == want)) || fail "$case ended with $status, not $want"
    grep -q -F -e "$said" <<<"$out" || fail "$case did not say \"$said\""
    for pid in $(grep -o -E '\(pid [0-9]+\)' <<<"$out" | tr -dc '0-9\n'); do
        gone "$pid" || fail "$case left $pid running"
    done
done <<'EOF'
10|0 stalls|0|1|tidelorn-services, asked to stop, (pid
2|never ignores|0|1|did not say where they listen within 2 s; killed
10|0 obeys|hangs|124|the game, playing store.x-apart against the services apart, (pid
600|0 obeys|3|3|the game plays --services 127.0.0.1:1:2 --booking-key /keys/booking.key --as-test store.x-apart
EOF

((failures == 0)) && echo "deadlines: all passed"
exit $((failures != 0))
