#!/bin/bash
# setup_install_bench.sh [RUNS] [--without-nsis]: under Wine, Setup.exe's silent Full install (/S /D=) of an
# archived package of real programs and texts (Wine's 64-bit DLLs up to 106 MB and Debian's copyright
# texts, about 127 MB in about 960 files, as package_size_bench.sh gathers them), built by pakbuild.exe,
# against the silent install (/S /D=) of NSIS's LZMA solid installer of the same files: paired medians of
# RUNS runs each (default 5, farm-bench), goal Setup/NSIS at most 1.2. Then UnRAR.exe alone with Setup's
# command line: its time and its peak memory under Wine (VmHWM of its process), against the peak of
# UnRAR.exe printing its usage, and the archive's dictionary (goal: at most dictionary + 16 MiB).
# NSIS's installers are 32-bit: that half needs Debian's wine32 (i386), which this script installs when it
# is missing (root or sudo; it changes the machine's Wine for every user, so never on a shared test
# machine: --without-nsis times Setup alone). Uses the programs of build/windows (./pakrona build, or
# PAKRONA_WIN_BUILD_DIR), the Debian packages nsis, bc and farm-bench, and a Wine prefix and Xvfb of its
# own, removed afterwards.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5
withNsis=1
for arg; do
    case $arg in
    --without-nsis) withNsis=0 ;;
    *) runs=$arg ;;
    esac
done
command -v farm-bench >/dev/null || { echo "farm-bench is needed" >&2; exit 1; }
command -v makensis >/dev/null || { echo "makensis is needed (Debian package nsis)" >&2; exit 1; }

# NSIS installers run in 32-bit Wine only; installing wine32 needs the i386 architecture first.
install_wine32() {
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "installing wine32:i386 for the NSIS half"
    $sudo dpkg --add-architecture i386 && $sudo apt-get update -q >/dev/null &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q wine32:i386 >/dev/null
}
if [ "$withNsis" = 1 ]; then
    install_wine32 || { echo "wine32 could not be installed" >&2; exit 1; }
fi

# shellcheck source=bench/wine_bench.sh
. "$root/bench/wine_bench.sh"
password=$(sed -n 's/^PAKRONA_ARCHIVE_PASSWORD:STRING=//p' "$PAKRONA_WIN_BUILD_DIR/CMakeCache.txt")
[ -n "$password" ] || fail "no archive password in $PAKRONA_WIN_BUILD_DIR/CMakeCache.txt"

# ---- The payload and the two installers ----
src=$(unix_path 'C:\bench-src')
mkdir -p "$src/files"
total=0
for dll in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/*.dll; do
    size=$(stat -c %s "$dll")
    [ $((total + size)) -gt 106000000 ] && continue
    cp "$dll" "$src/files/"
    total=$((total + size))
done
for copyright in /usr/share/doc/*/copyright; do
    cp "$copyright" "$src/files/$(basename "$(dirname "$copyright")").copyright.txt"
done
count=$(find "$src/files" -type f | wc -l)
echo "payload: $count files, $(cat "$src"/files/* | wc -c) bytes"

{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "Bench" "Set Option UseArchiver=" " 1" \
        "Set Option AllFiles="
    for file in "$src"/files/*; do
        printf '%s\r\nC:\\bench-src\\files\\%s\r\n' "${file##*/}" "${file##*/}"
    done
    printf '%s\r\n' "Set Option DefaultFolder=" 'C:\bench-setup' "EndScript"
} >"$src/bench.scp"
begin=$(date +%s.%N)
wine_out "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe" --lang en --output 'C:\bench-out' \
    'C:\bench-src\bench.scp' >/dev/null || fail "pakbuild.exe failed"
package=$(unix_path 'C:\bench-out')
[ -f "$package/setup.rar" ] || fail "the package has no setup.rar"
printf 'package built in %.1f s: setup.rar %d bytes\n' "$(echo "$(date +%s.%N) - $begin" | bc)" \
    "$(stat -c %s "$package/setup.rar")"

if [ "$withNsis" = 1 ]; then
    cat >"$src/payload.nsi" <<NSI
SetCompressor /SOLID lzma
OutFile "$src/nsis-setup.exe"
InstallDir "C:\\bench-nsis"
RequestExecutionLevel admin
Section
SetOutPath "\$INSTDIR"
File "$src/files/*"
SectionEnd
NSI
    makensis -V1 "$src/payload.nsi" >/dev/null || fail "makensis failed"
    echo "NSIS installer: $(stat -c %s "$src/nsis-setup.exe") bytes"
fi
sync

# ---- Silent installs, paired ----
# Each run starts from nothing installed: the destination, the maintenance data and the extraction folder go
# first (a few milliseconds inside the timed run).
ours_dest=$(unix_path 'C:\bench-setup')
nsis_dest=$(unix_path 'C:\bench-nsis')
ours="rm -rf '$ours_dest' '$(unix_path 'C:\pk_data')'; cd '$package' && exec wine Setup.exe /S '/D=C:\bench-setup' >>'$TEST_DIR/ours.out' 2>&1"
nsis="rm -rf '$nsis_dest'; exec wine '$src/nsis-setup.exe' /S '/D=C:\bench-nsis' >>'$TEST_DIR/nsis.out' 2>&1"
if [ "$withNsis" = 1 ]; then
    farm-bench -n "$runs" --timeout 3600 --vs "sh -c \"$nsis\"" -- sh -c "$ours"
    diff -r "$src/files" "$nsis_dest" >/dev/null || fail "NSIS installed other files than the payload"
else
    farm-bench -n "$runs" --timeout 3600 -- sh -c "$ours"
fi
diff -r "$src/files" "$ours_dest" >/dev/null || fail "Setup installed other files than the payload"

# ---- UnRAR.exe alone, as Setup starts it ----
# peak_of OUTPUT PROGRAM ARGS...: runs the Windows program to its end and prints its wall seconds and the
# peak resident memory (VmHWM, KiB) of its Wine process (the process `wine` becomes), sampled until it ends.
peak_of() {
    local out=$1 begin pid peak=0 hwm
    shift
    begin=$(date +%s.%N)
    wine "$@" >"$out" 2>&1 </dev/null &
    pid=$!
    while hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null) && [ -n "$hwm" ]; do
        [ "$hwm" -gt "$peak" ] && peak=$hwm
        sleep 0.02
    done
    wait "$pid"
    printf '%.2f %d\n' "$(echo "$(date +%s.%N) - $begin" | bc)" "$peak"
}
extracted=$(unix_path 'C:\bench-unrar')
rm -rf "$extracted"
read -r seconds peak < <(peak_of "$TEST_DIR/unrar.out" "$package/UnRAR.exe" "-hp$password" -y e \
    'C:\bench-out\setup.rar' 'C:\bench-unrar')
got=$(find "$extracted" -type f | wc -l)
[ "$got" -eq "$count" ] || fail "UnRAR.exe extracted $got files instead of $count"
# Listing reads the same headers with the same keys but decodes nothing: Wine's and the program's own share.
read -r _ listing < <(peak_of "$TEST_DIR/list.out" "$package/UnRAR.exe" "-hp$password" l 'C:\bench-out\setup.rar')
printf 'UnRAR.exe e: %.2f s, peak %d KiB; UnRAR.exe l: peak %d KiB; the extraction'"'"'s own %d KiB (goal: at most the dictionary, 64 MiB at -m5, + 16 MiB = 81920 KiB)\n' \
    "$seconds" "$peak" "$listing" $((peak - listing))
