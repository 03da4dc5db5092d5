#!/usr/bin/env python3
"""Times breadth-first search from the hub of a star (one city with every road) against the same search on a
network of as many cities where every city has a few roads, both whole velmar-cli runs.

A walk marks each road it takes in its city's list: done by a scan of the list, a star's walk would be
quadratic in its roads. Run from the source tree after a Release build:

  python3 bench/star_table.py --build build/release --roads 200000,1000000 --runs 3
"""
import argparse
import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def write_star(base, roads):
    """A hub joined to `roads` spokes, each spoke a city of its own, lengths seeded."""
    rng = random.Random(roads)
    width = len(str(roads))
    with open(base + ".aaa", "w") as aaa, open(base + ".lat", "w") as lat:
        lat.write("Hub 3900000 -9500000\n")
        for i in range(roads):
            name = "S" + str(i).zfill(width)
            aaa.write(f"Hub {name} {rng.randint(1, 500)}\n")
            lat.write(f"{name} {2500000 + rng.randrange(2400000)} {-12400000 + rng.randrange(5700000)}\n")


def timed(command):
    """Wall seconds and the peak resident MB of one whole run, its rows thrown away."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    seconds = time.perf_counter() - start
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return seconds, max(peak, before) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--roads", default="200000,1000000")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    cli = os.path.join(args.build, "cli", "velmar-cli")
    generate = os.path.join(args.build, "bench", "generate_network")
    print("| network | cities | bfs s (median) | range s |")
    print("|---|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as folder:
        for roads in [int(n) for n in args.roads.split(",")]:
            star = os.path.join(folder, f"star{roads}")
            write_star(star, roads)
            # A generated network of as many cities, each joined to its three nearest (about 1.86 roads a city).
            spread = os.path.join(folder, f"spread{roads}")
            subprocess.run([generate, str(roads), "7", spread], check=True, stdout=subprocess.DEVNULL)
            for label, base, start, cities in (("star", star, "Hub", roads + 1),
                                               ("nearest three", spread, "C000000",
                                                roads)):
                times = [timed([cli, "--start", start, base + ".aaa", "bfs"])[0] for _ in range(args.runs)]
                print(f"| {label} | {cities:,} | {statistics.median(times):.2f} | "
                      f"{min(times):.2f} to {max(times):.2f} |", flush=True)
    print(f"load average {os.getloadavg()[0]:.1f}", file=sys.stderr)


if __name__ == "__main__":
    main()
