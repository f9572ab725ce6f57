# The claim-files part of tools/stress (docs/stress.md), sourced by it after storage.sh: one file of a claim damaged
# once the claim is made. Each piece of tests/stress/claims/ (and the dig) is played whole; then one of the files that
# it renamed between its prints, or that file's previous generation, is cut in half, has one bit turned over, or is
# replaced by a folder; the start after it (settle-kept.inc) must leave the claim whole or not done, never split: no
# sign-in's stamp without its coins, no day signed twice, no gift's coins without its props.

# claim_files_damage FILE HOW: damages FILE in the data folder, which is the working folder.
claim_files_damage() {
    local file=$1 size
    [[ -f $file ]] || return 0
    size=$(stat -c %s "$file")
    case $2 in
        cut) truncate -s $((size / 2)) "$file" ;;
        flip)
            # The lowest bit of the byte in the middle of the file.
            local at=$((size / 2)) byte
            byte=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
            printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
            ;;
        folder) rm -f "$file" && mkdir "$file" && echo kept >"$file/inside" ;;
    esac
}

# The pieces: the short form three, the long one every claim of tests/stress/claims/ and the dig.
claim_files_pieces() {
    if ((short)); then
        printf '%s\n' vip-gift sign-in gift-card
    else
        local piece
        for piece in "$here"/claims/*.inc; do
            piece=$(basename "$piece" .inc)
            [[ $piece == settle || $piece == damaged-start || $piece == purchase-* ]] && continue
            echo "$piece"
        done
        echo "$here/powercut/dig.inc"
    fi
}

# Every file of every claim, each damage, after the claim; the short form the files that the piece names.
sweep_claim_files() {
    local piece name file target how
    while read -r piece; do
        name=$(basename "$piece" .inc)
        for file in $(storage_claim_files "$piece"); do
            if ((short)); then
                grep -q "^# claim $file\( \|$\)" "$(claim_files_piece "$piece")" || continue
            fi
            for target in "$file" "$file.prev"; do
                for how in cut flip folder; do
                    echo "claim-file-$how $name-inside-$target-$how|storage_claim $name-inside-$target-$how $piece inside 0 claim_places=still 'claim_between=claim_files_damage $target $how' claim_settle=$here/settle-kept.inc"
                done
            done
        done
    done < <(claim_files_pieces)
}

# The piece's file: a name of tests/stress/claims/, or a path.
claim_files_piece() {
    [[ $1 == */* ]] && echo "$1" || echo "$here/claims/$1.inc"
}

test_claim_files() {
    say "claim-files: one file of a claim cut, with a bit turned over or replaced by a folder, once the claim is made"
    command -v jq >/dev/null || { say "  FAILED: jq is missing"; return 1; }
    mkdir -p "$storage_dir/cases"
    sweep_claim_files | storage_run
}
