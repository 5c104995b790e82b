#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads every file of a folder of files that other programs wrote (GPX, KML, GPI, ITN, CSV, ASC)
with `wayloom-convert --dump` and compares the rows with an independent reading: GPSBabel's for
GPX, KML and GPI (name, latitude and longitude of its waypoints, cleaned as entry names are), a
plain reading of the ITN lines, and a small table of counts and names where no such oracle fits.

  read_real_files.py CONVERT CORPUS [GPSBABEL]

Exits 77 (skipped) when CORPUS or GPSBabel is missing, 1 when a file reads differently."""
import csv
import io
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
MAX_NAME = 255

# Files whose kind GPSBabel reads otherwise (or not at all): rows, and names of some of them.
# A cut-off file: the read fails with the rows before the cut (none here).
FAILING = {"gdal/truncated.kml"}

PINNED = {
    "gdal/csv_for_gpx.csv": (3, ["SID1", "SID2"]),  # its field-name line is a row too
    # GPSBabel reads no placemark written with a namespace prefix.
    "gdal/placemark_with_kml_prefix.kml": (1, ["Simple placemark"]),
    "gpsbabel/libreoffice.csv": (2, []),
    "gpsbabel/mkshort4.csv": (150, ["wp", "wp.1"]),
    "gpsbabel/radius.csv": (3, []),
    "gpsbabel/route1.csv": (6, []),
    "gpsbabel/track1.csv": (6, []),
    "gpsbabel/tomtom_poi.asc": (86, []),
}
GPSBABEL_KIND = {"gpx": "gpx", "kml": "kml", "gpi": "garmin_gpi,languagecode=EN"}
MARK = {"gpx": "0", "kml": "0", "gpi": "2", "itn": None}


def clean_name(name):
    """An entry name as the program stores it; None when it is unusable."""
    units = name.encode("utf-16-le")
    name = units[: 2 * MAX_NAME].decode("utf-16-le", errors="replace")
    name = re.sub(r"[|>\t\r\n]", " ", name).strip(" ")
    return name or None


def coordinate(value, limit):
    try:
        number = float(value)
    except ValueError:
        return ""
    return f"{number:.5f}" if -limit <= number <= limit else ""


def same_coordinate(a, b):
    if a == "" or b == "":
        return a == b
    return abs(float(a) - float(b)) < 0.000011


def gpsbabel_rows(gpsbabel, kind, path, text):
    out = subprocess.run([gpsbabel, "-i", GPSBABEL_KIND[kind], "-f", path, "-o", "unicsv", "-F", "-"],
                         capture_output=True, check=False).stdout.decode("utf-8", errors="replace")
    rows = []
    reader = csv.DictReader(io.StringIO(out))
    for line in reader:
        name = line.get("Name") or ""
        # GPSBabel makes up WPTnnn for a waypoint without a name; such a waypoint makes no entry here.
        if re.fullmatch(r"WPT\d{3}", name) and name not in text:
            continue
        # It adds "@speed" to the name of a GPI point that carries a speed alert.
        if kind == "gpi" and re.search(r"@\d+$", name) and name not in text:
            name = name[: name.rindex("@")]
        name = clean_name(name)
        if name is None:
            continue
        rows.append((name, coordinate(line.get("Longitude", ""), 180), coordinate(line.get("Latitude", ""), 90),
                     MARK[kind]))
    return rows


def itn_rows(data):
    rows = []
    for line in data.decode("latin-1").replace("\r\n", "\n").split("\n"):
        fields = line.split("|")
        if len(fields) < 4:
            continue
        name = clean_name(fields[2])
        if name is None:
            continue
        lng = coordinate(str(int(fields[0]) / 100000), 180) if fields[0].lstrip("-").isdigit() else ""
        lat = coordinate(str(int(fields[1]) / 100000), 90) if fields[1].lstrip("-").isdigit() else ""
        rows.append((name, lng, lat, fields[3]))
    return rows


def our_rows(convert, path):
    result = subprocess.run([convert, "--dump", path], capture_output=True, check=False)
    lines = result.stdout.decode("utf-8", errors="replace").splitlines()
    return result.returncode, [tuple(line.split("\t")) for line in lines if line.count("\t") == 3]


def compare(expected, got, mark_known):
    if len(expected) != len(got):
        return f"{len(got)} rows, expected {len(expected)}"
    for index, (e, g) in enumerate(zip(expected, got)):
        if e[0] != g[0] or not same_coordinate(e[1], g[1]) or not same_coordinate(e[2], g[2]) or (
                mark_known and e[3] != g[3]):
            return f"row {index}: {g}, expected {e}"
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    convert, corpus = sys.argv[1], sys.argv[2]
    gpsbabel = sys.argv[3] if len(sys.argv) > 3 else shutil.which("gpsbabel")
    if not os.path.isdir(corpus):
        print(f"SKIP: {corpus} is missing")
        return SKIP
    if not gpsbabel:
        print("SKIP: gpsbabel is missing")
        return SKIP
    failures = 0
    checked = 0
    for folder in sorted(os.listdir(corpus)):
        if not os.path.isdir(os.path.join(corpus, folder)):
            continue
        for name in sorted(os.listdir(os.path.join(corpus, folder))):
            relative = f"{folder}/{name}"
            path = os.path.join(corpus, relative)
            kind = name.rsplit(".", 1)[-1].lower()
            code, got = our_rows(convert, path)
            if relative in PINNED:
                count, names = PINNED[relative]
                problem = None if len(got) == count else f"{len(got)} rows, expected {count}"
                for wanted in names:
                    if problem is None and wanted not in [row[0] for row in got]:
                        problem = f"no row named {wanted!r}"
            elif kind in GPSBABEL_KIND:
                with open(path, "rb") as f:
                    text = f.read().decode("utf-8", errors="replace")
                problem = compare(gpsbabel_rows(gpsbabel, kind, path, text), got, True)
            elif kind == "itn":
                with open(path, "rb") as f:
                    problem = compare(itn_rows(f.read()), got, True)
            else:
                problem = f"no reading known for .{kind}"
            if problem is None and (code != 0) != (relative in FAILING):
                problem = f"wayloom-convert exited {code}"
            checked += 1
            if problem:
                failures += 1
                print(f"FAIL {relative}: {problem}")
    print(f"{checked - failures} of {checked} files read as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
