#!/usr/bin/env bash
# Saves of tip-batch under faults, on a copy of a data set:
#   kill      tip-batch shift-funding killed with SIGKILL at a random moment, ROUNDS times;
#             a read (info) must change nothing, and after the next command that holds the
#             data set for writing (integrity) every division file is shifted or none, with
#             nothing left over
#   diskfull  the same command on a file system too small for the new files: refused with
#             its message, every file as it was; then on room enough, shifted once
#   immutable  one division file that may not be replaced (chattr +i): refused with its
#             message, every file as it was, nothing left over (skipped where chattr fails)
#   concurrent two shift-funding at the same moment, ROUNDS times: the data set must be
#             shifted exactly as many times as the commands that said they saved
#
#   save_faults.sh TIP_BATCH DATA_SET WORK [ROUNDS] [kill|diskfull|immutable|concurrent|all]
set -euo pipefail
tip_batch=$1
source_data=$2
work=$3
rounds=${4:-10}
which=${5:-all}

rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A fingerprint of every division file of a data directory.
fingerprint() { (cd "$1" && cat division.lst | tr -d '\r' | sed -e 's/^[^,]*,//' -e 's/"//g' \
    -e 's/^[\\/]//' | while read -r name; do md5sum "$name"; done | md5sum | cut -c1-32); }
left_over() { find "$1" -maxdepth 1 \( -name '*.tmp-??????' -o -name '*.old-??????' -o -name tipsave.jnl \) | head -n 1; }
fresh_copy() {
    rm -rf "$1"
    mkdir -p "$1"
    cp -r "$source_data/." "$1/"
    printf ' 1 \r\n' >"$1/write.def"
}
shift_right() { "$tip_batch" --data "$1" shift-funding right; }

# The data set as it is, shifted once and shifted twice.
fresh_copy "$work/expected"
old=$(fingerprint "$work/expected")
shift_right "$work/expected" >/dev/null
once=$(fingerprint "$work/expected")
shift_right "$work/expected" >/dev/null
twice=$(fingerprint "$work/expected")
[ "$old" != "$once" ] || fail "shift-funding changed nothing: the data set has no funding to move"

if [ "$which" = kill ] || [ "$which" = all ]; then
    # How long the command takes, so that kills fall across all of it.
    fresh_copy "$work/timing"
    start=$(date +%s%N)
    shift_right "$work/timing" >/dev/null
    took_us=$((($(date +%s%N) - start) / 1000))
    shifted=0
    unshifted=0
    journals=0
    leftovers=0
    for ((i = 1; i <= rounds; i++)); do
        fresh_copy "$work/kill"
        "$tip_batch" --data "$work/kill" shift-funding right >/dev/null 2>&1 &
        pid=$!
        # The save comes last: most kills fall in the last part of the run.
        delay_us=$((took_us * 55 / 100 + (RANDOM * 32768 + RANDOM) % (took_us / 2 + 1)))
        sleep "$(printf '0.%06d' "$delay_us")"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        # Where the kill fell: inside the save's commit (a journal), before it (files left
        # beside the targets) or elsewhere.
        if [ -e "$work/kill/tipsave.jnl" ]; then
            journals=$((journals + 1))
        elif [ -n "$(left_over "$work/kill")" ]; then
            leftovers=$((leftovers + 1))
        fi
        # A program that only reads the data set reads it whole and changes nothing; the
        # next program that holds it for writing finishes what the kill left.
        before_reading=$(fingerprint "$work/kill")$(left_over "$work/kill")
        "$tip_batch" --data "$work/kill" info >/dev/null 2>"$work/kill.err" || fail "round $i: the read after the kill failed: $(cat "$work/kill.err")"
        [ "$(fingerprint "$work/kill")$(left_over "$work/kill")" = "$before_reading" ] ||
            fail "round $i: reading the data set after the kill changed it"
        mkdir -p "$work/program"
        "$tip_batch" --program-dir "$work/program" --data "$work/kill" integrity >/dev/null 2>"$work/kill.err" ||
            fail "round $i: the load for writing after the kill failed: $(cat "$work/kill.err")"
        now=$(fingerprint "$work/kill")
        if [ "$now" = "$old" ]; then
            unshifted=$((unshifted + 1))
        elif [ "$now" = "$once" ]; then
            shifted=$((shifted + 1))
        else
            fail "round $i: killed after ${delay_us} us, the data set is partly shifted"
        fi
        rest=$(left_over "$work/kill")
        [ -z "$rest" ] || fail "round $i: the load for writing left $rest"
    done
    echo "kill: $rounds rounds over ${took_us} us: $unshifted as before, $shifted shifted, none mixed;" \
        "$journals killed while committing (read whole, then completed by the next writer), $leftovers while writing (files removed by the next writer)"
fi

if [ "$which" = diskfull ] || [ "$which" = all ]; then
    fresh_copy "$work/full-source"
    need_kb=$(du -sk "$work/full-source" | cut -f1)
    divisions_kb=$(cd "$work/full-source" && du -ck ./*.dat | tail -n 1 | cut -f1)
    mkdir -p "$work/full"
    # Room for the data set and a third of its division files again: the save runs out part-way.
    if mount -t tmpfs -o size=$((need_kb + divisions_kb / 3 + 8))k tmpfs "$work/full" 2>/dev/null; then
        mounted=yes
        cp -r "$work/full-source/." "$work/full/"
        set +e
        shift_right "$work/full" >"$work/full.out" 2>"$work/full.err"
        code=$?
        set -e
    else
        # Without the right to mount, a file-size limit makes the writes fail the same way.
        mounted=no
        cp -r "$work/full-source/." "$work/full/"
        biggest=$(find "$work/full" -name '*.dat' -printf '%s\n' | sort -n | tail -n 1)
        set +e
        (ulimit -f $((biggest / 1024 / 2 + 1)) && shift_right "$work/full") >"$work/full.out" 2>"$work/full.err"
        code=$?
        set -e
    fi
    [ "$code" = 1 ] || fail "disk full: exit code $code, expected 1"
    grep -q "No division file was saved; every change is kept in memory." "$work/full.err" ||
        fail "disk full: no message: $(cat "$work/full.err")"
    [ "$(fingerprint "$work/full")" = "$old" ] || fail "disk full: the data set changed"
    rest=$(left_over "$work/full")
    [ -z "$rest" ] || fail "disk full: left $rest"
    "$tip_batch" --data "$work/full" info >/dev/null || fail "disk full: the data set no longer loads"
    cp -r "$work/full/." "$work/full-source/"
    [ "$mounted" = yes ] && umount "$work/full"
    shift_right "$work/full-source" >/dev/null || fail "disk full: the save with room failed"
    [ "$(fingerprint "$work/full-source")" = "$once" ] || fail "disk full: not shifted once after"
    echo "diskfull ($([ "$mounted" = yes ] && echo "small file system" || echo "file-size limit")): refused with its message, nothing changed, shifted once with room"
fi

if [ "$which" = immutable ] || [ "$which" = all ]; then
    fresh_copy "$work/immutable"
    # The last division file: the files before it are renamed before it fails.
    last=$(tr -d '\r' <"$work/immutable/division.lst" | tail -n 1 | sed -e 's/^[^,]*,//' -e 's/"//g' -e 's/^[\\/]//')
    if chattr +i "$work/immutable/$last" 2>/dev/null; then
        set +e
        shift_right "$work/immutable" >/dev/null 2>"$work/immutable.err"
        code=$?
        set -e
        chattr -i "$work/immutable/$last"
        [ "$code" = 1 ] || fail "immutable: exit code $code, expected 1"
        grep -q "'$work/immutable/$last' could not be written" "$work/immutable.err" ||
            fail "immutable: the message does not name $last: $(cat "$work/immutable.err")"
        [ "$(fingerprint "$work/immutable")" = "$old" ] || fail "immutable: the data set changed"
        rest=$(left_over "$work/immutable")
        [ -z "$rest" ] || fail "immutable: left $rest"
        echo "immutable: $last refused with its message, nothing changed"
    else
        echo "immutable: skipped (chattr +i is not possible here)"
    fi
fi

if [ "$which" = concurrent ] || [ "$which" = all ]; then
    refused=0
    both=0
    for ((i = 1; i <= rounds; i++)); do
        fresh_copy "$work/two"
        set +e
        shift_right "$work/two" >"$work/a.out" 2>"$work/a.err" &
        a=$!
        shift_right "$work/two" >"$work/b.out" 2>"$work/b.err" &
        b=$!
        wait "$a"
        code_a=$?
        wait "$b"
        code_b=$?
        set -e
        saved=0
        for code in $code_a $code_b; do [ "$code" = 0 ] && saved=$((saved + 1)); done
        for side in a b; do
            code=$([ $side = a ] && echo $code_a || echo $code_b)
            if [ "$code" = 1 ]; then
                grep -q "is being changed by" "$work/$side.err" || fail "round $i: refused without naming the holder: $(cat "$work/$side.err")"
            elif [ "$code" != 0 ]; then
                fail "round $i: exit code $code: $(cat "$work/$side.err")"
            fi
        done
        now=$(fingerprint "$work/two")
        case $saved in
            1) [ "$now" = "$once" ] || fail "round $i: one command saved, but the data set is not shifted once"
               refused=$((refused + 1)) ;;
            2) [ "$now" = "$twice" ] || fail "round $i: both commands saved, but an update was lost"
               both=$((both + 1)) ;;
            *) fail "round $i: neither command saved" ;;
        esac
    done
    echo "concurrent: $rounds rounds: $refused with the second writer refused, $both one after the other, no update lost"
fi

[ "$failures" = 0 ]
