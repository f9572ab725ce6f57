#!/usr/bin/env bash
# A newcomer in a real window, with real clicks: closes the notice, starts, fires until a fish is caught, leaves for
# the lobby, signs in for the day, enters a room from the carousel and plays there, and quits. The coins are still there at
# the next start, the game never held more than 300 MB, its thread decoded no picture once it had started, and neither
# a table's first frame nor the lobby's after a table, nor any while it waited hidden, was slow.
# Runs under Xvfb. Further arguments go to the game, such as --offline.
# The rasteriser starts with a cache of its compiled code of its own, empty, as on a newcomer's first start: a cache
# that earlier runs filled would hide the compiling that such a start does.
# Whatever ends it, the run says how far it came: each step is a line as it is reached, and a run that fails, is
# stopped (TERM, INT, HUP) or reaches its own deadline (TIDELORN_WINDOW_SECONDS, set a little short of the test's so
# that it comes first) prints the command that failed, whether the game still runs, and the game's log. Only a KILL
# cannot be answered: the game's log stays where the first line says.
set -eEu
game=$1 driver=$2
shift 2
folder=$(mktemp -d)
export XDG_CACHE_HOME=$folder/cache MESA_SHADER_CACHE_DIR=$folder/cache
echo "the game's log: $folder/log"
TIDELORN_TRACE=1 "$game" --data-dir "$folder/data" "$@" >"$folder/log" 2>&1 &
pid=$!
started=$SECONDS
step() {
    echo "at $((SECONDS - started)) s: $1"
}
failed=
trap 'failed="line $LINENO: $BASH_COMMAND"' ERR
finish() {
    local status=$?
    if ((status != 0)); then
        echo "ended with status $status${failed:+ at $failed}, $((SECONDS - started)) s in"
        if kill -0 $pid 2>/dev/null; then
            echo "the game still ran"
        else
            wait $pid 2>/dev/null && echo "the game had ended" || echo "the game had ended with status $?"
        fi
        echo "--- the game's log"
        cat "$folder/log" 2>/dev/null || true
    fi
    kill -KILL $pid 2>/dev/null || true
    [[ -n ${watchdog:-} ]] && kill $watchdog 2>/dev/null
    rm -rf "$folder"
}
trap finish EXIT
trap 'failed="a TERM"; exit 143' TERM
trap 'failed="an INT"; exit 130' INT
trap 'failed="a HUP"; exit 129' HUP
# Its sleep holds no output open, so that nothing waits for it once the run has ended.
if [[ -n ${TIDELORN_WINDOW_SECONDS:-} ]]; then
    (
        sleep "$TIDELORN_WINDOW_SECONDS" </dev/null >/dev/null 2>&1
        echo "$TIDELORN_WINDOW_SECONDS s went by"
        kill -TERM $$
    ) &
    watchdog=$!
fi
click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.15 mouseup 1 sleep 0.3
}
saved_coins() {
    local record
    record=$(grep -so 'USERSCORESTATUS[^:]*:"[^"]*' "$folder/data/UserDefaults.json" | cut -d'"' -f3 | base64 -d)
    echo "${record%%|*}"
}
# The props as saved: a day's card of the calendar pays coins on most days of the month, props on the others.
saved_props() {
    cat "$folder/data/SkillPropInfo.dat" 2>/dev/null | md5sum
}
fail() {
    echo "$1"
    exit 1
}
# Whether the game has written that line (a screen, a dialog, a dialog gone) as often as that.
shown() {
    (($(grep -c "$1" "$folder/log") >= $2))
}
running() {
    kill -0 $pid 2>/dev/null || fail "the game ended by itself"
}
# Waits for it as long as a loaded machine may take.
expect_shown() {
    for _ in {1..1200}; do
        shown "$1" "$2" && return 0
        running
        sleep 0.1
    done
    fail "$1 did not come"
}
# Clicks there until the game writes that line as often as that, waiting that many seconds (a fifth by default)
# after each click.
click_until() {
    local tries
    for _ in {1..200}; do
        running
        click "$1" "$2"
        for ((tries = $(awk "BEGIN { print int(${5:-0.2} * 10) }"); tries > 0; --tries)); do
            shown "$3" "$4" && return 0
            sleep 0.1
        done
        shown "$3" "$4" && return 0
    done
    fail "$3 did not come"
}

window=$(timeout 600 xdotool search --sync --onlyvisible --name Tidelorn | head -n 1)
[[ -n $window ]] || fail "no window came"
step "the window came"

# The notice's button, then Start; at the table both are shots. However slow the machine, the coins move in the end.
# What the loop saw move is what counts: read again, the coins may be back where they were (once at load 130 the run
# failed so, 6 s in), and before the first save there are none to read.
first= now=
for _ in {1..150}; do
    click 663 503
    click 568 535
    now=$(saved_coins)
    first=${first:-$now}
    [[ -z $now || $now == "$first" ]] || break
done
[[ -n $now && $now != "$first" ]] || fail "no shot was fired"
step "at the table, a shot fired"

# A room shows its activities five seconds of play after sitting down, and says so as it sits down; on a loaded
# machine those seconds take far longer. They are waited for and closed before anything else at the table is pressed,
# so that they come over neither the shots nor the leave dialog. Their close button's place is only a seat panel at
# the table, so a click that comes as they go does nothing.
close_activities() {
    shown "activities due" "$1" || return 0
    expect_shown "dialog HolidayActive_QX_Layer" "$1"
    click_until 1083 45 "dialog gone HolidayActive_QX_Layer" "$1"
}

# Shots all over the water until the coins grow.
catch_a_fish() {
    local before now shot
    before=$(saved_coins)
    for shot in {1..300}; do
        click $((300 + shot * 37 % 600)) $((200 + shot * 53 % 300))
        now=$(saved_coins)
        [[ -n $now ]] || continue
        ((now <= before)) || return 0
        before=$now
    done
    fail "no fish was caught"
}
close_activities 1
catch_a_fish
step "a fish caught"

# The leave button, and the leave dialog's own, which waits hidden for its pictures and pops in: pressed until the
# dialog goes with the table.
click 36 165
expect_shown "dialog ExitGame_QX_Layer" 1
click_until 418 497 "dialog gone ExitGame_QX_Layer" 1
expect_shown "screen Plaza_QX_Layer" 1
step "in the lobby"
sleep 2

# With the server's time the lobby opens today's sign-in: sign, take the prize as it is, and close the free coins.
if [[ " $* " != *" --offline "* ]]; then
    expect_shown "dialog FreeGold_QX_Dialog" 1
    before=$(saved_coins) props_before=$(saved_props)
    paid() { (($(saved_coins) > before)) || [[ $(saved_props) != "$props_before" ]]; }
    # The sign button until the offer to double comes; its button for the prize as it is until it goes.
    click_until 661 510 "dialog ADPop_QX_Dialog" 1 10
    click_until 448 458 "dialog gone ADPop_QX_Dialog" 1 10
    for _ in {1..1200}; do
        paid && break
        sleep 0.1
    done
    paid || fail "signing in paid nothing"
    step "signed in"
    click 1048 88
    sleep 1
fi

# The classic rooms, and the carousel's enter button; on a busy machine the carousel may take its time.
for _ in {1..10}; do
    click 478 410
    sleep 1.5
    click 568 512
    sleep 1.5
    shown "screen SingleGame_QX_Layer" 2 && break
done
expect_shown "screen SingleGame_QX_Layer" 2
step "at the second table"
close_activities 2
catch_a_fish
step "a fish caught there"

# The most memory that the game held, both tables' loading included, in MB as the benchmarks count them: at most 300.
peak=$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status")
echo "peak resident mb $peak"
((peak <= 300)) || fail "the game held $peak MB at its peak"

# Past the logo and outside a table's loading the game's thread decodes no picture file itself: a screen or dialog
# waits hidden for the worker instead (the window's own trace names each frame that decoded one).
decoded=$(grep '^slow frame' "$folder/log" | grep -v ', 0 decodes' |
    grep -v 'on top GameLogo_QX_Layer\|on top GameLoad_QX_Layer' || true)
[[ -z $decoded ]] || fail "the game's thread decoded pictures: $decoded"

# A table's first frame after its loading screen is play, and so is the lobby's first frame after a table: neither
# takes the game's thread more than 16.7 ms of processor time, which a machine loaded to twice its cores still meets
# (the wall's time is no measure there). The window's trace names each screen's first frame and each frame slower
# than that. Nor do the lobby's frames after its first take more while it waits hidden for its pictures and frees the
# table's: its loading and freeing share what is left of the frame.
late=$(awk '
    /^first frame [0-9]+ of (SingleGame|MatchGame|Match_NewGame|Plaza)_QX_Layer:/ { play[$3] = 1 }
    /^slow frame [0-9]+:/ { n = $3; sub(":", "", n); slow[n] = $0 }
    END { for (n in slow) if (n in play) print slow[n] }' "$folder/log")
[[ -z $late ]] || fail "slow frames in play: $late"
waiting=$(awk '
    /^first frame [0-9]+ of Plaza_QX_Layer:/ { lobby = $3 }
    /^shown Plaza_QX_Layer [0-9]+ frames after its opening/ { for (n = lobby + 1; n <= lobby + $3; ++n) wait[n] = 1 }
    /^slow frame [0-9]+:/ { n = $3; sub(":", "", n); slow[n] = $0 }
    END { for (n in slow) if (n in wait) print slow[n] }' "$folder/log")
[[ -z $waiting ]] || fail "slow frames while the lobby waited hidden: $waiting"

kill -TERM $pid # The same as closing the window.
wait $pid
step "the game closed"
printf 'until LoginBase_QX_Layer\nexpect coins %s\n' "$(saved_coins)" >"$folder/again.txt"
"$driver" --data-dir "$folder/data" --clock "$(date '+%F %T')" "$@" "$folder/again.txt"
