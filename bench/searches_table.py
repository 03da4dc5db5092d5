#!/usr/bin/env python3
"""Prints the searches' tables: how many cities A*, Bidirectional Dijkstra and Dijkstra settle on their way to
a near and a far destination, and velmar-cli's searches next to the Boost.Graph peer (bench/boost_graph_searches)
on generated networks, both pinned to one core (taskset), so that Velmar's loading threads share it.

Settled cities are counted from velmar-cli's pauses: A* pauses once per settled city, the bidirectional search
once per settled city and once more when the searches meet, and A* on the network without its coordinates
file (its estimate then 0) is Dijkstra stopped when the destination settles.

  python3 bench/searches_table.py --build build/release [--sizes 1000000] [--runs 3] [--settled-size 100000]
                                  [--core 0] [--jobs astar,bidijkstra,bellman-ford]

Build first with: cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_BUILD_BENCHMARKS=ON
                  cmake --build build/release
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

JOBS = ["astar", "bidijkstra", "bellman-ford"]


def wall_time(argv):
    """Runs one process, its output thrown away; returns (wall seconds, exit status)."""
    begin = time.perf_counter()
    status = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    return time.perf_counter() - begin, status


def pauses(cli, mileage, start, dest, job):
    """The number of pauses velmar-cli's --trace prints for the job."""
    out = subprocess.run([cli, "--trace", "--start", start, "--dest", dest, mileage, job],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    return sum(1 for line in out.splitlines() if line.startswith(b"#pause\t"))


def settled_row(cli, mileage, blind, start, dest, label):
    astar = pauses(cli, mileage, start, dest, "astar")
    both = pauses(cli, mileage, start, dest, "bidijkstra") - 1  # the meeting's pause settles nothing
    dijkstra = pauses(cli, blind, start, dest, "astar")
    print(f"| {label} | {start} | {dest} | {dijkstra} | {astar} | {both} |")


def blind_copy(mileage, folder):
    """The mileage file alone in a folder: no coordinates beside it."""
    path = os.path.join(folder, "blind.aaa")
    shutil.copyfile(mileage, path)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "data"))
    parser.add_argument("--sizes", default="1000000")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settled-size", type=int, default=100000)
    parser.add_argument("--core", default="0", help="the core both programs are timed on")
    parser.add_argument("--jobs", default=",".join(JOBS))
    args = parser.parse_args()
    cli = os.path.join(args.build, "cli", "velmar-cli")
    generate = os.path.join(args.build, "bench", "generate_network")
    peer = os.path.join(args.build, "bench", "boost_graph_searches")
    for program in (cli, generate, peer):
        if not os.access(program, os.X_OK):
            sys.exit(f"missing {program}: build the benchmarks first")

    with tempfile.TemporaryDirectory() as folder:
        print("| Network | Start | Destination | Dijkstra | A* | Bidirectional |")
        print("|---|---|---|---:|---:|---:|")
        usa = os.path.join(args.data, "usa.aaa")
        usa_blind = blind_copy(usa, folder)
        for dest, label in (("Reading", "usa.aaa, near"), ("Reno", "usa.aaa, far")):
            settled_row(cli, usa, usa_blind, "Ravenna", dest, label)
        base = os.path.join(folder, "settled")
        subprocess.run([generate, str(args.settled_size), "1", base], check=True, stdout=subprocess.DEVNULL)
        blind_folder = os.path.join(folder, "blind")
        os.mkdir(blind_folder)
        blind = blind_copy(base + ".aaa", blind_folder)
        # C000000 lies somewhere in the box; the cities are numbered in random places, so a city's number says
        # nothing of where it is: near and far are picked by their distance from the start.
        near, far = near_and_far(base + ".lat", "C000000")
        for dest, label in ((near, "near"), (far, "far")):
            settled_row(cli, base + ".aaa", blind, "C000000", dest, f"generated {args.settled_size:,}, {label}")

        print()
        print("| Cities | Job | Velmar s | Boost.Graph s | Velmar / Boost.Graph |")
        print("|---:|---|---:|---:|---:|")
        for size in (int(s) for s in args.sizes.split(",")):
            base = os.path.join(folder, f"n{size}")
            subprocess.run([generate, str(size), "1", base], check=True, stdout=subprocess.DEVNULL)
            _, far = near_and_far(base + ".lat", "C000000")
            both = written_both_ways(base, folder)
            for job in args.jobs.split(","):
                # Bellman-Ford follows the written directions, which in a generated network lead from lower
                # numbers to higher and reach few cities: it runs on the network with every road written both
                # ways, where it reaches every city of the start's part.
                mileage = both + ".aaa" if job == "bellman-ford" else base + ".aaa"
                ours, theirs = [], []
                for _ in range(args.runs):
                    pinned = ["taskset", "-c", args.core]
                    t, status = wall_time(pinned + [cli, "--start", "C000000", "--dest", far, mileage, job])
                    if status != 0:
                        sys.exit(f"velmar-cli {job} failed ({status})")
                    ours.append(t)
                    t, status = wall_time(pinned + [peer, "--start", "C000000", "--dest", far, mileage, job])
                    if status != 0:
                        sys.exit(f"boost_graph_searches {job} failed ({status})")
                    theirs.append(t)
                a, b = statistics.median(ours), statistics.median(theirs)
                print(f"| {size} | {job} | {a:.3f} | {b:.3f} | {a / b:.2f} |")


def written_both_ways(base, folder):
    """A copy of the network with each road line followed by the same road written the other way."""
    both = os.path.join(folder, os.path.basename(base) + "-both")
    with open(base + ".aaa") as lines, open(both + ".aaa", "w") as out:
        for line in lines:
            a, b, length = line.split()[:3]
            out.write(f"{a} {b} {length}\n{b} {a} {length}\n")
    shutil.copyfile(base + ".lat", both + ".lat")
    return both


def near_and_far(lat_path, start):
    """The nearest city at least 2.5 degrees (some 170 miles) from the start, and the farthest city."""
    places = {}
    with open(lat_path) as lines:
        for line in lines:
            name, lat, lon = line.split()[:3]
            places[name] = (int(lat) * 1e-5, int(lon) * 1e-5)
    s = places[start]
    def spread(name):
        lat, lon = places[name]
        return ((lat - s[0]) ** 2 + (lon - s[1]) ** 2) ** 0.5
    ordered = sorted((spread(name), name) for name in places if name != start)
    near = next((name for d, name in ordered if d >= 2.5), ordered[-1][1])
    return near, ordered[-1][1]


if __name__ == "__main__":
    main()
