#!/usr/bin/env bash
# The frames from a tap to the dialog it opens, in the real window: a newcomer's first table and then the lobby, with
# real clicks on every button that opens a dialog there, each dialog closed by its own close button. Run under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x720x24" benchmarks/window-taps.sh build/tidelorn OUT [table|lobby] [CACHE]
# OUT gets the game's log and one line a tap; the figures are printed at the end: for each dialog, page or screen
# shown after a tap, the frames from the frame of the tap (0: shown in it), and every frame of the game's thread over
# 16.7 ms past the loading screens. `table` taps the activities' pages and the table's dialogs and then goes to the
# lobby; `lobby` goes straight there; `modes` goes straight there too and taps the store's tabs, the digging game, the
# arena's rules and rooms, and the ladder's map. CACHE is the rasteriser's cache of compiled code: an empty folder (the default)
# for a cold start, the folder of an earlier run for a warm one.
# The places are the buttons' centres in design points (1136 by 640, y up), as the driver's `print tree` gives them,
# and the window opens at that size. A measurement, not a test: on a loaded machine a dialog that waits longer than
# the next tap leaves the run behind, which its lines tell ("left open").
set -u
game=$1 out=$2 part=${3:-table} cache=${4:-$2/cache}
mkdir -p "$out" "$cache"
export XDG_CACHE_HOME=$cache MESA_SHADER_CACHE_DIR=$cache SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
log=$out/log steps=$out/steps
# The modes start from the lobby of someone who has played before, with the coins that the arena's first room asks,
# as the driver leaves the saves beside the game.
if [[ $part == modes ]]; then
    "$(dirname "$game")/tidelorn-drive" --data-dir "$out/data" "$(dirname "$0")/window-modes.txt" >"$out/drive.log" 2>&1 ||
        { cat "$out/drive.log"; exit 1; }
fi
TIDELORN_TRACE=1 "$game" --data-dir "$out/data" >"$log" 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null' EXIT

at() { echo "$1 $((640 - $2))"; }
click() { xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.12 mouseup 1; }
count() { grep -cE "$1" "$log"; }
opened() { echo $(($(count '^dialog [A-Za-z_]+$') - $(count '^dialog gone '))); }
waitfor() {
    for _ in $(seq 1 "${3:-600}"); do
        (($(count "$1") >= $2)) && return 0
        sleep 0.1
    done
    echo "no $1" >>"$steps"
    return 1
}
saved_coins() {
    grep -so 'USERSCORESTATUS[^:]*:"[^"]*' "$out/data/UserDefaults.json" | cut -d'"' -f3 | base64 -d | cut -d'|' -f1
}
# tap X Y NAME [CLOSE_X CLOSE_Y]...: taps, waits for what it opens to show, then taps each close while a dialog is
# open (a second for what the first close opens).
tap() {
    local name=$3 before
    before=$(count '^shown ')
    echo "tap $name at $1 $2" >>"$steps"
    click $(at "$1" "$2")
    for _ in $(seq 1 50); do
        (($(count '^shown ') > before)) && break
        sleep 0.1
    done
    sleep 1
    shift 3
    while (($# >= 2)) && (($(opened) > 0)); do
        click $(at "$1" "$2")
        for _ in $(seq 1 40); do
            (($(opened) > 0)) || break
            sleep 0.1
        done
        sleep 0.5
        shift 2
    done
    (($(opened) > 0)) && echo "left open after $name: $(opened)" >>"$steps"
    sleep 0.5
}

# Ends the game and prints the steps, each dialog's frames from its tap and the slow frames.
report() {
    echo "done, $(grep VmHWM /proc/$pid/status)" >>"$steps"
    kill -TERM $pid
    wait $pid
    cat "$steps"
    awk '
        /^tap at [0-9]+ [0-9]+ in frame [0-9]+/ { tapped = $7 }
        /^shown [A-Za-z_]+ -?[0-9]+ frames after its opening, in frame [0-9]+/ && tapped {
            printf "%-28s %d frames from its tap\n", $2, $NF - tapped }
        /^slow frame/ && !/GameLogo_QX_Layer|GameLoad_QX_Layer/ { print }' "$log"
}

# The day's sign-in that the lobby opens with, and its offer to double, as tests/desktop/window.sh takes them.
sign_in() {
    if waitfor '^dialog FreeGold_QX_Dialog$' 1 300; then
        for _ in $(seq 1 30); do
            click 661 510
            sleep 1.5
            (($(count '^dialog ADPop_QX_Dialog$') > 0)) && break
        done
        for _ in $(seq 1 30); do
            click 448 458
            sleep 1.5
            (($(count '^dialog gone ADPop_QX_Dialog') > 0)) && break
        done
        sleep 1
        click 1048 88
        sleep 1.5
    fi
}

window=$(timeout 600 xdotool search --sync --onlyvisible --name Tidelorn | head -n 1)
if [[ $part == modes ]]; then
    # The notice's button and the start, until the lobby comes.
    for _ in $(seq 1 150); do
        click 663 503
        sleep 0.3
        click 568 535
        sleep 0.3
        (($(count '^screen Plaza_QX_Layer') > 0)) && break
    done
    echo "in the lobby" >>"$steps"
    sleep 3
    sign_in
    tap 610 596 store
    for tab in "164 443 store-offers" "164 372 store-vip" "164 301 store-medals" "164 230 store-props" \
        "164 514 store-coins 1078 582"; do
        tap $tab
    done
    tap 1005 318 dig 998 560
    tap 765 422 arena-rules 1010 320 998 562
    tap 1080 588 arena-rules-again 998 562 56 588
    # The ladder's map is a screen of its own: a locked level tells so, and its close brings the lobby back.
    echo "tap ladder at 765 214" >>"$steps"
    lobbies=$(count '^screen Plaza_QX_Layer')
    click $(at 765 214)
    waitfor '^screen Toll_QX_Layer' 1 100
    sleep 3
    click $(at 365 340)
    sleep 2
    click $(at 1080 588)
    waitfor '^screen Plaza_QX_Layer' $((lobbies + 1)) 100
    sleep 3
    report
    exit
fi
# The notice's button and the start, until the first shot has changed the coins.
first=
for _ in $(seq 1 150); do
    click 663 503
    sleep 0.3
    click 568 535
    sleep 0.3
    now=$(saved_coins)
    first=${first:-$now}
    [[ -z $now || $now == "$first" ]] || break
done
echo "at the table" >>"$steps"
waitfor '^dialog HolidayActive_QX_Layer$' 1 1200
sleep 2.5
if [[ $part == table ]]; then
    # The activities' pages that their list shows without scrolling, then the hub's close.
    for y in 456 387 318 249 180 111 42 525; do
        echo "tap page at 183 $y" >>"$steps"
        click $(at 183 "$y")
        sleep 1.5
    done
    click $(at 1084 594)
    sleep 1.5
    tap 190 120 cannons 1058 520
    tap 370 120 auto-fire 1038 582
    tap 1100 474 menu 848 526
    tap 1100 474 menu 848 526
    for page in "386 300 help 1028 576" "568 300 skills 998 576" "750 300 special 998 576" "434 158 service 858 546"; do
        set -- $page
        click $(at 1100 474)
        sleep 1.5
        tap "$1" "$2" "menu-$3" "$4" "$5" 848 526
    done
    tap 1100 401 lottery
    sleep 2
    tap 1100 328 activities 1084 594
    tap 1098 158 first-pay 1028 540 1078 582
    tap 36 474 leave 888 530
    tap 36 474 leave 888 530
else
    for _ in $(seq 1 20); do
        (($(opened) == 0)) && break
        click $(at 1084 594)
        sleep 1
    done
fi
# The leave dialog's own button, until the lobby comes; then its sign-in and free coins, as tests/desktop/window.sh
# takes them.
echo "tap leave at 36 474" >>"$steps"
click $(at 36 474)
waitfor '^dialog ExitGame_QX_Layer$' $(($(count '^dialog ExitGame_QX_Layer$') + 1)) 100
for _ in $(seq 1 60); do
    click $(at 418 142)
    sleep 0.5
    (($(count '^screen Plaza_QX_Layer') > 0)) && break
done
echo "in the lobby" >>"$steps"
sleep 3
sign_in
for button in "60 54 offers 1078 582" "152 54 free-coins 1048 524" "244 54 activities 1084 594" "336 54 vip 1038 582" \
    "428 54 medals 1088 580" "520 54 bag 1038 560" "612 54 ranks 1048 580" "704 54 hall-of-fame 1048 580" \
    "796 54 exchange 1058 565" "58 586 profile 1038 560" "610 596 store 1078 582" \
    "924 588 first-pay 1028 540 1078 582" "152 54 free-coins 1048 524" "610 596 store 1078 582" "336 54 vip 1038 582"; do
    tap $button
done
for item in "1012 482 settings 828 470" "1012 418 notice 1034 568" "1012 354 service 858 546"; do
    click $(at 1088 588)
    sleep 1.5
    tap $item
done
report
