# Deadlines on the sweeps' waits, sourced by tools/stress: a program that the sweeps start (the game, the services run
# apart) and that does not end, or does not become ready, within minutes fails its case loudly, with what it was doing
# and the end of its log, and is killed, so that a run never hangs there. The deadlines are many times what a start
# takes on a machine loaded far past its cores: they are only there to end a run that hangs.

# Seconds that a started program may take to end, or the services to say where they listen.
stress_deadline=${TIDELORN_STRESS_DEADLINE:-600}

# process_report PID: what the process is doing, for the reader of a failure: its state and signals, where each of
# its threads sleeps in the kernel and, where a debugger is at hand, their stacks.
process_report() {
    local pid=$1 task
    [[ -d /proc/$pid ]] || { echo "    process $pid is gone"; return; }
    echo "    process $pid: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null | cut -c1-300)"
    grep -E '^(State|SigQ|SigPnd|ShdPnd|SigBlk|SigIgn|SigCgt|Threads):' "/proc/$pid/status" 2>/dev/null |
        tr -s '\t' ' ' | sed 's/^/      /'
    for task in /proc/"$pid"/task/*; do
        echo "      thread ${task##*/} ($(cat "$task/comm" 2>/dev/null)): waits in $(cat "$task/wchan" 2>/dev/null)," \
            "syscall $(cut -d' ' -f1 "$task/syscall" 2>/dev/null)"
    done
    if command -v gdb >/dev/null; then
        timeout 60 gdb -p "$pid" -batch -nx -ex 'thread apply all bt 12' 2>/dev/null | grep -E '^(Thread|#)' |
            sed 's/^/      /' | head -n 80
    fi
}

# wait_deadline PID WHAT LOG [SECONDS]: waits for the child PID to end and returns its status; past the deadline
# (stress_deadline seconds by default) kills it and returns 124, after saying what WHAT was doing (deadline_missed).
wait_deadline() {
    local pid=$1 what=$2 log=$3 seconds=${4:-$stress_deadline} pause=20 began=$SECONDS
    while process_running "$pid"; do
        if ((SECONDS - began >= seconds)); then
            deadline_missed "$pid" "$log" "$what (pid $pid) did not end within $seconds s"
            return 124
        fi
        sleep "$((pause / 1000)).$(printf '%03d' $((pause % 1000)))"
        # Soon for a program that ends at once, a second at most for one that plays for minutes.
        ((pause = pause * 2 > 1000 ? 1000 : pause * 2))
    done
    wait "$pid"
}

# deadline_missed PID LOG WHY: kills the child PID that missed a deadline, after saying WHY and what it was doing,
# with the end of LOG, on the standard error and at the end of LOG.
deadline_missed() {
    local pid=$1 log=$2 report
    report=$(
        echo "FAILED: $3; killed"
        process_report "$pid"
        [[ -f $log ]] && tail -n 5 "$log" | sed 's/^/    log: /'
    )
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    printf '%s\n' "$report" >&2
    [[ -f $log ]] && printf '%s\n' "$report" >>"$log"
}

# process_running PID: whether PID is there and not yet a zombie that its parent has still to reap.
process_running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

# run_deadline WHAT LOG COMMAND...: runs COMMAND with its output added to LOG, under the deadline of wait_deadline.
run_deadline() {
    local what=$1 log=$2
    shift 2
    "$@" >>"$log" 2>&1 &
    wait_deadline $! "$what" "$log"
}

# deadline_fault LOG: the line of a deadline that LOG's program missed, if it missed one.
deadline_fault() {
    grep -m1 -E '^FAILED: .* within [0-9]+ s; killed$' "$1" 2>/dev/null
}
