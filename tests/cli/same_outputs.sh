#!/usr/bin/env bash
# Runs every tip-batch command, each on a fresh copy of the demo data set, and compares
# what it did with the record in same_outputs.sha256: its exit code, the digests of its
# standard output and standard error, and of every file it wrote or changed (in the data
# directory, the program directory and the directory it ran in). A restructuring of the
# program keeps this record; a change of behaviour shows here first, file by file, and
# is recorded again on purpose with `record`.
#
#   same_outputs.sh TIP_BATCH DEMO MONITORING WORK RECORD [check|record]
#
# The record is of what the program did when it was written, not of what is right: the
# tests of each command say what is right. Every path given to tip-batch is relative, so
# that the messages read the same wherever the work directory is; a message that names a
# file by its whole path has the work directory replaced by WORK.
set -euo pipefail
tip_batch=$(realpath "$1")
demo=$(realpath "$2")
monitoring=$(realpath "$3")
work=$4
record=$5
mode=${6:-check}

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
manifest="$work/manifest"
: >"$manifest"

export LC_ALL=C

# Each file under a directory with its digest, a line each, in the order of the names.
# The history of saves holds who saved and on which machine, so only its being there
# is recorded.
digests() {
    (cd "$1" && find . -type f -printf '%P\0' | xargs -0 -r sha256sum |
        awk '{ digest = $1; sub(/^[0-9a-f]+  /, "");
               if ($0 ~ /(^|\/)tiphist\./) digest = "kept";
               print $0 "\t" digest }' | sort)
}

# A case's directories: data (a fresh copy of the demo), program and run (the current
# directory of the command).
fresh_case() {
    local dir="$work/$1"
    mkdir -p "$dir/data" "$dir/program/data" "$dir/run"
    cp -r "$demo/." "$dir/data/"
    cp "$monitoring"/*.mon "$dir/program/data/"
}

# Records the files of a case that are new or differ from the fresh copy.
record_files() {
    local name=$1 dir="$work/$1"
    digests "$dir" >"$dir.after"
    comm -13 "$dir.before" "$dir.after" | while IFS=$'\t' read -r file digest; do
        printf '%s\tfile %s\t%s\n' "$name" "$file" "$digest"
    done >>"$manifest"
    comm -23 <(cut -f1 "$dir.before") <(cut -f1 "$dir.after") |
        while read -r file; do printf '%s\tremoved %s\n' "$name" "$file"; done >>"$manifest"
}

# run NAME [ARGUMENTS...]: one command on a fresh case, the arguments after the common
# options (data directory, program directory and a fixed date for the date stamps).
run() {
    local name=$1
    shift
    [ -d "$work/$name" ] || fresh_case "$name"
    local dir="$work/$name" code=0
    [ -f "$dir.before" ] || digests "$dir" >"$dir.before"
    (cd "$dir/run" && "$tip_batch" --data ../data --program-dir ../program \
        --now 2026-12-15T14:07 "$@" >../stdout 2>../stderr) || code=$?
    printf '%s\texit %s\n' "$name" "$code" >>"$manifest"
    for stream in stdout stderr; do
        printf '%s\t%s\t%s\n' "$name" "$stream" \
            "$(sed "s|$work/|WORK/|g" "$dir/$stream" | sha256sum | cut -c1-64)" >>"$manifest"
    done
    rm "$dir/stdout" "$dir/stderr"
    record_files "$name"
}

# prepare NAME: a fresh case whose data or files the next lines change before it runs;
# what they change is not recorded as the command's doing.
prepare() { fresh_case "$1"; }

run help --help
for command in info pack sort shift-funding shift-years listing tables construction-table planref ra \
    threshold letting web transmittal compare monitoring export-csv site dot-check find integrity \
    render-pcl diff; do
    run "help-$command" "$command" --help
done
run info info
for command in pack sort planref ra letting web transmittal compare monitoring integrity; do
    run "$command" "$command"
done
for direction in left right; do
    run "shift-funding-$direction" shift-funding "$direction"
    run "shift-years-$direction" shift-years "$direction"
done
run listing listing
run listing-pages listing --pages "2, 4"
run listing-start listing --start 3
run listing-pdf listing --pdf listing.pdf
for choice in 1 2 3 4 5 6 7 8 9 document; do
    run "tables-$choice" tables "$choice"
done
run tables-pdf tables 1 6 --pdf tables.pdf
run construction-table construction-table
run threshold threshold 5.0
run threshold-refused threshold five
prepare export-csv
mkdir "$work/export-csv/run/sheets"
run export-csv export-csv sheets
run site site public
run find-municipality find --municipality "Port Avery (C)"
run find-fund-source find --all-funds --fund-source HBP --print
run find-listing find --division Caddow --listing
run find-nothing find
prepare dot-check
printf '%s\r\n' "512992,Reconstruct NY 147,CO,STPF,,0,14.48,2028,,KESL" \
    "586356,Pavement preservation,CO,STPF,,0,1.256,2028,,KESL" >"$work/dot-check/run/dot.csv"
run dot-check dot-check dot.csv
prepare render-pcl
(cd "$work/render-pcl/run" && "$tip_batch" --data ../data --program-dir ../program \
    --now 2026-12-15T14:07 tables 2 >/dev/null 2>&1)
run render-pcl render-pcl tip.out pages.pdf
# prepare_diff NAME: a case whose earlier copy (../earlier) is the demo with its funding
# shifted right.
prepare_diff() {
    prepare "$1"
    cp -r "$demo" "$work/$1/earlier"
    "$tip_batch" --data "$work/$1/earlier" --program-dir "$work/$1/program" shift-funding right \
        >/dev/null 2>&1
    rm "$work/$1/earlier/tipdata.lck"
}
prepare_diff diff
for format in text csv html; do
    run diff diff ../earlier --format "$format" --output "report.$format"
done
run diff diff ../earlier
prepare_diff diff-print
run diff-print diff ../earlier --print
prepare_diff diff-pdf
run diff-pdf diff ../earlier --print --pdf packet.pdf
run diff-unknown-version diff --version "2027-2030 TIP as adopted"
run diff-unknown-revision diff --revision 1
for command in history versions version-mark version-export; do
    run "help-$command" "$command" --help
done
# The history's own lines name the user, the host and the time, which differ from one
# machine to the next: the runs below keep to what does not.
run history-none history
run history-none-csv history --format csv
run history-refused history --since 2026-12-32
run history-refused history --format html
run versions-none versions
run version-export-none version-export --revision 1 first
prepare version
(cd "$work/version/run" && "$tip_batch" --data ../data --program-dir ../program \
    --now 2026-12-15T14:07 pack >/dev/null 2>&1)
run version version-mark "2027-2030 TIP as adopted"
run version version-mark "2027-2030 TIP as adopted"
run version version-mark ""
run version version-export "2027-2030 TIP as adopted" adopted
run version version-export --revision 1 adopted
run version version-export "2026 draft" draft
run version version-export --revision 99 later
prepare read-only
printf ' 0 \r\n' >"$work/read-only/data/write.def"
run read-only pack
run read-only integrity
run unknown-command colour
prepare no-data
rm -r "$work/no-data/data"
run no-data info

case $mode in
record)
    cp "$manifest" "$record"
    echo "recorded $(wc -l <"$record") lines into $record"
    ;;
check)
    if ! diff -u "$record" "$manifest"; then
        echo "FAIL: tip-batch did otherwise than recorded (lines - recorded, + now); the cases are in $work"
        exit 1
    fi
    echo "every tip-batch command did as recorded ($(wc -l <"$manifest") lines)"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 64
    ;;
esac
