#!/usr/bin/env bash
# What the game cannot start with gives a clear message and a non-zero exit; a file of its own that cannot be read is
# also shown to the player, once.
#   refusals.sh GAME MESSAGE_BOX_SHIM UNREADABLE_SHIM
set -u
game=$1 boxes=$2 unreadable=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

refused() {
    local wanted=$1
    shift
    if output=$(timeout 20 "$@" 2>&1) || [[ $output != *"$wanted"* ]]; then
        echo "$*: expected a refusal with \"$wanted\", got: $output"
        exit 1
    fi
}

refused "--nonsense" "$game" --nonsense
refused "cannot make the data folder" "$game" --data-dir /proc/tidelorn
refused "HOST:TCP_PORT:HTTP_PORT" "$game" --data-dir "$folder" --services host:port
refused "--booking-key requires --services" "$game" --data-dir "$folder" --booking-key "$folder/booking.key"
refused "cannot open a window" "$game" --data-dir "$folder"
refused "another copy" flock "$folder/lock" "$game" --data-dir "$folder"
mkdir -p "$folder/locked/lock"
refused "the lock file $folder/locked/lock is a folder" "$game" --data-dir "$folder/locked"

# A save, or a file of the in-process services' own state, that exists and cannot be read: the start stops with the
# line that names the file and the reason, and a message box shows that line once.
mkdir "$folder/player"
refused "cannot open a window" "$game" --data-dir "$folder/player"
for file in UserDefaults.json services/orders.json; do echo '{}' >"$folder/player/$file"; done
for file in UserDefaults.json services/booking.key services/orders.json; do
    [[ -f $folder/player/$file ]] || { echo "the player has no $file"; exit 1; }
    line="cannot read $([[ $file == */* ]] || echo 'the save ')$folder/player/$file: Input/output error"
    refused "$line" env TIDELORN_UNREADABLE="${file##*/}" LD_PRELOAD="$boxes:$unreadable" "$game" --data-dir "$folder/player"
    shown=$(grep '^message box: ' <<<"$output")
    if [[ $(grep -c . <<<"$shown") != 1 || $shown != *"$line"* ]]; then
        echo "$file: expected one message box with \"$line\", got: $output"
        exit 1
    fi
done
