#!/usr/bin/env python3
"""How busy a build kept its cores, from ninja's own log.

    scripts/build-parallelism.py [build/ci/.ninja_log] [--cores N]

Reads the log of the last build in the folder (ninja appends each build's
jobs, with times counted from that build's start) and prints the build's
wall time and the share of it during which at least N jobs ran at once
(N defaults to 2), for compiles alone (objects, precompiled headers and the
syntax checks of single sources) and for jobs of any kind (links and the
steps that write data too). A job whose command made several outputs is
counted once.
"""

import argparse
import sys


def read_jobs(path):
    """The jobs of the log's last build: (start, end, output) in ms."""
    runs = [[]]
    seen = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end = int(fields[0]), int(fields[1])
            output, command = fields[3], fields[4]
            # A start before the previous job's start, with an end before
            # it too, begins the next build's entries.
            if runs[-1] and start < runs[-1][-1][0] and end <= runs[-1][-1][0]:
                runs.append([])
                seen = {}
            key = (start, end, command)
            if key in seen:
                continue
            seen[key] = True
            runs[-1].append((start, end, output))
    return runs[-1]


def is_compile(output):
    return output.endswith((".o", ".gch", ".pch"))


def share_with_at_least(jobs, wall_start, wall_end, cores):
    """Milliseconds of [wall_start, wall_end] with at least `cores` jobs."""
    events = []
    for start, end, _ in jobs:
        events.append((start, 1))
        events.append((end, -1))
    events.sort()
    running = 0
    covered = 0
    last = wall_start
    for time, step in events:
        if running >= cores:
            covered += time - last
        running += step
        last = time
    return covered


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log", nargs="?", default="build/ci/.ninja_log")
    parser.add_argument("--cores", type=int, default=2)
    args = parser.parse_args()
    jobs = read_jobs(args.log)
    if not jobs:
        print(f"{args.log}: no jobs", file=sys.stderr)
        return 1
    begin = min(start for start, _, _ in jobs)
    end = max(stop for _, stop, _ in jobs)
    wall = max(end - begin, 1)
    compiles = [job for job in jobs if is_compile(job[2])]
    print(f"wall time {wall / 60000:.1f} min, {len(jobs)} jobs, {len(compiles)} compiles")
    for name, kind in (("compiles", compiles), ("jobs of any kind", jobs)):
        busy = share_with_at_least(kind, begin, end, args.cores)
        print(f"at least {args.cores} {name}: {100 * busy / wall:.1f} % of the wall time "
              f"({busy / 60000:.1f} min)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
