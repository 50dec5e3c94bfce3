#!/usr/bin/env bash
# The listing printed through a real CUPS scheduler: a private cupsd with its own
# configuration and socket, a raw queue whose device is a stand-in network printer on
# the loopback address, and tip-batch sending the demo data set's listing to it. The
# printer must receive fonts.dnl and then exactly the bytes the print file gets; an
# unknown printer and a queue that refuses jobs must fail with their messages. A
# second queue, with a driver whose printer takes PDF and not PCL, must receive the
# listing's pages as a PDF document.
#   cups_raw_queue.sh TIP_BATCH SOCKET_PRINTER DEMO_DIR WORK_DIR
set -euo pipefail
tip_batch=$1 socket_printer=$2 demo=$3 work=$4
cupsd=/usr/sbin/cupsd
# The administration commands live in sbin, which a plain user's PATH may lack.
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
cupsreject=$(command -v cupsreject || echo /usr/sbin/cupsreject)

if [ ! -x "$cupsd" ] || [ ! -x "$lpadmin" ] || [ ! -x "$cupsreject" ]; then
    echo "skipped: the CUPS scheduler is not installed (scripts/setup installs it)"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: running a private CUPS scheduler needs root"
    exit 77
fi

fail() {
    echo "FAILED: $*"
    [ -f "$run/log/error_log" ] && tail -20 "$run/log/error_log"
    exit 1
}

# The scheduler's files live in a short path of their own (a socket path is limited),
# readable by the lp user that runs the backend.
run=$(mktemp -d /tmp/tip-cups.XXXXXX)
chmod 755 "$run"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$run"
}
trap cleanup EXIT
mkdir -p "$run"/{conf,spool,state,cache,tmp,log}
chmod 1777 "$run/tmp"

cat >"$run/conf/cupsd.conf" <<CONF
Listen $run/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$run/conf/cups-files.conf" <<CONF
ServerRoot $run/conf
RequestRoot $run/spool
StateDir $run/state
CacheDir $run/cache
TempDir $run/tmp
ErrorLog $run/log/error_log
AccessLog $run/log/access_log
PageLog $run/log/page_log
CONF

"$cupsd" -f -c "$run/conf/cupsd.conf" -s "$run/conf/cups-files.conf" >"$run/log/cupsd.out" 2>&1 &
pids+=($!)
"$socket_printer" "$run/printed.prn" "$run/port" &
pids+=($!)
"$socket_printer" "$run/pdf-printed.prn" "$run/pdf-port" &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$run/cups.sock" ] && [ -f "$run/port" ] && [ -f "$run/pdf-port" ] && break
    sleep 0.1
done
[ -S "$run/cups.sock" ] || fail "the scheduler did not start: $(cat "$run/log/cupsd.out")"
[ -f "$run/port" ] && [ -f "$run/pdf-port" ] || fail "the stand-in printers did not start"

export CUPS_SERVER="$run/cups.sock"
"$lpadmin" -p tiplaser -E -v "socket://127.0.0.1:$(cat "$run/port")" -m raw 2>"$run/log/lpadmin.err" ||
    fail "lpadmin: $(cat "$run/log/lpadmin.err")"
# A driver whose printer takes only PDF: the spooler's own pdftopdf passes the pages on
# to the device, and the queue's document formats are what converts to PDF, not PCL.
cat >"$run/pdf-only.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFONLY.PPD"
*Manufacturer: "Stand-in"
*Product: "(PDF Printer)"
*ModelName: "PDF Printer"
*ShortNickName: "PDF Printer"
*NickName: "PDF Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
PPD
"$lpadmin" -p tippdf -E -v "socket://127.0.0.1:$(cat "$run/pdf-port")" -P "$run/pdf-only.ppd" \
    2>"$run/log/lpadmin.err" || fail "lpadmin: $(cat "$run/log/lpadmin.err")"

rm -rf "$work"
mkdir -p "$work/print"
cp -r "$demo" "$work/data"
printf '\033)s64W\000\001font data\r\n' >"$work/data/fonts.dnl"
cd "$work/print"
batch=("$tip_batch" --data "$work/data" --now 2026-12-15T09:30)

said=$("${batch[@]}" listing --printer tiplaser) || fail "listing --printer exited with $?"
[ "$said" = "Formatted 50 pages and sent them to the printer 'tiplaser'." ] || fail "said: $said"
"${batch[@]}" listing >/dev/null || fail "listing into tip.out"
cat "$work/data/fonts.dnl" tip.out >"$work/expected.prn"

expected_size=$(stat -c %s "$work/expected.prn")
for _ in $(seq 300); do
    [ -f "$run/printed.prn" ] && [ "$(stat -c %s "$run/printed.prn")" -ge "$expected_size" ] && break
    sleep 0.1
done
[ -f "$run/printed.prn" ] || fail "the printer received nothing"
cmp "$work/expected.prn" "$run/printed.prn" || fail "the printer received other bytes than fonts.dnl and tip.out"

said=$("${batch[@]}" listing --printer tippdf) || fail "listing --printer tippdf exited with $?"
[ "$said" = "Formatted 50 pages and sent them to the printer 'tippdf'." ] || fail "said: $said"
# The document is complete when its last trailer has arrived and nothing follows it.
for _ in $(seq 300); do
    [ -f "$run/pdf-printed.prn" ] && tail -c 16 "$run/pdf-printed.prn" | grep -q '%%EOF' && break
    sleep 0.1
done
[ -f "$run/pdf-printed.prn" ] || fail "the PDF printer received nothing"
[ "$(head -c 5 "$run/pdf-printed.prn")" = "%PDF-" ] || fail "the PDF printer received no PDF"
pages=$(pdfinfo "$run/pdf-printed.prn" | sed -n 's/^Pages: *//p')
[ "$pages" = 50 ] || fail "the PDF printer received $pages pages"
pdftotext "$run/pdf-printed.prn" "$work/pdf-printed.txt" || fail "pdftotext could not read the PDF"
for words in "Corvane Valley Transportation Council" "Transportation Improvement Program 2027-2032" \
    "Project Listings" "Project Description" "Reconstruct and realign NY 147 between"; do
    grep -qF "$words" "$work/pdf-printed.txt" || fail "the PDF lacks '$words'"
done

set +e
said=$("${batch[@]}" listing --printer nosuch 2>&1)
status=$?
set -e
[ $status -eq 1 ] || fail "an unknown printer exited with $status"
[ "$said" = "The printer 'nosuch' is not installed." ] || fail "said: $said"

"$cupsreject" tiplaser
set +e
said=$("${batch[@]}" listing --printer tiplaser 2>&1)
status=$?
set -e
[ $status -eq 1 ] || fail "a queue refusing jobs exited with $status"
case "$said" in
"The job could not be sent to the printer 'tiplaser': "*) ;;
*) fail "said: $said" ;;
esac
echo "the printer received $expected_size bytes: fonts.dnl and then the print file's listing;" \
    "the PDF printer received the listing's $pages pages as PDF"
