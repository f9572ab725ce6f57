# The powercut part of tools/stress (docs/stress.md), sourced by it: a life of each scenario with every call on its
# data folder written down (PowerCutLog, preloaded), then a start on every state that a power cut may leave after each
# call, under each model of the file system (sweep.py, states.py).

# Runs a sweep of tests/stress/powercut/ (SCRIPT, its work kept in FOLDER), with OPTIONS in every run: the short
# form's RUNS where neither a scenario nor a model was asked for, else one run of those asked, on every state unless
# --every says otherwise.
powercut_part() {
    local script=$1 folder=$2 title=$3 options=$4
    shift 4
    say "$title"
    command -v python3 >/dev/null || { say "  FAILED: python3 is missing"; return 1; }
    mkdir -p "$work/$folder"
    local -a runs=("$@")
    ((short)) && ((${#powercut_options[@]} == 0)) || runs=("${powercut_options[*]} --every ${powercut_every:-1}")
    local run failed=0
    # The lives land every frame's commit before the next, so that each recording of a scenario is the same life;
    # --free-frames plays them as the game plays.
    ((free_frames)) && options+=" --free-frames"
    for run in "${runs[@]}"; do
        # shellcheck disable=SC2086
        python3 "$here/powercut/$script" $options --drive "$optimised" --recorder "$(storage_shim PowerCutLog)" \
            --jobs "$jobs" --work "$work/$folder" $run || failed=1
    done
    return $failed
}

test_powercut() {
    # The lives of the pieces that make their own player are cut from the lobby's entry on, so that most of each life
    # is the lobby's own commits: those are tried on a sample, and the commits of the claim on every state. The start
    # that credits an open order under the two models of ext4, on every third state; the VIP gift under all three, on
    # every fiftieth state and every state of its claim's commit; the gift card, whose card service keeps its use for
    # good, on every tenth state of ext4's default and every state of the commits of its card; the fish pond, whose
    # first print falls inside the commit of its page, on every hundredth and every state of the commits of its pond;
    # the ladder level's prize and a part of the day's task, shown by the catch that pays them, on every fortieth
    # (what their last print shows must be on the disk at every cut after it, which is judged of every cut); the VIP
    # gift whose commit a failing disk stops halfway through its renames, under posix, on every hundredth state and
    # every state from that commit to the one that lands it, and the same with the folder's syncs failing from its
    # undoing on, so that the next commit begins beside the staged files that the undoing left and its removals of
    # the .new files still in the cache, and the same killed at its undoing's sync, then a start on a full disk (whose
    # check of what saving needs fails before its sync) that drops what the undoing left, on every tenth state and
    # every state of that drop; the start that drops the VIP gift's commit after a journal that it
    # distrusts, under posix, on every tenth state and every state of its removals of that commit's staged files (a
    # cut that keeps some of them is one state in hundreds); the bless bag and the crazy wheel under ext4's default, on
    # every fiftieth state and every state of the commits of their own files.
    powercut_part sweep.py powercut \
        "powercut: a start on every state that a power cut may leave, at each call of a life on the data folder" "" \
        "--scenario open-order --model ordered --model renames --every ${powercut_every:-3}" \
        "--scenario vip-gift --every ${powercut_every:-50} --focus SkillPropInfo.dat" \
        "--scenario gift-card --model ordered --every ${powercut_every:-10} --focus GiftCard.dat" \
        "--scenario fish-pond --model ordered --every ${powercut_every:-100} --focus FishpondOverlord.dat" \
        "--scenario level-task --model ordered --every ${powercut_every:-40}" \
        "--scenario failed-rename --model posix --every ${powercut_every:-100} --focus SkillPropInfo.dat" \
        "--scenario failed-undo --model posix --every ${powercut_every:-100} --focus SkillPropInfo.dat" \
        "--scenario undone-full --model posix --every ${powercut_every:-10} --focus SkillPropInfo.dat" \
        "--scenario day-part --model ordered --every ${powercut_every:-40}" \
        "--scenario torn-journal --model posix --every ${powercut_every:-10} --focus UserDefaults.json" \
        "--scenario bless-bag --model ordered --every ${powercut_every:-50} --focus BlessBag2027-3-1.dat" \
        "--scenario crazy-wheel --model ordered --every ${powercut_every:-50} --focus CrazyPan2027-3-6.dat"
}
