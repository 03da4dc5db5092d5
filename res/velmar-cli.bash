# Bash completion for velmar-cli: its options, the formats, the commands (joined by "+" too) and file names by
# what each place takes: a road network (a mileage file or another program's), a picture (.png), a lesson page
# (.html), a city list (.cit).

_velmar_cli_files() {
  # Files with one of the extensions (a pattern such as "png" or "@(aaa|csv)"), and folders to go into.
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY+=($(compgen -d -- "$2") $(shopt -s extglob; compgen -f -X "!*.$1" -- "$2"))
}

_velmar_cli() {
  local options="--start --dest --trace --map --size --format --steps --lesson --quiz --roads -h --help --version"
  local commands="network list-all list-from dfs-pre dfs-post bfs kruskal prim dijkstra astar bidijkstra bellman-ford topo articulation bridges scc parts boruvka city-list"
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  case $prev in
    --start | --dest | --size) return ;;  # a city's name or a size, typed
    --format) COMPREPLY=($(compgen -W "tsv csv json" -- "$cur")); return ;;
    --roads) COMPREPLY=($(compgen -W "all drive" -- "$cur")); return ;;
    --map) _velmar_cli_files png "$cur"; return ;;
    --lesson | --quiz) _velmar_cli_files html "$cur"; return ;;
    --steps)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -d -- "$cur"))
      return ;;
  esac

  # The words before this one that are not options or their values: the mileage file, then the command.
  local positional=() i word ended=
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $ended || $word != -* ]]; then
      positional+=("$word")
    elif [[ $word == -- ]]; then
      ended=1
    elif [[ $word == --start || $word == --dest || $word == --map || $word == --size || $word == --format ||
            $word == --steps || $word == --lesson || $word == --quiz || $word == --roads ]]; then
      ((i++))
    fi
  done

  if [[ -z $ended && $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case ${#positional[@]} in
    0) _velmar_cli_files "@(aaa|osm|osm.pbf|osm.bz2|graphml|gr|csv)" "$cur" ;;
    1)
      # After a "+", the next command of the chain.
      local chain=
      [[ $cur == *+* ]] && chain=${cur%+*}+
      COMPREPLY=($(compgen -P "$chain" -W "$commands" -- "${cur##*+}"))
      ;;
    2) [[ ${positional[1]##*+} == city-list ]] && _velmar_cli_files cit "$cur" ;;
  esac
}

complete -F _velmar_cli velmar-cli
