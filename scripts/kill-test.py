#!/usr/bin/env python3
"""Kills the headless bot with SIGKILL at random instants, again and again on one data directory, and checks the
preference store after every kill: no write that returned is lost, the file is never damaged, and the level and
the pads bought never go back.

    scripts/kill-test.py [--kills 100] [--seed N] [--bin build/bin/restaurant-headless] [--data-dir D] [--keep]

The store traces every write to a file (RESTAURANT_PREFS_TRACE): a line before the write, "ok" once it has
committed. After a kill each key's stored value must be the last one traced as committed, or, for the one write
in flight, the value it was writing. Exits 1 when any check failed.
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def stored(db_file):
    """Every row as key-hex -> (type, value) in the trace's notation, straight from the file, and the integrity
    check's verdict. Read through a copy so the check changes nothing the next run will see."""
    scratch = tempfile.mkdtemp(prefix="kill-test-read-")
    try:
        copy = os.path.join(scratch, "prefs.sqlite")
        shutil.copyfile(db_file, copy)
        if os.path.exists(db_file + "-wal"):
            shutil.copyfile(db_file + "-wal", copy + "-wal")
        db = sqlite3.connect(copy)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = {}
        for key, kind, value in db.execute(
            "SELECT hex(key), type, CASE type WHEN 3 THEN hex(value) ELSE value END FROM prefs"
        ):
            key = key.lower() or "-"
            if kind == 1:
                rows[key] = ("i", str(value))
            elif kind == 2:
                rows[key] = ("f", str(struct.unpack("<I", struct.pack("<f", value))[0]))
            else:
                rows[key] = ("s", value.lower() or "-")
        db.close()
        return rows, verdict
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def traced(trace_file):
    """What the run committed: key-hex -> value (None for deleted), and the write in flight when it died."""
    committed, pending, count = {}, None, 0
    with open(trace_file) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] in ("set", "del", "delall"):
                pending = words
            elif words[0] == "ok" and pending:
                count += 1
                if pending[0] == "set":
                    committed[pending[1]] = (pending[2], pending[3])
                elif pending[0] == "del":
                    committed[pending[1]] = None
                else:
                    committed = {"*": None}
                pending = None
            elif words[0] == "fail":
                pending = None
    return committed, pending, count


def key_name(key_hex):
    return bytes.fromhex(key_hex if key_hex != "-" else "").decode("utf-8", "replace")


def progress(rows):
    """The keys that only ever grow: the level number, pads bought and station levels."""
    out = {}
    for key_hex, (kind, value) in rows.items():
        key = key_name(key_hex)
        if kind == "i" and (key == "levelNumber" or key.endswith("unlocked") or key.endswith("currIdx")):
            out[key] = int(value)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin", "restaurant-headless"))
    ap.add_argument("--data-dir", help="default: a fresh temporary directory")
    ap.add_argument("--min-ms", type=int, default=50, help="earliest kill after the start")
    ap.add_argument("--max-ms", type=int, default=3000, help="latest kill after the start")
    ap.add_argument("--keep", action="store_true", help="keep the data directory")
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"no game binary at {args.bin}: build first (scripts/build.sh)")

    rng = random.Random(args.seed)
    data = args.data_dir or tempfile.mkdtemp(prefix="kill-test-")
    os.makedirs(data, exist_ok=True)
    db_file = os.path.join(data, "prefs.sqlite")
    trace_file = os.path.join(data, "writes.trace")
    print(f"kill test: {args.kills} kills, seed {args.seed}, data dir {data}")

    lost = corrupt = regressions = write_errors = 0
    writes_checked = writes_committed = mid_write = kept_unchanged = 0
    before = {}
    previous_rows = {}
    for kill in range(1, args.kills + 1):
        if os.path.exists(trace_file):
            os.remove(trace_file)
        env = dict(os.environ, RESTAURANT_PREFS_TRACE=trace_file, ASAN_OPTIONS="detect_leaks=0")
        err_file = os.path.join(data, "stderr.txt")
        with open(err_file, "w") as err:
            child = subprocess.Popen(
                [args.bin, "--autoplay", "--data-dir", data, "--seconds", "86400"],
                stdout=subprocess.DEVNULL, stderr=err, env=env)
            time.sleep(rng.randint(args.min_ms, args.max_ms) / 1000.0)
            exited = child.poll()
            child.send_signal(signal.SIGKILL)
            child.wait()
        if exited is not None:
            with open(err_file, errors="replace") as f:
                tail = f.read()[-2000:]
            sys.exit(f"kill {kill}: the game ended by itself (status {exited}) before the kill:\n{tail}")
        with open(err_file, errors="replace") as f:
            errors = [l.strip() for l in f if "prefs:" in l]
        write_errors += len(errors)
        for line in errors[:3]:
            print(f"  kill {kill}: {line}")

        asides = [n for n in os.listdir(data) if ".corrupt-" in n]
        if not os.path.exists(db_file):
            print(f"  kill {kill}: no store yet (killed during start-up)")
            continue
        rows, verdict = stored(db_file)
        if verdict != "ok" or asides:
            corrupt += 1
            print(f"  kill {kill}: integrity check says {verdict!r}; moved aside: {asides}")

        committed, pending, count = traced(trace_file) if os.path.exists(trace_file) else ({}, None, 0)
        writes_committed += count
        mid_write += pending is not None
        # A key this run never wrote must read as it did after the last kill.
        if "*" not in committed:
            for key, was in previous_rows.items():
                if key in committed or (pending and pending[1:2] == [key]):
                    continue
                kept_unchanged += 1
                if rows.get(key) != was:
                    lost += 1
                    print(f"  kill {kill}: {key_name(key)!r} changed from {was} to {rows.get(key)} without a write")
        previous_rows = rows
        for key, want in committed.items():
            if key == "*":
                continue
            have = rows.get(key)
            if have == want:
                writes_checked += 1
                continue
            if pending and pending[0] == "set" and pending[1] == key and have == (pending[2], pending[3]):
                continue
            if pending and pending[0] == "del" and pending[1] == key and have is None:
                continue
            lost += 1
            print(f"  kill {kill}: lost write of {key_name(key)!r}: stored {have}, last committed {want}")

        now = progress(rows)
        for key, value in before.items():
            if now.get(key, -1) < value:
                regressions += 1
                print(f"  kill {kill}: {key} went back from {value} to {now.get(key)}")
        for key, value in now.items():
            before[key] = max(value, before.get(key, value))

    pads = sum(1 for k, v in before.items() if k.endswith("unlocked") and v > 0)
    print(f"kills: {args.kills} ({mid_write} between a write's start and its commit)  writes committed: "
          f"{writes_committed}  keys checked: {writes_checked} last-written + {kept_unchanged} untouched")
    print(f"lost writes: {lost}  corrupt stores: {corrupt}  progress gone back: {regressions}  "
          f"store error lines: {write_errors}")
    print(f"reached: levelNumber {before.get('levelNumber', 0)}, {pads} pads bought")
    if not args.keep and not args.data_dir:
        shutil.rmtree(data, ignore_errors=True)
    sys.exit(1 if lost or corrupt or regressions or write_errors else 0)


if __name__ == "__main__":
    main()
