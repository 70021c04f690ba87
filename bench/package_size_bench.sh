#!/usr/bin/env bash
# bench/package_size_bench.sh BUILD_DIR [RUNS]: the package archive of real programs and texts (Wine's 64-bit
# DLLs and Debian's copyright texts, about 127 MB in about 960 files) made by our `rar` with the builder's
# switches (-m5 -s -hp) against `makensis` (NSIS 3, LZMA solid, the installer of the same files): sizes and
# paired medians of the time and the peak memory (farm-bench); then 1 GB of random files (10,000 of
# 100 KiB) at -m5 -s against -m0. Needs the packages nsis, time and farm-bench; BUILD_DIR is a native build
# without sanitizers, e.g.
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/bench rar unrar
set -euo pipefail

packages="nsis time"
build=${1:?usage: package_size_bench.sh NATIVE_BUILD_DIR [RUNS]}
runs=${2:-3}
rar="$build/tools/rar/rar"
unrar="$build/tools/rar/unrar"
for program in "$rar" "$unrar" /usr/bin/makensis /usr/bin/time; do
    [ -x "$program" ] || { echo "no $program (build rar and unrar; Debian packages: $packages)" >&2; exit 1; }
done
command -v farm-bench >/dev/null || { echo "farm-bench is needed" >&2; exit 1; }

scratch=${TMPDIR:-/tmp}
[ "$(df --output=avail -k /dev/shm | tail -1)" -gt $((3 << 20)) ] && scratch=/dev/shm
work=$(mktemp -d "$scratch/package-size.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
total=0
for dll in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/*.dll; do
    size=$(stat -c %s "$dll")
    [ $((total + size)) -gt 106000000 ] && continue
    cp "$dll" "$work/in/"
    total=$((total + size))
done
for copyright in /usr/share/doc/*/copyright; do
    package=$(basename "$(dirname "$copyright")")
    cp "$copyright" "$work/in/$package.copyright.txt"
done
input=$(cat "$work"/in/* | wc -c)
echo "payload: $(ls "$work/in" | wc -l) files, $input bytes"

cat >"$work/payload.nsi" <<NSI
SetCompressor /SOLID lzma
OutFile "$work/nsis-setup.exe"
InstallDir "\$TEMP\\payload"
RequestExecutionLevel user
Section
SetOutPath "\$INSTDIR"
File "$work/in/*"
SectionEnd
NSI

ours="rm -f $work/ours.rar && $rar a -y -m5 -s -hpBenchPassword1 $work/ours.rar '$work/in/*' >/dev/null"
nsis="makensis -V1 $work/payload.nsi >/dev/null"
farm-bench -n "$runs" --timeout 3600 --vs "sh -c '$nsis'" -- sh -c "$ours"
ours_size=$(stat -c %s "$work/ours.rar")
nsis_size=$(stat -c %s "$work/nsis-setup.exe")
printf 'rar -m5 -s: %d bytes (%.2f %% of the payload), makensis: %d bytes; ratio %.3f\n' "$ours_size" \
    "$(echo "100 * $ours_size / $input" | bc -l)" "$nsis_size" "$(echo "$ours_size / $nsis_size" | bc -l)"
/usr/bin/time -f 'unrar t: %e s wall, %U s user, peak %M KiB' "$unrar" t -hpBenchPassword1 "$work/ours.rar" >/dev/null

rm -rf "$work/in"
mkdir "$work/random"
for i in $(seq 1 10000); do head -c 102400 /dev/urandom >"$work/random/f$i.bin"; done
random=$(cat "$work"/random/* | wc -c)
stored="rm -f $work/r0.rar && $rar a -y -m0 -hpBenchPassword1 $work/r0.rar $work/random/'*' >/dev/null"
farm-bench -n "$runs" --timeout 3600 --vs "sh -c \"$stored\"" -- \
    sh -c "rm -f $work/r5.rar && $rar a -y -m5 -s -hpBenchPassword1 $work/r5.rar '$work/random/*' >/dev/null"
size=$(stat -c %s "$work/r5.rar")
printf 'random: %d bytes in, -m5 -s archive %d bytes (%.3f %% more)\n' "$random" "$size" \
    "$(echo "100 * ($size - $random) / $random" | bc -l)"
