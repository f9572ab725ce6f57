# The services run apart as tidelorn-services ($services_program, or the one beside the driver $optimised), for the
# sweeps of tools/stress and the scenarios that play against them as a phone plays against its services elsewhere.
# Sourced after deadline.sh.

# The services run apart, on a folder of their own: sets services_pid, services_address and services_key once they
# say where they listen. If they end first, or say nothing within the deadline (stress_deadline, deadline.sh; what they
# were doing goes to the standard error and their log), they are gone when it returns 1, with their status in
# services_status (124 past the deadline). Stopped by services_stop.
claim_services_start() {
    local began=$SECONDS
    rm -f "$1.log"
    "${services_program:-$(dirname "$optimised")/tidelorn-services}" --data-dir "$1" --tcp-port 0 --http-port 0 \
        >"$1.log" 2>&1 &
    services_pid=$! services_status=0
    services_address="" services_key=""
    while true; do
        # "Play with: tidelorn --services ADDRESS --booking-key FILE"
        read -r _ _ _ _ services_address _ services_key < <(grep -m1 '^Play with:' "$1.log" 2>/dev/null)
        [[ -n $services_address && -n $services_key ]] && return 0
        if ! process_running "$services_pid"; then
            wait "$services_pid"
            services_status=$?
            return 1
        fi
        if ((SECONDS - began >= stress_deadline)); then
            # No stop signal here: one that came before the services block it could be lost, and the wait with it.
            deadline_missed "$services_pid" "$1.log" \
                "tidelorn-services (pid $services_pid) did not say where they listen within $stress_deadline s"
            services_status=124
            return 1
        fi
        sleep 0.1
    done
}

# services_stop [LOG]: the services of claim_services_start asked to stop, and waited for under the deadline; returns
# their status (124 if they had to be killed, with what they were doing in LOG and on the standard error).
services_stop() {
    kill "$services_pid" 2>/dev/null
    wait_deadline "$services_pid" "tidelorn-services, asked to stop," "${1:-}"
}
