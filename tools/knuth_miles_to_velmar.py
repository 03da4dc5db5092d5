#!/usr/bin/env python3
"""Convert the 1949 highway mileage table of 128 North American cities into a Velmar map.

Usage:  python3 tools/knuth_miles_to_velmar.py SOURCE[.gz] OUTBASE
        e.g. python3 tools/knuth_miles_to_velmar.py ../shared/data/knuth_miles.txt.gz data/usa
writes OUTBASE.aaa (mileage file) and OUTBASE.lat (coordinates file).

Source format (knuth_miles.txt, plain or gzipped):
  * Lines starting with "*" are comments (licence, attribution, end marker).
  * A city line is  "Name, ST[lat,long]population"  with latitude and longitude in hundredths of a
    degree; longitudes there are west-positive. The population is not used.
  * The lines after a city line, up to the next city line, hold its distances in whole miles to
    every city listed BEFORE it, the most recently listed first (so the first number is to the city
    just above). The numbers may wrap over several lines. The order was confirmed against the
    coordinates: read this way no distance falls below the great-circle distance, read oldest-first
    thousands do; the script repeats that check on every run.

Choices:
  * Names: blanks become "_" (commas kept), e.g. "Youngstown,_OH".
  * Coordinates: hundredths of a degree times 1000 gives the hundred-thousandths the coordinates
    file wants; longitudes are negated so that east is positive.
  * Roads: the full table is a complete graph, unreadable on a map. Each city keeps the roads to its
    NEIGHBOURS nearest cities (ties broken by name); a road is kept if either end chose it. If that
    leaves the network in pieces, the shortest road joining two pieces is added, again and again
    (Kruskal's rule), until it is connected; the script then checks connectivity by a search.
  * Direction: each road is written from the alphabetically smaller name to the larger, so the
    forward direction has no cycle. Roads are sorted by (first, second), cities by name, so the
    output depends on the source alone.
"""

import gzip
import math
import os
import re
import sys
from collections import deque

NEIGHBOURS = 3
EXPECTED_CITIES = 128
EARTH_RADIUS_MILES = 3958.8
# Coordinates are rounded to 0.01 degree (under a mile); a road may not be shorter than the
# straight line by more than that rounding allows.
ROUNDING_SLACK_MILES = 2.0

CITY_LINE = re.compile(r"^(?P<name>[^\[]+)\[(?P<lat>\d+),(?P<lon>\d+)\](?P<pop>\d+)$")


class SourceError(Exception):
    pass


def open_source(path):
    with open(path, "rb") as probe:
        gzipped = probe.read(2) == b"\x1f\x8b"
    if gzipped:
        return gzip.open(path, "rt", encoding="ascii")
    return open(path, "rt", encoding="ascii")


def read_source(path):
    """Return (cities, distance): cities as (name, lat, lon) in hundredths of a degree, east
    positive, in source order; distance[(i, j)] for i > j in source indices."""
    cities = []
    rows = []
    with open_source(path) as lines:
        for number, raw in enumerate(lines, 1):
            line = raw.strip()
            if not line or line.startswith("*"):
                continue
            match = CITY_LINE.match(line)
            if match:
                name = match["name"].strip().replace(" ", "_")
                cities.append((name, int(match["lat"]), -int(match["lon"])))
                rows.append([])
                continue
            if not cities:
                raise SourceError(f"{path}:{number}: distances before the first city line")
            try:
                rows[-1].extend(int(field) for field in line.split())
            except ValueError:
                raise SourceError(f"{path}:{number}: neither a city line nor distances: {line!r}")
    distance = {}
    for i, row in enumerate(rows):
        if len(row) != i:
            raise SourceError(
                f"{path}: {cities[i][0]} has {len(row)} distances, expected {i} "
                "(one per city listed before it)")
        for k, miles in enumerate(row):
            distance[(i, i - 1 - k)] = miles  # most recent city first
    return cities, distance


def great_circle_miles(a, b):
    lat1, lon1 = math.radians(a[1] / 100), math.radians(a[2] / 100)
    lat2, lon2 = math.radians(b[1] / 100), math.radians(b[2] / 100)
    h = (math.sin((lat2 - lat1) / 2) ** 2
         + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2)
    return 2 * EARTH_RADIUS_MILES * math.asin(math.sqrt(h))


def check_source(cities, distance):
    if len(cities) != EXPECTED_CITIES:
        raise SourceError(f"found {len(cities)} cities, expected {EXPECTED_CITIES}")
    names = sorted(city[0] for city in cities)
    for a, b in zip(names, names[1:]):
        if a == b:
            raise SourceError(f"city {a} appears twice")
        # Velmar names a city by any prefix of its name; a full name that begins another would
        # leave the longer one reachable only through a longer key.
        if b.startswith(a):
            raise SourceError(f"city name {a} is a prefix of {b}")
    for (i, j), miles in distance.items():
        if miles <= 0:
            raise SourceError(f"{cities[i][0]} to {cities[j][0]}: length {miles} is not positive")
        straight = great_circle_miles(cities[i], cities[j])
        if miles < straight - ROUNDING_SLACK_MILES:
            raise SourceError(
                f"{cities[i][0]} to {cities[j][0]}: {miles} miles is shorter than the straight "
                f"line ({straight:.0f}); the distance order is not the one assumed")


def pick_roads(cities, distance):
    """Return (roads, joining): the kept roads as a set of (i, j) with i > j, and how many of them
    were added only to connect the network."""
    count = len(cities)

    def miles(a, b):
        return distance[(a, b) if a > b else (b, a)]

    kept = set()
    for a in range(count):
        others = sorted((b for b in range(count) if b != a),
                        key=lambda b: (miles(a, b), cities[b][0]))
        for b in others[:NEIGHBOURS]:
            kept.add((max(a, b), min(a, b)))

    # Union-find over the pieces the nearest-neighbour roads leave.
    parent = list(range(count))

    def root(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    for a, b in kept:
        parent[root(a)] = root(b)
    by_length = sorted(distance, key=lambda pair: (
        distance[pair], *sorted((cities[pair[0]][0], cities[pair[1]][0]))))
    joining = 0
    for a, b in by_length:
        ra, rb = root(a), root(b)
        if ra != rb:
            parent[ra] = rb
            kept.add((a, b))
            joining += 1
    return kept, joining


def check_connected(count, roads):
    adjacent = [[] for _ in range(count)]
    for a, b in roads:
        adjacent[a].append(b)
        adjacent[b].append(a)
    seen = {0}
    queue = deque([0])
    while queue:
        for b in adjacent[queue.popleft()]:
            if b not in seen:
                seen.add(b)
                queue.append(b)
    if len(seen) != count:
        raise SourceError(f"the kept roads reach only {len(seen)} of {count} cities")


def write_outputs(base, cities, distance, roads):
    """Write both files, replacing old ones only once both new ones are complete."""
    lines = []
    for a, b in roads:
        first, second = sorted((cities[a][0], cities[b][0]))
        lines.append((first, second, distance[(a, b)]))
    lines.sort()
    texts = {
        base + ".aaa": "".join(f"{first} {second} {miles}\n" for first, second, miles in lines),
        base + ".lat": "".join(f"{name} {lat * 1000} {lon * 1000}\n"
                               for name, lat, lon in sorted(cities)),
    }
    temporaries = []
    try:
        for path, text in texts.items():
            temporary = path + ".tmp"
            temporaries.append(temporary)
            with open(temporary, "w", encoding="ascii", newline="\n") as out:
                out.write(text)
        for path in texts:
            os.replace(path + ".tmp", path)
    finally:
        for temporary in temporaries:
            if os.path.exists(temporary):
                os.remove(temporary)
    return len(lines)


def main(argv):
    if len(argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    source, base = argv[1], argv[2]
    try:
        cities, distance = read_source(source)
        check_source(cities, distance)
        roads, joining = pick_roads(cities, distance)
        check_connected(len(cities), roads)
        written = write_outputs(base, cities, distance, roads)
    except (UnicodeDecodeError, EOFError, gzip.BadGzipFile) as error:
        print(f"knuth_miles_to_velmar: {source}: unreadable: {error}", file=sys.stderr)
        return 1
    except (OSError, SourceError) as error:
        print(f"knuth_miles_to_velmar: {error}", file=sys.stderr)
        return 1
    print(f"wrote {base}.aaa ({written} roads, {joining} of them added to connect the network) "
          f"and {base}.lat ({len(cities)} cities)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
