#!/usr/bin/env python3
"""Prints the scale table: velmar-cli next to the Boost.Graph peer on generated networks.

For each size and job both programs run as whole processes, alternately, their rows printed to a file; the
table shows the median wall time of each, the ratio of those medians (Velmar / Boost.Graph) and the peak
memory (largest resident set) of each.

  python3 bench/scale_table.py --build build/release [--sizes 1000,10000,100000,1000000] [--runs 5]

Build first with: cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_BUILD_BENCHMARKS=ON
                  cmake --build build/release
"""

import argparse
import os
import statistics
import sys
import time

JOBS = ["open", "bfs", "dfs-pre", "dfs-post", "kruskal", "prim", "dijkstra", "articulation", "topo", "list-all"]


def run(argv, output_path):
    """Runs one process with stdout to a file; returns (wall seconds, peak resident MB, exit status)."""
    with open(output_path, "wb") as out, open(os.devnull, "wb") as null:
        begin = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            os.dup2(out.fileno(), 1)
            os.dup2(null.fileno(), 2)
            try:
                os.execv(argv[0], argv)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - begin
    return wall, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)


def command_lines(build, mileage, job, cities):
    start = "C" + "0" * max(6, len(str(cities - 1)))
    dest = "C" + str(cities - 1).zfill(max(6, len(str(cities - 1))))
    velmar_job = "list-from" if job == "open" else job
    velmar = [os.path.join(build, "cli", "velmar-cli"), "--start", start, "--dest", dest, mileage, velmar_job]
    peer = [os.path.join(build, "bench", "boost_graph_job"), "--start", start, "--dest", dest, mileage, velmar_job]
    return velmar, peer


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the release build folder")
    parser.add_argument("--sizes", default="1000,10000,100000,1000000")
    parser.add_argument("--jobs", default=",".join(JOBS))
    parser.add_argument("--runs", type=int, default=5, help="runs of each program per size and job")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--work", default="/tmp/velmar-scale", help="where the networks and outputs go")
    args = parser.parse_args()

    os.makedirs(args.work, exist_ok=True)
    generator = os.path.join(args.build, "bench", "generate_network")
    for tool in (generator, os.path.join(args.build, "bench", "boost_graph_job"),
                 os.path.join(args.build, "cli", "velmar-cli")):
        if not os.access(tool, os.X_OK):
            sys.exit(f"scale_table: {tool} is missing; build with -DVELMAR_BUILD_BENCHMARKS=ON (the peer needs "
                     "libboost-graph-dev)")

    print("| N | job | Velmar s | Boost.Graph s | ratio | Velmar MB | Boost.Graph MB |")
    print("|---:|---|---:|---:|---:|---:|---:|")
    for cities in [int(s) for s in args.sizes.split(",")]:
        base = os.path.join(args.work, f"net{cities}-{args.seed}")
        if not os.path.exists(base + ".aaa"):
            wall, _, code = run([generator, str(cities), args.seed, base], os.devnull)
            if code != 0:
                sys.exit(f"scale_table: generating {base} failed")
        for job in args.jobs.split(","):
            velmar, peer = command_lines(args.build, base + ".aaa", job, cities)
            times = {"v": [], "p": []}
            memory = {"v": 0.0, "p": 0.0}
            for _ in range(args.runs):
                for key, argv in (("v", velmar), ("p", peer)):
                    wall, mb, code = run(argv, os.path.join(args.work, f"out-{key}.txt"))
                    if code not in (0, 1):
                        sys.exit(f"scale_table: {' '.join(argv)} exited with {code}")
                    times[key].append(wall)
                    memory[key] = max(memory[key], mb)
            v, p = statistics.median(times["v"]), statistics.median(times["p"])
            print(f"| {cities} | {job} | {v:.3f} | {p:.3f} | {v / p:.2f} | {memory['v']:.0f} | {memory['p']:.0f} |",
                  flush=True)


if __name__ == "__main__":
    main()
