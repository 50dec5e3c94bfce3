#!/usr/bin/env python3
"""Runs tip-batch export-csv on a data directory and reads both files back with
Python's csv module, as a spreadsheet or an analyst's script would; every row must
hold exactly the fields of the division files, which this script parses itself.

    spreadsheet_read_back.py TIP_BATCH DATA_DIR WORK_DIR
"""
import csv
import re
import shutil
import subprocess
import sys
from pathlib import Path

PLAIN_NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def as_exported(value):
    """The value as the export writes it: a spreadsheet would take it for a formula
    unless it carries a single quote in front."""
    if value[:1] in ("=", "@", "\t", "\r") or (
            value[:1] in ("+", "-") and not PLAIN_NUMBER.fullmatch(value)):
        return "'" + value
    return value


def find_file(directory, name):
    name = name.lstrip("\\/").replace("\\", "/")
    for entry in directory.iterdir():
        if entry.name.lower() == name.lower():
            return entry
    raise SystemExit(f"{name} is not in {directory}")


def division_rows(data):
    """The expected rows of projects.csv and funding.csv, from the division files."""
    years = [line.strip() for line in
             (data / "years.prg").read_bytes().decode("cp1252").splitlines()[:7]]
    projects, funding = [], []
    for entry in (data / "division.lst").read_text().splitlines():
        if not entry.strip():
            continue
        name = entry.split(",", 1)[1].strip().strip('"')
        lines = find_file(data, name).read_bytes().decode("cp1252").split("\r\n")
        division = lines[0].split(None, 3)[3].strip()
        i = 1
        while i < len(lines) and lines[i].strip() == "" and i + 1 < len(lines):
            fields = [f.strip() for f in lines[i + 1].split(",")]
            fields += [""] * (17 - len(fields))
            i += 2
            description = []
            while lines[i] != "DesEnd":
                description.append(lines[i])
                i += 1
            i += 1
            key = [division, fields[0], fields[1]]
            projects.append(key + fields[2:17] + ["\r\n".join(description)])
            while lines[i] != "End":
                items = lines[i].split(",")
                for c in range(7):
                    amount = items[2 + 2 * c].strip()
                    if amount == "" or float(amount) == 0:
                        continue
                    funding.append(key + [items[1].strip(), items[3 + 2 * c].strip(),
                                          years[c], amount])
                i += 1
            i += 1
    return projects, funding


def mark_first_division(data):
    """Gives the copy what the demo lacks: letters of the code page beyond ASCII in a
    division's name and in a description line that also holds double quotes and
    starts as a formula would."""
    name = (data / "division.lst").read_text().splitlines()[0].split(",", 1)[1]
    path = find_file(data, name.strip().strip('"'))
    lines = path.read_bytes().split(b"\r\n")
    lines[0] += " \xe9t\xe9 \u20ac".encode("cp1252")
    # Line 0 is the header, 1 the blank line before the first project, 2 its fields.
    lines[3] = '=Caf\xe9 "\xf4" '.encode("cp1252") + lines[3]
    path.write_bytes(b"\r\n".join(lines))


def read_csv(path):
    with open(path, "rb") as f:
        if not f.read().startswith(b"\xef\xbb\xbf"):
            raise SystemExit(f"{path} does not start with the UTF-8 byte-order mark")
    with open(path, newline="", encoding="utf-8-sig") as f:
        return list(csv.reader(f))


def compare(name, actual, expected):
    expected = [[as_exported(v) for v in row] for row in expected]
    if len(actual) != len(expected):
        raise SystemExit(f"{name}: {len(actual)} rows, expected {len(expected)}")
    for n, (a, e) in enumerate(zip(actual, expected), start=2):
        if a != e:
            raise SystemExit(f"{name} row {n}:\n  read     {a}\n  expected {e}")


def main():
    tip_batch, data_source, work = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(data_source, work / "data")
    mark_first_division(work / "data")
    (work / "program").mkdir()
    (work / "out").mkdir()
    subprocess.run([tip_batch, "--program-dir", work / "program", "--data", work / "data",
                    "export-csv", work / "out"], check=True)
    projects, funding = division_rows(work / "data")
    if not projects or not funding:
        raise SystemExit("the data directory gave no projects or no funding to compare")
    for name in ("projects.csv", "funding.csv"):
        if b"\r\n" not in (work / "out" / name).read_bytes():
            raise SystemExit(f"{name}: rows do not end with CR LF")
    compare("projects.csv", read_csv(work / "out" / "projects.csv")[1:], projects)
    compare("funding.csv", read_csv(work / "out" / "funding.csv")[1:], funding)
    print(f"{len(projects)} projects and {len(funding)} funded cells read back unchanged")


main()
