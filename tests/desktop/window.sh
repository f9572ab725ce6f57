#!/usr/bin/env bash
# A newcomer in a real window, with real clicks: closes the notice, starts, fires, and quits. The coins are still there
# at the next start. Runs under Xvfb.
set -eu
game=$1 driver=$2
folder=$(mktemp -d)
"$game" --data-dir "$folder/data" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true; rm -rf "$folder"' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name Tidelorn | head -n 1)
click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.15 mouseup 1 sleep 0.3
}
saved_coins() {
    local record
    record=$(grep -so 'USERSCORESTATUS[^:]*:"[^"]*' "$folder/data/UserDefaults.json" | cut -d'"' -f3 | base64 -d)
    echo "${record%%|*}"
}

# The notice's button, then Start; at the table both are shots. However slow the machine, the coins move in the end.
first=
for _ in {1..150}; do
    click 663 503
    click 568 535
    first=${first:-$(saved_coins)}
    [[ $(saved_coins) == "$first" ]] || break
done
[[ $(saved_coins) != "$first" ]] || { echo "no shot was fired"; exit 1; }

kill -TERM $pid # The same as closing the window.
wait $pid
printf 'until LoginBase_QX_Layer\nexpect coins %s\n' "$(saved_coins)" >"$folder/again.txt"
"$driver" --data-dir "$folder/data" --clock "$(date '+%F %T')" "$folder/again.txt"
