#!/usr/bin/env bash
# bench/rar_bench.sh BUILD_DIR [RUNS]: our archiver against 7-Zip on 1 GiB of incompressible data in 1,000
# files. Times `rar a -hp` (an encrypted store archive) against `7z a -mx0 -mhe=on -p` (a 7z archive of the
# same files), and `unrar e` of ours against `7z x` of theirs; prints the best wall time of RUNS runs (3 by
# default), the CPU time of that run, and the ratios 7z/ours (1 or more: ours at least as fast).
# BUILD_DIR is a native build without sanitizers, e.g.
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/bench rar unrar
# The data lives in RAR_BENCH_DIR, else in /dev/shm when it has room (a disk's write-back would decide the
# times, not the programs), else in TMPDIR; about 4 GiB are needed at the peak and removed at the end.
set -euo pipefail

build=${1:?usage: rar_bench.sh NATIVE_BUILD_DIR [RUNS]}
runs=${2:-3}
rar="$build/tools/rar/rar"
unrar="$build/tools/rar/unrar"
for program in "$rar" "$unrar"; do
    [ -x "$program" ] || { echo "no $program: build the targets rar and unrar first" >&2; exit 1; }
done
command -v 7z >/dev/null || { echo "7z (Debian package p7zip-full) is needed" >&2; exit 1; }

base=${RAR_BENCH_DIR:-}
if [ -z "$base" ]; then
    base=${TMPDIR:-/tmp}
    shm_free=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
    [ "${shm_free:-0}" -gt $((5 * 1024 * 1024)) ] && base=/dev/shm
fi
work=$(mktemp -d "$base/rar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

password=Bq7Wn2Xr9Lk4T # a throw-away password of the build's form
echo "data: 1,000 files, 1 GiB of random bytes, in $work"
mkdir "$work/in"
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$work/all"
(cd "$work/in" && split -n 1000 -d -a 3 "$work/all" setup && rm "$work/all")
for file in "$work"/in/setup*; do mv "$file" "$file.00"; done

# measure NAME COMMAND...: runs the command $runs times after a clean-up; keeps the best wall time.
TIMEFORMAT='%R %U %S'
best_wall=""
best_cpu=""
measure() {
    local name=$1
    shift
    best_wall=""
    local walls=""
    for _ in $(seq "$runs"); do
        rm -rf "$work/out" "$work/ours.rar" "$work/theirs.7z.tmp"
        [ "$name" = "7z a" ] && rm -f "$work/theirs.7z"
        local stats
        { time "$@" >/dev/null 2>&1 </dev/null; } 2>"$work/time"
        stats=$(tail -1 "$work/time")
        local wall cpu
        wall=$(echo "$stats" | awk '{ print $1 }')
        cpu=$(echo "$stats" | awk '{ printf "%.2f", $2 + $3 }')
        walls="$walls $wall"
        if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
            best_wall=$wall
            best_cpu=$cpu
        fi
    done
    printf '%-8s %6.2f s wall, %5.2f s cpu (all runs:%s)\n' "$name" "$best_wall" "$best_cpu" "$walls"
}

ratio() {
    awk -v theirs="$1" -v ours="$2" 'BEGIN { printf "%.2f", theirs / ours }'
}

measure "rar a" "$rar" a "-hp$password" "$work/ours.rar" "$work/in/setup*.00"
ours_add=$best_wall
mv "$work/ours.rar" "$work/kept.rar"
measure "7z a" sh -c 'cd "$1/in" && exec 7z a -mx0 -mhe=on "-p$2" "$1/theirs.7z" .' sh "$work" "$password"
theirs_add=$best_wall
rm -rf "$work/in"

measure "unrar e" "$unrar" e "-hp$password" "$work/kept.rar" "$work/out"
ours_extract=$best_wall
measure "7z x" 7z x "-p$password" "-o$work/out" "$work/theirs.7z"
theirs_extract=$best_wall

echo "create:  7z / ours = $(ratio "$theirs_add" "$ours_add")"
echo "extract: 7z / ours = $(ratio "$theirs_extract" "$ours_extract")"
