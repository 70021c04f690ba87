#!/bin/bash
# pakbuild_bench.sh [FILES] [KIB_EACH]: times the native pakbuild on a script of FILES payload files
# (default 10,000 of 100 KiB, 1 GiB in all), with and without archiving, against copying the same files
# with cp and packing them with 7z (-mx0 -mhe=on, a password); prints the ratios and pakbuild's peak
# memory; each time is the best of three runs. Builds its own Release tree in build/bench; the work lies in /dev/shm and is removed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
files=${1:-10000}
kib=${2:-100}
build="$root/build/bench"
tools="${PAKRONA_TOOL_DIR:-$root/build/windows/Pakrona 4.0}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target pakbuild rar >/dev/null
[ -f "$tools/Setup.exe" ] || { echo "build the Windows programs first (./pakrona build)" >&2; exit 1; }

work=$(mktemp -d /dev/shm/pakbuild-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/out" "$work/copy"
python3 - "$work" "$files" "$kib" <<'PY'
import os, sys
work, files, kib = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
block = os.urandom(kib * 1024)
lines = ["Pakrona 4 Script File", "", "Set Option MainWindowTitle=", "Bench", "Set Option AllFiles="]
for i in range(files):
    name = "file%05d.bin" % i
    with open(os.path.join(work, "src", name), "wb") as f:
        f.write(block[i % 97:] + block[:i % 97])
    lines += [name, os.path.join(work, "src", name)]
lines += ["EndScript"]
for archived in (0, 1):
    text = "\r\n".join(lines[:4] + ["Set Option UseArchiver=", " %d" % archived] + lines[4:]) + "\r\n"
    with open(os.path.join(work, "bench%d.scp" % archived), "wb") as f:
        f.write(text.encode("cp1251"))
PY

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N); echo "$end - $start" | bc; }
# best CLEAN COMMAND...: the shortest of three runs, each after `rm -rf CLEAN`; a loaded machine makes
# single runs of a second vary by half.
best() {
    local clean=$1 min= t
    shift
    for _ in 1 2 3; do
        rm -rf "$clean"
        t=$(seconds "$@")
        if [ -z "$min" ] || [ "$(echo "$t < $min" | bc)" = 1 ]; then min=$t; fi
    done
    echo "$min"
}
pakbuild() {
    /usr/bin/time -f %M -o "$work/rss" "$build/tools/pakbuild/pakbuild" --lang ru --tool-dir "$tools" \
        --output "$work/out/$1" "$work/bench$2.scp"
}

plain=$(best "$work/out/plain" pakbuild plain 0)
plainRss=$(cat "$work/rss")
copy=$(best "$work/copy/plain" cp -r "$work/src" "$work/copy/plain")
rm -rf "$work/out/plain" "$work/copy/plain"
archived=$(best "$work/out/archived" pakbuild archived 1)
archivedRss=$(cat "$work/rss")
rm -rf "$work/out/archived"
copyPack=$(best "$work/copy" bash -c "mkdir '$work/copy' && cp -r '$work/src' '$work/copy/a' && cd '$work/copy' && 7z a -mx0 -mhe=on -pBench1234567 a.7z a")

printf 'payload: %d files of %d KiB\n' "$files" "$kib"
printf 'without archiving: pakbuild %.2f s, cp %.2f s, ratio %.2f (goal <= 1.2), peak %d MiB\n' \
    "$plain" "$copy" "$(echo "$plain / $copy" | bc -l)" $((plainRss / 1024))
printf 'with archiving:    pakbuild %.2f s, cp + 7z %.2f s, ratio %.2f (goal <= 1.3), peak %d MiB\n' \
    "$archived" "$copyPack" "$(echo "$archived / $copyPack" | bc -l)" $((archivedRss / 1024))
