# The powercut part of tools/stress (docs/stress.md), sourced by it: a life of each scenario with every call on its
# data folder written down (PowerCutLog, preloaded), then a start on every state that a power cut may leave after each
# call, under each model of the file system (sweep.py, states.py).
test_powercut() {
    local -a options=("${powercut_options[@]}")
    say "powercut: a start on every state that a power cut may leave, at each call of a life on the data folder"
    command -v python3 >/dev/null || { say "  FAILED: python3 is missing"; return 1; }
    mkdir -p "$work/powercut"
    local -a runs=()
    if ((short)) && ((${#options[@]} == 0)); then
        # The start that credits an open order under the two models of ext4, on every third state; the VIP gift
        # under all three, on every other state; the gift card, whose card service keeps its use for good, on every
        # state of ext4's default.
        runs=("--scenario open-order --model ordered --model renames --every ${powercut_every:-3}"
            "--scenario vip-gift --every ${powercut_every:-2}"
            "--scenario gift-card --model ordered --every ${powercut_every:-1}")
    else
        runs=("${options[*]} --every ${powercut_every:-1}")
    fi
    local run failed=0
    for run in "${runs[@]}"; do
        # shellcheck disable=SC2086
        python3 "$here/powercut/sweep.py" --drive "$optimised" --recorder "$(storage_shim PowerCutLog)" \
            --jobs "$jobs" --work "$work/powercut" $run || failed=1
    done
    return $failed
}
