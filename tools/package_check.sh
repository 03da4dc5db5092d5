#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as an administrator would, checks what was installed
# (both programs on the installed samples, the picture library, the manual pages, the completion, the file
# type and the menu entry), and removes it again. A velmar package already installed on this machine is left
# alone: the check is then skipped.
#   bash tools/package_check.sh [BUILD_FOLDER]     (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if dpkg-query -W -f='${Status}' velmar 2>/dev/null | grep -q "install ok installed"; then
  echo "package check: a velmar package is installed here already; it is left alone and the check skipped"
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVELMAR_BUILD_TESTS=OFF \
  >/dev/null
cmake --build "$build"
rm -f "$build"/velmar_*.deb
log="$build/package-check.log"
(cd "$build" && cpack -G DEB) >"$log" 2>&1 || { cat "$log"; exit 1; }
debs=("$build"/velmar_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package check: cpack made no single .deb"; exit 1; }
deb=$(realpath "${debs[0]}")
version=$(dpkg-deb -f "$deb" Version)

failed=0
fail() {
  echo "package check: FAIL: $*"
  failed=$((failed + 1))
}

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ $depends == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done

remove() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq velmar >/dev/null 2>&1 || true
}
trap remove EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$deb" >"$log" 2>&1 ||
  { cat "$log"; exit 1; }

work=$(mktemp -d)
trap 'remove; rm -rf "$work"' EXIT
samples=/usr/share/velmar/data
# As in a root shell or a CI job: no runtime folder named, no display.
run() {
  env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work" "$@"
}

[ "$(run /usr/bin/velmar --version)" = "velmar $version" ] || fail "velmar --version: $(run /usr/bin/velmar --version)"
[ "$(run /usr/bin/velmar-cli --version)" = "velmar-cli $version" ] || fail "velmar-cli --version"
run /usr/bin/velmar-cli --start Boston "$samples/short.aaa" bfs >"$work/bfs.tsv" 2>"$work/bfs.err" ||
  fail "velmar-cli bfs on the installed short.aaa: $(cat "$work/bfs.err")"
[ "$(head -1 "$work/bfs.tsv")" = "#columns	City	From	Level" ] || fail "velmar-cli bfs printed $(head -3 "$work/bfs.tsv")"
[ ! -s "$work/bfs.err" ] || fail "velmar-cli bfs wrote to stderr: $(cat "$work/bfs.err")"
# The map pictures come from the installed picture library.
run /usr/bin/velmar-cli --map "$work/kruskal.png" "$samples/usa.aaa" kruskal >/dev/null 2>"$work/map.err" ||
  fail "velmar-cli --map on the installed usa.aaa: $(cat "$work/map.err")"
[ "$(head -c 8 "$work/kruskal.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG was written"
[ ! -s "$work/map.err" ] || fail "velmar-cli --map wrote to stderr: $(cat "$work/map.err")"

man -w velmar >/dev/null 2>&1 || fail "man finds no velmar page"
man -w velmar-cli >/dev/null 2>&1 || fail "man finds no velmar-cli page"
bash -c 'source /usr/share/bash-completion/completions/velmar-cli && complete -p velmar-cli' >/dev/null ||
  fail "the bash completion does not register"
# The triggers of shared-mime-info and desktop-file-utils have taken in the file type and the entry.
grep -q ':application/x-velmar-mileage:\*\.aaa$' /usr/share/mime/globs2 || fail "*.aaa is not a known type"
grep -q '^application/x-velmar-mileage=.*velmar.desktop' /usr/share/applications/mimeinfo.cache ||
  fail "the menu entry is not known to open mileage files"
[ "$(xdg-mime query default application/x-velmar-mileage 2>/dev/null)" = "velmar.desktop" ] ||
  fail "xdg-mime does not open mileage files with velmar"

remove
trap 'rm -rf "$work"' EXIT
! dpkg-query -W -f='${Status}' velmar 2>/dev/null | grep -q "install ok installed" || fail "velmar was not removed"
[ ! -e /usr/bin/velmar-cli ] || fail "/usr/bin/velmar-cli is left after removal"

if ((failed)); then
  echo "package check: $failed check(s) failed"
  exit 1
fi
echo "package check: $(basename "$deb") installed, ran and was removed"
