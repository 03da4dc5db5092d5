#!/usr/bin/env python3
"""Prints the connectivity table: velmar-cli's bridges, scc, parts and boruvka next to Boost.Graph.

Each job runs as a whole process of velmar-cli and of bench/boost_connectivity_job (strong_components,
connected_components, biconnected_components, and Kruskal for the spanning forest), alternately, on a network
from bench/generate_network, the rows printed to a file; the table gives the median wall time of each, their
ratio (Velmar / Boost.Graph) and the peak resident memory of each.

  python3 bench/connectivity_table.py --build build/release [--sizes 10000,1000000] [--runs 3]

Build first with: cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_BUILD_BENCHMARKS=ON
                  cmake --build build/release
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

JOBS = ["bridges", "scc", "parts", "boruvka"]


def timed(argv, output_path):
    """Wall seconds, peak resident MB and exit status of one process whose stdout goes to a file."""
    with open(output_path, "wb") as out:
        begin = time.perf_counter()
        process = subprocess.Popen(argv, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - begin
        process.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_maxrss / 1024.0, process.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the release build folder")
    parser.add_argument("--sizes", default="10000,1000000")
    parser.add_argument("--jobs", default=",".join(JOBS))
    parser.add_argument("--runs", type=int, default=3, help="runs of each program per size and job")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--work", default="/tmp/velmar-connectivity", help="where the networks and outputs go")
    args = parser.parse_args()

    generator = os.path.join(args.build, "bench", "generate_network")
    peer = os.path.join(args.build, "bench", "boost_connectivity_job")
    velmar = os.path.join(args.build, "cli", "velmar-cli")
    for tool in (generator, peer, velmar):
        if not os.access(tool, os.X_OK):
            sys.exit(f"connectivity_table: {tool} is missing; build with -DVELMAR_BUILD_BENCHMARKS=ON (the peer "
                     "needs libboost-graph-dev)")
    os.makedirs(args.work, exist_ok=True)

    print("| N | job | Velmar s | Boost.Graph s | ratio | Velmar MB | Boost.Graph MB |")
    print("|---:|---|---:|---:|---:|---:|---:|")
    for cities in [int(s) for s in args.sizes.split(",")]:
        base = os.path.join(args.work, f"net{cities}-{args.seed}")
        if not os.path.exists(base + ".aaa") and subprocess.call([generator, str(cities), args.seed, base],
                                                                stdout=subprocess.DEVNULL) != 0:
            sys.exit(f"connectivity_table: generating {base} failed")
        start = "C" + "0" * max(6, len(str(cities - 1)))
        for job in args.jobs.split(","):
            commands = {"v": [velmar, "--start", start, base + ".aaa", job],
                        "p": [peer, "--start", start, base + ".aaa", job]}
            times = {"v": [], "p": []}
            memory = {"v": 0.0, "p": 0.0}
            for _ in range(args.runs):
                for key, argv in commands.items():
                    wall, mb, code = timed(argv, os.path.join(args.work, f"out-{key}.txt"))
                    if code != 0:
                        sys.exit(f"connectivity_table: {' '.join(argv)} exited with {code}")
                    times[key].append(wall)
                    memory[key] = max(memory[key], mb)
            v, p = statistics.median(times["v"]), statistics.median(times["p"])
            print(f"| {cities} | {job} | {v:.3f} | {p:.3f} | {v / p:.2f} | {memory['v']:.0f} | {memory['p']:.0f} |",
                  flush=True)


if __name__ == "__main__":
    main()
