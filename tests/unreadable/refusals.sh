#!/usr/bin/env bash
# A start on a save that exists and cannot be read, for each of the saves that hold the coins, the day's sign-in, the
# paid orders and the props, failing with EIO or EACCES on the save, on its previous generation or on both: the start
# stops with one line that names the file and the reason, the data folder is byte for byte as it was, and the start
# after the disk is well again finds what a start on the untouched folder finds.
set -u
drive=$1 shim=$2 player=$3
here=$(dirname "$player")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$*"
    exit 1
}

# Every name in the folder, and the sum of every file, read as root reads them.
state() {
    (cd "$1" && find . -printf '%p %y %s %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

"$drive" --data-dir "$work/player" "$player" >"$work/player.log" 2>&1 || fail "the player was not made: $(tail -5 "$work/player.log")"
cp -a "$work/player" "$work/untouched"
"$drive" --data-dir "$work/untouched" "$here/start.txt" >"$work/found" 2>"$work/untouched.log" ||
    fail "a start on the untouched player failed: $(tail -5 "$work/untouched.log")"

cases=0
for file in UserDefaults.json DailyLand.dat IDFA_1.dat SkillPropInfo.dat; do
    [[ -f $work/player/$file && -f $work/player/$file.prev ]] || fail "the player has no $file with its previous generation"
    for error in EIO EACCES; do
        reason=$([[ $error == EIO ]] && echo "Input/output error" || echo "Permission denied")
        for names in "$file" "$file.prev" "$file,$file.prev"; do
            folder=$work/case
            rm -rf "$folder"
            cp -a "$work/player" "$folder"
            state "$folder" >"$work/before"
            output=$(TIDELORN_UNREADABLE=$names TIDELORN_UNREADABLE_ERROR=$error LD_PRELOAD=$shim \
                "$drive" --data-dir "$folder" "$here/start.txt" 2>&1) && fail "$names ($error): the start played on"
            [[ $output == *"cannot read the save $folder/$file"*": $reason"* ]] ||
                fail "$names ($error): no line that names the file and the reason: $output"
            [[ $output != *"coins"* ]] || fail "$names ($error): the game was started: $output"
            state "$folder" | diff "$work/before" - >/dev/null || fail "$names ($error): the data folder changed"
            "$drive" --data-dir "$folder" "$here/start.txt" >"$work/again" 2>"$work/again.log" ||
                fail "$names ($error): the start after the disk was well failed: $(tail -5 "$work/again.log")"
            diff "$work/found" "$work/again" >/dev/null ||
                fail "$names ($error): the start after found $(cat "$work/again"), not $(cat "$work/found")"
            cases=$((cases + 1))
        done
    done
done
echo "$cases unreadable starts refused, each folder unchanged"
