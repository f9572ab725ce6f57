# The services-cut part of tools/stress (docs/stress.md), sourced by it: the power-cut sweep with the services' own
# files cut as the game's are (services-cut.py), from the first call of each life. Every change that a service
# answered must be found after a start on any state, and the game and its services judged at one commit.
test_services_cut() {
    local -a options=("${powercut_options[@]}")
    say "services-cut: a start on every state that a power cut may leave of the game's and the services' files"
    command -v python3 >/dev/null || { say "  FAILED: python3 is missing"; return 1; }
    mkdir -p "$work/services-cut"
    local -a runs=()
    if ((short)) && ((${#options[@]} == 0)); then
        # The start that credits an open order under the two models of ext4, on every state at which the services'
        # files may lie otherwise than the calls left them.
        runs=("--scenario open-order --model ordered --model renames --focus services --every ${powercut_every:-100000}")
    else
        runs=("${options[*]} --every ${powercut_every:-1}")
    fi
    local run failed=0
    for run in "${runs[@]}"; do
        # shellcheck disable=SC2086
        python3 "$here/powercut/services-cut.py" --whole-life --drive "$optimised" \
            --recorder "$(storage_shim PowerCutLog)" --jobs "$jobs" --work "$work/services-cut" $run || failed=1
    done
    return $failed
}
