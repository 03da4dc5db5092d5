#!/usr/bin/env python3
"""Prints the scale table: velmar-cli next to the Boost.Graph peer on generated networks.

For each size and job three processes run side by side, one after the other in every round: velmar-cli on all
cores, velmar-cli pinned to one core (taskset -c CORE) and the Boost.Graph peer pinned to the same core (it is
single-threaded), each with its rows written to a file. The table shows the median time of each, the ratios of
those medians to the peer's, the command's own stage for velmar-cli on one core and for the peer, and the peak
memory of each (the largest resident set, the figure /usr/bin/time -v reports as its maximum resident set size).

On all cores the time is the wall time. A pinned process's time is its processor time (user and system): its
wall time on an idle core, but it does not grow while other work holds the core. The stage is the job less Open
of the same program: in each round a pinned job runs right after an "open" run of the same program, and the
stage is the median of those differences, so that the two figures subtracted were taken under the same load.
The load column is the machine's one-minute load average when the row was done; on a shared machine compare the
ratios, not the seconds.

  python3 bench/scale_table.py --build build/release [--sizes 10000,100000,1000000] [--runs 3]
  python3 bench/scale_table.py --build build/release --sizes 4000000 --jobs open,bfs

Build first with: cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_BUILD_BENCHMARKS=ON
                  cmake --build build/release
"""

import argparse
import os
import shutil
import statistics
import sys
import time

JOBS = ["open", "network", "list-all", "bfs", "dfs-pre", "dfs-post", "kruskal", "prim", "dijkstra",
        "articulation", "topo"]
TOOLS = ("all", "one", "peer")  # velmar-cli on all cores, on one core, the peer on one core
PINNED = ("one", "peer")


def run(argv, output_path):
    """Runs one process with stdout to a file; returns (wall seconds, processor seconds, peak resident MB, exit
    status)."""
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
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)


def measure(argv, output_path):
    """Runs one process to the end; returns (seconds, peak resident MB): wall seconds on all cores, processor
    seconds when pinned."""
    wall, cpu, mb, code = run(argv, output_path)
    if code != 0:
        sys.exit(f"scale_table: {' '.join(argv)} exited with {code}")
    return (cpu if argv[0].endswith("taskset") else wall), mb


def line_count(path):
    count = 0
    with open(path, "rb") as f:
        while block := f.read(1 << 20):
            count += block.count(b"\n")
    return count


def command_lines(build, mileage, job, cities, core, taskset):
    width = max(6, len(str(cities - 1)))
    start, dest = "C" + "0" * width, "C" + str(cities - 1).zfill(width)
    command = "list-from" if job == "open" else job
    velmar = [os.path.join(build, "cli", "velmar-cli"), "--start", start, "--dest", dest, mileage, command]
    peer = [os.path.join(build, "bench", "boost_graph_job"), "--start", start, "--dest", dest, mileage, command]
    pin = [taskset, "-c", str(core)]
    return {"all": velmar, "one": pin + velmar, "peer": pin + peer}


def cell(value, digits=3):
    return "–" if value is None else f"{value:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the release build folder")
    parser.add_argument("--sizes", default="10000,100000,1000000")
    parser.add_argument("--jobs", default=",".join(JOBS))
    parser.add_argument("--runs", type=int, default=3, help="rounds of the three processes per size and job")
    parser.add_argument("--core", type=int, default=0, help="the core the one-core runs are pinned to")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--work", default="/tmp/velmar-scale", help="where the networks and outputs go")
    args = parser.parse_args()

    jobs = args.jobs.split(",")
    unknown = [job for job in jobs if job not in JOBS]
    if unknown:
        sys.exit(f"scale_table: unknown job {', '.join(unknown)}; the jobs are {', '.join(JOBS)}")
    if args.runs < 1:
        sys.exit("scale_table: --runs must be at least 1")
    taskset = shutil.which("taskset")
    if taskset is None:
        sys.exit("scale_table: taskset is missing (Debian's util-linux)")
    os.makedirs(args.work, exist_ok=True)
    generator = os.path.join(args.build, "bench", "generate_network")
    for tool in (generator, os.path.join(args.build, "bench", "boost_graph_job"),
                 os.path.join(args.build, "cli", "velmar-cli")):
        if not os.access(tool, os.X_OK):
            sys.exit(f"scale_table: {tool} is missing; build with -DVELMAR_BUILD_BENCHMARKS=ON (the peer needs "
                     "libboost-graph-dev)")

    print(f"load average at the start: {os.getloadavg()[0]:.1f}; {os.cpu_count()} cores; one core = core "
          f"{args.core}, processor seconds; all cores: wall seconds; medians of {args.runs}", flush=True)
    print("| N | job | all cores s | one core s | Boost.Graph s | all / BGL | one core / BGL "
          "| stage, one core s | BGL stage s | stage / BGL | Velmar MB | BGL MB | load |")
    print("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|", flush=True)
    for cities in [int(s) for s in args.sizes.split(",")]:
        base = os.path.join(args.work, f"net{cities}-{args.seed}")
        if not os.path.exists(base + ".aaa"):
            _, _, _, code = run([generator, str(cities), args.seed, base], os.devnull)
            if code != 0:
                sys.exit(f"scale_table: generating {base} failed")
        for job in jobs:
            argvs = command_lines(args.build, base + ".aaa", job, cities, args.core, taskset)
            opens = command_lines(args.build, base + ".aaa", "open", cities, args.core, taskset)
            times = {tool: [] for tool in TOOLS}
            stages = {tool: [] for tool in PINNED}
            memory = {tool: 0.0 for tool in TOOLS}
            outputs = {tool: os.path.join(args.work, f"out-{tool}.txt") for tool in TOOLS}
            for _ in range(args.runs):
                for tool in TOOLS:
                    # A pinned job's stage is its time less that of an open run just before it, so that the
                    # two figures subtracted were taken under the same load.
                    opened = measure(opens[tool], os.devnull)[0] if tool in PINNED and job != "open" else None
                    seconds, mb = measure(argvs[tool], outputs[tool])
                    times[tool].append(seconds)
                    memory[tool] = max(memory[tool], mb)
                    if opened is not None:
                        stages[tool].append(seconds - opened)
            median = {tool: statistics.median(times[tool]) for tool in TOOLS}
            stage = {tool: statistics.median(stages[tool]) if stages[tool] else None for tool in PINNED}
            rows = {tool: line_count(outputs[tool]) for tool in PINNED}
            ratio = None
            if job != "open" and stage["one"] > 0 and stage["peer"] > 0:
                ratio = stage["one"] / stage["peer"]
            note = "" if rows["one"] == rows["peer"] else f" (rows {rows['one']} against {rows['peer']})"
            print(f"| {cities} | {job}{note} | {cell(median['all'])} | {cell(median['one'])} | "
                  f"{cell(median['peer'])} | {cell(median['all'] / median['peer'], 2)} | "
                  f"{cell(median['one'] / median['peer'], 2)} | {cell(stage['one'])} | {cell(stage['peer'])} | "
                  f"{cell(ratio, 2)} | {max(memory['all'], memory['one']):.0f} | {memory['peer']:.0f} | "
                  f"{os.getloadavg()[0]:.1f} |", flush=True)
    print(f"load average at the end: {os.getloadavg()[0]:.1f}", flush=True)


if __name__ == "__main__":
    main()
