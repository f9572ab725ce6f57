# The powercut part of tools/stress (docs/stress.md), sourced by it: a life of each scenario with every call on its
# data folder written down (PowerCutLog, preloaded), then a start on every state that a power cut may leave after each
# call, under each model of the file system (sweep.py, states.py). The short form plays the start that credits an
# open paid order and the VIP gift under every model, on every fourth state.
test_powercut() {
    local -a options=("${powercut_options[@]}")
    say "powercut: a start on every state that a power cut may leave, at each call of a life on the data folder"
    command -v python3 >/dev/null || { say "  FAILED: python3 is missing"; return 1; }
    if ((short)) && ! printf '%s\n' "${options[@]}" | grep -qx -- --scenario; then
        options+=(--scenario open-order --scenario vip-gift)
    fi
    local every=${powercut_every:-$( ((short)) && echo 4 || echo 1)}
    mkdir -p "$work/powercut"
    python3 "$here/powercut/sweep.py" --drive "$optimised" --recorder "$(storage_shim PowerCutLog)" --jobs "$jobs" \
        --every "$every" --work "$work/powercut" "${options[@]}"
}
