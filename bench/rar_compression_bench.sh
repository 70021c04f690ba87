#!/usr/bin/env bash
# bench/rar_compression_bench.sh BUILD_DIR: our compression against gzip -9 on a mixed corpus (text,
# executables, zeros, random bytes): archive size and time of `rar a -m1/-m3/-m5` against `gzip -9` of the
# same files (each file on its own, as an archive of them would be), `unrar t` against `gunzip -t`, and
# the user processor time and the peak memory of each (GNU time). Then many small similar files (the C
# headers of the system) as a solid and a non-solid archive against `gzip -9` of each file and of their
# tar. BUILD_DIR is a native build without sanitizers, e.g.
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/bench rar unrar
set -euo pipefail

build=${1:?usage: rar_compression_bench.sh NATIVE_BUILD_DIR}
rar="$build/tools/rar/rar"
unrar="$build/tools/rar/unrar"
for program in "$rar" "$unrar"; do
    [ -x "$program" ] || { echo "no $program: build the targets rar and unrar first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "GNU time (Debian package time) is needed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/rar-compression.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
# Text: the manual pages and documentation of the system, 8 MiB.
find /usr/share/doc /usr/share/man -type f -name '*.gz' -print0 2>/dev/null | sort -z | xargs -0 zcat -f 2>/dev/null |
    head -c $((8 << 20)) >"$work/in/text.txt" || true # head ends the pipe early
# Executables: the binaries of /usr/bin, 16 MiB, and the Windows programs of the build when present.
find /usr/bin -maxdepth 1 -type f -size +20k -print0 | sort -z | xargs -0 cat | head -c $((16 << 20)) >"$work/in/programs.bin" ||
    true
if ls "$build"/../windows/"Pakrona 4.0"/*.exe >/dev/null 2>&1; then
    cat "$build"/../windows/"Pakrona 4.0"/*.exe >"$work/in/windows.exe"
fi
head -c $((4 << 20)) /dev/zero >"$work/in/zeros.bin"
head -c $((4 << 20)) /dev/urandom >"$work/in/random.bin"
input=$(cat "$work"/in/* | wc -c)
echo "corpus: $(ls "$work/in" | tr '\n' ' ')= $input bytes"

# run NAME SCRIPT: runs the bash script 3 times; prints the best wall time, the best user processor time
# (steadier than the wall time on a loaded machine) and the peak memory.
run() {
    local name=$1 script=$2 best="" bestUser="" peak="" wall user kib
    for _ in 1 2 3; do
        /usr/bin/time -f '%e %U %M' -o "$work/time" bash -c "$script" >/dev/null 2>&1
        read -r wall user kib <"$work/time"
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$wall; fi
        if [ -z "$bestUser" ] || awk -v a="$user" -v b="$bestUser" 'BEGIN { exit !(a < b) }'; then bestUser=$user; fi
        peak=$kib
    done
    printf '%-14s %7s s  user %6s s  peak %6d KiB' "$name" "$best" "$bestUser" "$peak"
}

# measure SWITCHES FILES BYTES REFERENCE REFERENCE_NAME: `rar a` of the files (a quoted glob) and `unrar t` of
# the archive; the size against the input's BYTES and the REFERENCE size.
measure() {
    local switches=$1 files=$2 bytes=$3 reference=$4 name=$5
    run "rar a $switches" "rm -f '$work/ours.rar' && '$rar' a $switches '$work/ours.rar' $files"
    size=$(stat -c %s "$work/ours.rar")
    printf '  size %10d (%.1f %%, %.3f of %s)\n' "$size" "$(echo "100 * $size / $bytes" | bc -l)" \
        "$(echo "$size / $reference" | bc -l)" "$name"
    run "unrar t" "'$unrar' t '$work/ours.rar'"
    echo
}

mkdir "$work/gz"
run "gzip -9" "for f in '$work'/in/*; do gzip -9 -c \"\$f\" >'$work/gz/'\$(basename \"\$f\").gz; done"
gz=$(cat "$work"/gz/*.gz | wc -c)
printf '  size %10d (%.1f %%)\n' "$gz" "$(echo "100 * $gz / $input" | bc -l)"
run "gunzip -t" "gunzip -t '$work'/gz/*.gz"
echo
for level in 1 3 5; do
    measure "-m$level" "'$work'/in/*" "$input" "$gz" "gzip -9"
done

# Many small files: the C headers of /usr/include, up to 3000 of them, flat under their paths' names.
mkdir "$work/small"
find /usr/include -type f -name '*.h' -size -64k -print0 | sort -z | head -z -n 3000 |
    while IFS= read -r -d '' header; do
        # Lower case: names that differ in case only would be one file on Windows.
        name=${header#/usr/include/}
        name=${name//\//_}
        name=${name,,}
        [ -e "$work/small/$name" ] || cp "$header" "$work/small/$name"
    done || true # head ends the pipe early
small=$(cat "$work"/small/* | wc -c)
echo "small files: $(ls "$work/small" | wc -l) headers = $small bytes"
mkdir "$work/smallgz"
run "gzip -9 each" "for f in '$work'/small/*; do gzip -9 -c \"\$f\" >'$work/smallgz/'\$(basename \"\$f\").gz; done"
smallgz=$(cat "$work"/smallgz/*.gz | wc -c)
printf '  size %10d (%.1f %%)\n' "$smallgz" "$(echo "100 * $smallgz / $small" | bc -l)"
run "tar | gzip -9" "tar -C '$work' -cf - small | gzip -9 >'$work/small.tgz'"
tgz=$(stat -c %s "$work/small.tgz")
printf '  size %10d (%.1f %%)\n' "$tgz" "$(echo "100 * $tgz / $small" | bc -l)"
for level in 3 5; do
    for solid in "" "-s"; do
        measure "-m$level $solid" "'$work'/small/*" "$small" "$smallgz" "gzip -9 each"
    done
done
