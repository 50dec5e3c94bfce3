#!/usr/bin/env bash
# tip-batch under a limit on its memory (ulimit -v), from just enough to start to enough
# for the command, in steps: each run does its work, or stops with exit code 4 and its
# message, never aborts; the files it writes are whole or as they were, nothing is left
# beside them, the data set is saved whole or not at all, and the lock is released.
#
#   low_memory.sh TIP_BATCH DATA_SET WORK SANITIZED
#
# Skipped (exit code 77) when SANITIZED is ON: the sanitizers reserve terabytes of
# address space as the program starts, so no limit on it leaves them room to run.
set -uo pipefail
tip_batch=$(realpath "$1")
source_data=$2
work=$3
sanitized=$4

if [ "$sanitized" = ON ] || [ "$sanitized" = 1 ]; then
    echo "skipped: the sanitizers' address space cannot be limited"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/data" "$work/program" "$work/out"
cp -r "$source_data/." "$work/data/"
printf ' 1 \r\n' >"$work/data/write.def"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

fingerprint() { (cd "$1" && find . -maxdepth 1 -type f ! -name tipdata.lck -exec md5sum {} + | sort | md5sum); }
left_over() { find "$1" -maxdepth 1 \( -name '*.tmp-??????' -o -name '*.old-??????' -o -name tipsave.jnl \) | head -n 1; }
limited() { (ulimit -v "$1" && shift && "$tip_batch" --program-dir "$work/program" "$@"); }

# The smallest limit (in KB) at which the program starts at all.
base=0
for ((kb = 4096; kb <= 65536; kb += 1024)); do
    if limited "$kb" --help >/dev/null 2>&1; then
        base=$kb
        break
    fi
done
[ "$base" != 0 ] || { echo "FAIL: tip-batch does not start under 64 MB"; exit 1; }

# A print file of several thousand pages: the demo listing over and over.
(cd "$work/out" && "$tip_batch" --program-dir "$work/program" --data "$work/data" --now 2026-12-15T14:07 listing >/dev/null) ||
    { echo "FAIL: the demo listing could not be printed"; exit 1; }
for ((i = 0; i < 30; i++)); do cat "$work/out/tip.out"; done >"$work/print.pcl"

at=(--data "$work/data" --now 2026-12-15T14:07)
commands=(
    "shift-funding right"
    "listing"
    "listing --pdf listing.pdf"
    "export-csv $work/out"
    "render-pcl $work/print.pcl rendered.pdf"
)
for command in "${commands[@]}"; do
    stopped=0
    done_=0
    for ((kb = base; kb <= base + 49152; kb += 4096)); do
        before=$(fingerprint "$work/data")
        outputs=$(fingerprint "$work/out")
        # shellcheck disable=SC2086
        (cd "$work/out" && limited "$kb" "${at[@]}" $command) >"$work/run.out" 2>"$work/run.err"
        code=$?
        case $code in
            0) done_=$((done_ + 1)) ;;
            4)
                stopped=$((stopped + 1))
                grep -q "tip-batch ran out of memory and stopped before the command was done." "$work/run.err" ||
                    fail "$command at $kb KB: exit code 4 without the message: $(cat "$work/run.err")"
                [ "$(fingerprint "$work/data")" = "$before" ] || fail "$command at $kb KB: stopped, but the data set changed"
                # A file written whole by an earlier run is the same bytes again.
                [ "$(fingerprint "$work/out")" = "$outputs" ] || [ "$done_" = 0 ] ||
                    fail "$command at $kb KB: stopped, but a file it writes changed"
                ;;
            *) fail "$command at $kb KB: exit code $code: $(head -c 300 "$work/run.err")" ;;
        esac
        [ ! -s "$work/data/tipdata.lck" ] || fail "$command at $kb KB: the lock was not released"
        for place in "$work/data" "$work/out"; do
            rest=$(left_over "$place")
            [ -z "$rest" ] || fail "$command at $kb KB: left $rest"
        done
    done
    [ "$stopped" -gt 0 ] || fail "$command: no limit ran it out of memory"
    [ "$done_" -gt 0 ] || fail "$command: no limit let it finish"
    echo "$command: from $base KB in steps of 4 MB, stopped $stopped times with its message, done $done_ times"
done
"$tip_batch" --program-dir "$work/program" --data "$work/data" info >/dev/null ||
    fail "the data set no longer loads"

[ "$failures" = 0 ]
