#!/bin/bash
# setup_bench.sh [FILES] [KIB_EACH]: under Wine, times Setup.exe installing a package of FILES files
# (default 10,000 of 100 KiB, 1 GiB) with Full setup, from the Yes to the destination question to the
# finish page, against `xcopy /e /i /q` of the same files under the same Wine. The package is built
# without archiving by pakbuild.exe, so both sides copy the same bytes from disk to disk. Uses the
# programs of build/windows (./pakrona build, or PAKRONA_WIN_BUILD_DIR) and a Wine prefix and Xvfb of
# its own, removed afterwards.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
files=${1:-10000}
kib=${2:-100}
# shellcheck source=bench/wine_bench.sh
. "$root/bench/wine_bench.sh"

src=$(unix_path 'C:\bench-src')
mkdir -p "$src/files"
python3 - "$src" "$files" "$kib" <<'PY'
import os, sys
src, files, kib = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
block = os.urandom(kib * 1024)
lines = ["Pakrona 4 Script File", "", "Set Option MainWindowTitle=", "Bench", "Set Option UseArchiver=", " 0",
         "Set Option AllFiles="]
for i in range(files):
    name = "file%05d.bin" % i
    with open(os.path.join(src, "files", name), "wb") as f:
        f.write(block[i % 97:] + block[:i % 97])
    lines += [name, "C:\\bench-src\\files\\" + name]
lines += ["Set Option DefaultFolder=", "C:\\bench-setup"]
with open(os.path.join(src, "bench.scp"), "wb") as f:
    f.write(("\r\n".join(lines + ["EndScript"]) + "\r\n").encode("cp1251"))
PY
wine_out "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe" --lang en --output 'C:\bench-out' \
    'C:\bench-src\bench.scp' >/dev/null || fail "pakbuild.exe failed"
package=$(unix_path 'C:\bench-out')
[ -f "$package/setup$files.00" ] || fail "the package lacks its payload"
sync

start_app "$package" "$package/Setup.exe"
uid wait Welcome --timeout 60 >/dev/null || fail "no welcome page"
uid click Welcome cmdCopyFiles >/dev/null
uid wait "Select Destination Directory" >/dev/null || fail "no destination page"
uid click "Select Destination Directory" cmdCopyFiles >/dev/null
uid wait "Ready to Install" >/dev/null || fail "no ready page"
uid click "Ready to Install" cmdCopyFiles >/dev/null
uid msgbox >/dev/null || fail "no destination question"
begin=$(date +%s.%N)
uid answer yes >/dev/null
uid wait "Setup Complete" --timeout 3600 >/dev/null || fail "no finish page"
end=$(date +%s.%N)
setupSeconds=$(echo "$end - $begin" | bc)
uid click "Setup Complete" cmdCancel >/dev/null
wait_app 30
installed=$(find "$(unix_path 'C:\bench-setup')" -type f | wc -l)
[ "$installed" -eq "$files" ] || fail "Setup installed $installed files instead of $files"
cmp -s "$src/files/file00000.bin" "$(unix_path 'C:\bench-setup\file00000.bin')" || fail "installed file differs"
sync

begin=$(date +%s.%N)
wine_out xcopy /e /i /q 'C:\bench-src\files' 'C:\bench-xcopy' >/dev/null || fail "xcopy failed"
end=$(date +%s.%N)
xcopySeconds=$(echo "$end - $begin" | bc)
copied=$(find "$(unix_path 'C:\bench-xcopy')" -type f | wc -l)
[ "$copied" -eq "$files" ] || fail "xcopy copied $copied files instead of $files"
printf 'Setup.exe Full setup of %d files of %d KiB: %.2f s; xcopy /e /i /q: %.2f s; ratio %.2f (goal <= 1.5)\n' \
    "$files" "$kib" "$setupSeconds" "$xcopySeconds" "$(echo "$setupSeconds / $xcopySeconds" | bc -l)"
