#!/usr/bin/env python3
"""Runs tip-batch's history commands as a user would: two saves on a copy of a data
set, their history read back as text and as CSV, a version marked, written out and
loaded again, and every refusal with its exit code.

    history_commands.py TIP_BATCH FIXTURE_DIR WORK_DIR
"""
import csv
import io
import os
import pwd
import re
import shutil
import socket
import subprocess
import sys
from pathlib import Path

TIP_BATCH = str(Path(sys.argv[1]).resolve())
FIXTURE, WORK = Path(sys.argv[2]).resolve(), Path(sys.argv[3]).resolve()
DATA, PROGRAM = WORK / "data", WORK / "program"
# Who saves, as the history names them: the login name and the machine's name.
USER = pwd.getpwuid(os.geteuid()).pw_name
HOST = socket.gethostname()
failures = []


def run(*arguments, now="2026-12-15T14:07", data=DATA):
    """tip-batch with the arguments, in WORK; its exit code, stdout and stderr."""
    done = subprocess.run([TIP_BATCH, "--data", str(data), "--program-dir", str(PROGRAM),
                           "--now", now, *arguments], cwd=WORK, capture_output=True)
    return done.returncode, done.stdout.decode("cp1252"), done.stderr.decode("cp1252")


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


def expect(arguments, code, stream_text=None, now="2026-12-15T14:07", data=DATA):
    """Runs and checks the exit code and, when given, a text its output holds."""
    got, out, err = run(*arguments, now=now, data=data)
    check(f"tip-batch {' '.join(arguments)}: exit code", got, code)
    if stream_text is not None and stream_text not in out + err:
        failures.append(f"tip-batch {' '.join(arguments)}: no {stream_text!r} in\n{out}{err}")
    return out


def csv_rows(text):
    check("CSV line ends", "\n" in text.replace("\r\n", ""), False)
    return list(csv.reader(io.StringIO(text, newline="")))


def files_of(directory):
    """The data set's files: all but the history's own and the lock."""
    return {p.name: p.read_bytes() for p in directory.iterdir()
            if p.is_file() and not p.name.startswith("tiphist.") and p.name != "tipdata.lck"}


shutil.rmtree(WORK, ignore_errors=True)
shutil.copytree(FIXTURE, DATA)
PROGRAM.mkdir(parents=True)

# A data set that was never saved has no history, and says so.
check("history before any save", run("history")[:2],
      (0, "The data set has no history yet: its next save starts it.\n"))
code, out, err = run("history", "--format", "csv")
check("history --format csv before any save", (code, csv_rows(out)),
      (0, [["Revision", "When", "User", "Host", "Program", "Command", "Kind",
            "Projects Changed"]]))
check("versions before any save", run("versions")[:2], (0, "No version has been marked.\n"))

# Two saves on two days. The first save records the data set as it stood first; every
# project has funding, so each shift changes all four.
expect(["shift-funding", "right"], 0)
expect(["shift-funding", "left"], 0, now="2026-12-16T09:30")
revisions = [
    ["1", "2026-12-15 14:07", USER, HOST, "tip-batch", "shift-funding right", "first", "4"],
    ["2", "2026-12-15 14:07", USER, HOST, "tip-batch", "shift-funding right", "save", "4"],
    ["3", "2026-12-16 09:30", USER, HOST, "tip-batch", "shift-funding left", "save", "4"],
]
code, out, _ = run("history", "--format", "csv")
check("history as CSV", (code, csv_rows(out)[1:]), (0, revisions))
code, out, _ = run("history")
lines = out.splitlines()
check("history as text: the heading", re.split(r"  +", lines[0].strip()),
      ["Revision", "When", "User", "Host", "Program", "Command", "Kind", "Projects Changed"])
check("history as text: the revisions", [re.split(r"  +", line.strip()) for line in lines[1:]],
      revisions)
code, out, _ = run("history", "--since", "2026-12-16", "--format", "csv")
check("history --since", csv_rows(out)[1:], revisions[2:])
check("history --since a later day", run("history", "--since", "2026-12-17")[:2],
      (0, "No revision was recorded on or after 2026-12-17.\n"))

# What the shifts did to N1: its rows "STP, 1.5 C committed, .25 P 2027-28" and
# "LOCAL, .375 C committed" moved one year column right (the committed column left
# at 0 without a phase, which moves no money and is no change to tell).
added = {"added in north.dat"}
right = {"funding STP C Committed: 1.500 -> none", "funding STP C 2027-28: none -> 1.500",
         "funding STP P 2027-28: 0.250 -> none", "funding STP P 2028-29: none -> 0.250",
         "funding LOCAL C Committed: 0.375 -> none", "funding LOCAL C 2027-28: none -> 0.375"}
code, out, _ = run("history", "N1", "--format", "csv")
rows = csv_rows(out)
check("history N1 as CSV: the heading", rows[0],
      ["Revision", "When", "User", "Host", "Program", "Command", "Kind", "TIP Number", "Change"])
by_revision = {}
for row in rows[1:]:
    check("history N1 as CSV: who, where and the project", (row[2], row[3], row[7]),
          (USER, HOST, "N1"))
    by_revision.setdefault(row[0], set()).add(row[8])
# The shift back moves every cell back (the Post column takes a 0 without a phase).
left = {re.sub(r"(\S+) -> (\S+)$", r"\2 -> \1", line) for line in right}
check("history N1 as CSV: every revision", [by_revision.get(r) for r in ("1", "2", "3")],
      [added, right, left])
code, out, _ = run("history", "N1")
blocks = out.split("\n\n")
check("history N1 as text: the title", blocks[0], "History of project N1")
check("history N1 as text: revision 1", blocks[1].splitlines(),
      [f"Revision 1  2026-12-15 14:07  {USER} on {HOST}  tip-batch shift-funding right  (first)",
       "  added in north.dat"])
check("history N1 as text: revision 2's changes",
      {line.strip() for line in blocks[2].splitlines()[1:]}, right)

# A version of the saved state; its name is kept without the blanks around it.
check("version-mark", run("version-mark", " adopted 2026 ", now="2026-12-16T10:00")[:2],
      (0, "Marked revision 3 as version 'adopted 2026'.\n"))
code, out, _ = run("versions")
check("versions", [re.split(r"  +", line.strip()) for line in out.splitlines()],
      [["Name", "Revision", "When", "User"], ["adopted 2026", "3", "2026-12-16 10:00", USER]])

# Written out, the version is the data set as it stands: the same files byte for byte,
# loaded and compared without a difference. Revision 1 is the data set as it was.
expect(["version-export", "adopted 2026", "adopted"], 0,
       "Wrote revision 3 (version 'adopted 2026') into adopted as a data directory.")
check("the version's files", files_of(WORK / "adopted") == files_of(DATA), True)
expect(["info"], 0, "Projects: 4", data=WORK / "adopted")
expect(["diff", "adopted"], 0, "0 changed")
expect(["version-export", "--revision", "1", "first"], 0)
check("revision 1's files", files_of(WORK / "first") == files_of(FIXTURE), True)
expect(["diff", "first"], 3)

# Refusals.
expect(["version-mark", "adopted 2026"], 1, "A version named 'adopted 2026' exists already")
expect(["version-mark", " "], 1, "A version needs a name.")
expect(["version-export", "draft", "draft"], 1, "There is no version named 'draft'")
expect(["version-export", "adopted 2026", "first"], 1, "is not empty")
expect(["version-export", "--revision", "4", "later"], 1, "no revision 4")
for bad in ["0", "-1", "three", ""]:
    expect(["version-export", "--revision", bad, "later"], 1, "--revision must be")
check("nothing written for a refusal", (WORK / "later").exists() or (WORK / "draft").exists(),
      False)
expect(["version-export", "adopted 2026", "--revision", "1", "both"], 64)
expect(["version-export", "alone"], 64)
for day in ["2026-02-29", "2026-12-1", "16.12.2026", ""]:
    expect(["history", "--since", day], 1, "--since must be a day of the calendar")
expect(["history", "--format", "html"], 1, "--format must be text or csv")
expect(["history", "N99"], 1, "There is no project N99")
expect(["versions"], 2, "is not an existing directory", data=WORK / "nowhere")
(DATA / "write.def").write_bytes(b" 0 \r\n")
expect(["version-mark", "read-only"], 1, "read-only mode")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("the history commands did as expected")
