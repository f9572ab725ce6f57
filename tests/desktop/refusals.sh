#!/usr/bin/env bash
# What the game cannot start with gives a clear message and a non-zero exit.
set -u
game=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

refused() {
    local wanted=$1 output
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
