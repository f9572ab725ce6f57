#!/usr/bin/env bash
# The game as a player installs it: into a temporary prefix, which then moves elsewhere, so that the game can only
# find its content relative to itself. The menu entry validates and names an icon that is there, the services start
# from the prefix, and the installed game plays in a real window (window.sh). Runs under Xvfb.
# Arguments: cmake, the build folder, the driver, and options for the game.
set -eu
cmake=$1 build=$2 driver=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "$1"
    exit 1
}

"$cmake" --install "$build" --prefix "$folder/installed" >"$folder/install.log" || fail "$(cat "$folder/install.log")"
mv "$folder/installed" "$folder/moved"
prefix=$folder/moved
for file in bin/tidelorn bin/tidelorn-services share/tidelorn/orcavale/sheets.index \
    share/icons/hicolor/256x256/apps/tidelorn.png share/icons/hicolor/48x48/apps/tidelorn.png; do
    [[ -s $prefix/$file ]] || fail "$file was not installed"
done
[[ ! -e $prefix/share/tidelorn/orcavale/desktop ]] || fail "the menu's icons went into the game's content"

entry=$prefix/share/applications/tidelorn.desktop
desktop-file-validate "$entry" || fail "the menu entry does not validate"
grep -qx "Exec=$folder/installed/bin/tidelorn" "$entry" || fail "the menu entry starts $(grep ^Exec= "$entry")"
grep -qx "Icon=tidelorn" "$entry" || fail "the menu entry names another icon"

"$prefix/bin/tidelorn-services" --data-dir "$folder/services" --tcp-port 0 --http-port 0 >"$folder/services.log" &
services=$!
for _ in {1..1200}; do
    grep -qs "Play with" "$folder/services.log" && break
    sleep 0.1
done
kill $services
grep -qs "Play with" "$folder/services.log" || fail "the installed services did not start"

"$here/window.sh" "$prefix/bin/tidelorn" "$driver" "$@"
