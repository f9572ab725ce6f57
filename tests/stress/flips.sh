# The flips part of tools/stress, sourced by it: damage that still parses. Two players, one whose 12 yuan purchase is
# settled and one whose paid order was never answered (its record still open), get one bit of IDFA_1.dat or of
# UserDefaults.json flipped, a pay record or the score record removed, and start. After each start the VIP paid must
# be what the order service booked, every paid order credited once and nothing else, and the coins those of an
# undamaged start or of a start on the file's previous generation: a flip may cost a frame, never a purchase. The
# short form flips every 16th bit. From the environment, flips_profiles names the players (settled, open) and
# flips_files the files (IDFA_1.dat, UserDefaults.json) to damage, and flips_bytes=FROM-TO flips the bits of bytes FROM
# to TO alone (counted from 0; the removals go with the slice that holds byte 0), so that the long form can be run in
# slices.

# flip_bit FILE OFFSET BIT: turns over one bit of the file, in place.
flip_bit() {
    local byte
    byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
    # shellcheck disable=SC2059
    printf "\\x$(printf %02x $((byte ^ (1 << $3))))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# flip_start PROFILE NAME COMMAND: one start on a copy after the command; prints "NAME COINS PAID BOOKED".
flip_start() {
    local copy=$work/flips/$2 coins paid booked
    damage_start "$1" "$copy" "${3%% *}" "${3#* }" || { echo "$2 failed failed 0"; return; }
    read -r coins paid _ < <(damage_purse "$copy.log")
    booked=$(service_state "$copy/services/orders.json" | jq '[.[] | .price] | add // 0' 2>/dev/null || echo 0)
    echo "$2 $coins $paid $booked"
    rm -rf "$copy" "$copy.damaged" "$copy.unchanged"
}

test_flips() {
    local profile piece dir file name size stride offset bit failed=0 starts=0 same=0 older=0 shown=0
    local ref_coins ref_paid old_coins old_paid coins paid booked line from=0 to=-1
    stride=1
    ((short)) && stride=16
    if [[ -n ${flips_bytes:-} ]]; then
        [[ $flips_bytes =~ ^([0-9]+)-([0-9]+)$ ]] || { say "  FAILED: flips_bytes=$flips_bytes is not FROM-TO"; return 1; }
        from=${BASH_REMATCH[1]} to=${BASH_REMATCH[2]}
    fi
    command -v jq >/dev/null || { say "  FAILED: jq is missing"; return 1; }
    say "flips: one bit of IDFA_1.dat or UserDefaults.json turned over, a pay record or the score record removed, then a start"
    mkdir -p "$work/flips"
    for profile in ${flips_profiles:-settled open}; do
        dir=$work/flips/$profile
        piece=$here/claims/purchase-ok.inc
        [[ $profile == open ]] && piece=$here/open-order.inc
        rm -rf "$dir" && mkdir -p "$dir"
        "$optimised" --data-dir "$dir" --clock "$claims_clock" "$piece" >"$dir.log" 2>&1 ||
            { say "  FAILED to make the $profile player: $(tail -n 1 "$dir.log")"; failed=1; continue; }
        [[ $profile == settled ]] || open_order_left "$dir" ||
            { say "  FAILED: the open player's order was settled in its own life"; failed=1; continue; }
        damage_start "$dir" "$dir.reference" ||
            { say "  FAILED: the $profile player does not start: $(tail -n 1 "$dir.reference.log")"; failed=1; continue; }
        read -r ref_coins ref_paid < <(damage_purse "$dir.reference.log")
        for file in ${flips_files:-IDFA_1.dat UserDefaults.json}; do
            old_coins=$ref_coins old_paid=$ref_paid
            if [[ -f $dir/$file.prev ]] && damage_start "$dir" "$dir.$file.prev" "$file" "cp $file.prev $file"; then
                [[ -f $dir.$file.prev.log ]] && read -r old_coins old_paid < <(damage_purse "$dir.$file.prev.log")
            fi
            size=$(stat -c %s "$dir/$file")
            # Each case, at most $jobs at a time; the results are read once all are done.
            {
                for ((offset = from; offset < size && (to < 0 || offset <= to); ++offset)); do
                    for ((bit = 0; bit < 8; ++bit)); do
                        (((offset * 8 + bit) % stride == 0)) && echo "$file-$offset-$bit|$file flip_bit $file $offset $bit"
                    done
                done
                if ((from > 0)); then
                    :
                elif [[ $file == IDFA_1.dat ]]; then
                    local records i
                    records=$(jq '.m_vecPayRecord | length' "$dir/$file")
                    for ((i = 0; i < records; ++i)); do
                        echo "$file-record-$i|$file jq -c 'del(.m_vecPayRecord[$i])' $file >$file.new && mv $file.new $file"
                    done
                else
                    echo "$file-score|$file jq -c 'del(.__DATA_SIGN_USERSCORESTATUS__)' $file >$file.new && mv $file.new $file"
                fi
            } >"$dir.$file.cases"
            while IFS='|' read -r name line; do
                flip_start "$dir" "$profile-$name" "$line" >>"$dir.$file.results" &
                while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
            done <"$dir.$file.cases"
            wait
            local here_starts=0 more=0 less=0 purse=0
            while read -r name coins paid booked; do
                ((++starts, ++here_starts))
                if [[ $paid == "$booked" && $coins == "$ref_coins" ]]; then
                    ((++same))
                elif [[ $paid == "$booked" && $coins == "$old_coins" ]]; then
                    ((++older))
                else
                    ((++failed))
                    if [[ $paid =~ ^[0-9]+$ && $paid -gt $booked ]]; then
                        ((++more))
                    elif [[ ! $paid =~ ^[0-9]+$ || $paid -lt $booked ]]; then
                        ((++less))
                    else
                        ((++purse))
                    fi
                    ((++shown <= 20)) && say "  $name: coins $coins and VIP paid $paid, the service booked $booked yuan;" \
                        "undamaged $ref_coins, a frame older $old_coins"
                fi
            done <"$dir.$file.results"
            say "  $file of the $profile player: $here_starts starts, $((more + less + purse)) at fault: $more credited" \
                "beyond what was paid, $less with a paid order lost, $purse with other coins"
        done
    done
    say "  $starts starts: $same with every coin and yuan, $older a frame older, $failed at fault"
    ((failed == 0))
}
