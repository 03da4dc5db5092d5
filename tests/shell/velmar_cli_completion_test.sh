#!/usr/bin/env bash
# velmar-cli's bash completion, as bash calls it: what it offers at each place of a command line.
# Usage: velmar_cli_completion_test.sh COMPLETION_FILE
set -uo pipefail
source "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir maps out.d
touch maps/usa.aaa short.aaa notes.txt map.png page.html cities.cit town.osm town.osm.pbf town.osm.bz2 g.graphml g.gr g.co \
  edges.csv

# Completes the line as typed (the last word may be empty) and prints the offers sorted, on one line.
offers() {
  local line=$1
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  _velmar_cli velmar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
check() {
  local got
  got=$(offers "$1")
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1' offered '$got', expected '$2'"
    failed=$((failed + 1))
  fi
}

check "velmar-cli --f" "--format"
check "velmar-cli --h" "--help"
check "velmar-cli --format " "csv json tsv"
check "velmar-cli --format j" "json"
check "velmar-cli " "edges.csv g.gr g.graphml maps out.d short.aaa town.osm town.osm.bz2 town.osm.pbf"
check "velmar-cli --trace maps/" "maps/usa.aaa"
check "velmar-cli --start Boston " "edges.csv g.gr g.graphml maps out.d short.aaa town.osm town.osm.bz2 town.osm.pbf"
check "velmar-cli --roads " "all drive"
check "velmar-cli --roads drive t" "town.osm town.osm.bz2 town.osm.pbf"
check "velmar-cli --start " ""
check "velmar-cli --size " ""
check "velmar-cli --size 800x600 s" "short.aaa"
check "velmar-cli --s" "--size --start --steps"
check "velmar-cli --map " "map.png maps out.d"
check "velmar-cli --lesson " "maps out.d page.html"
check "velmar-cli --steps " "maps out.d"
check "velmar-cli short.aaa k" "kruskal"
check "velmar-cli short.aaa b" "bellman-ford bfs bidijkstra boruvka bridges"
check "velmar-cli short.aaa d" "dfs-post dfs-pre dijkstra"
check "velmar-cli --map map.png short.aaa li" "list-all list-from"
check "velmar-cli short.aaa bfs+l" "bfs+list-all bfs+list-from"
check "velmar-cli short.aaa bfs+kruskal+t" "bfs+kruskal+topo"
check "velmar-cli short.aaa city-list " "cities.cit maps out.d"
check "velmar-cli short.aaa bfs+city-list " "cities.cit maps out.d"
check "velmar-cli short.aaa bfs " ""
check "velmar-cli -- --odd.aaa " "articulation astar bellman-ford bfs bidijkstra boruvka bridges city-list dfs-post dfs-pre dijkstra kruskal list-all list-from network parts prim scc topo"

if ((failed)); then
  echo "$failed completion case(s) failed"
  exit 1
fi
echo "every completion case passed"
