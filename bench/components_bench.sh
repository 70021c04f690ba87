#!/bin/bash
# components_bench.sh [GROUPS]: under Wine, times Setup.exe opening its component dialog for a Custom
# setup of a package with GROUPS program groups (default 10,000), from the Next on the setup type page to
# the dialog showing every group (goal: a few seconds). Uses the programs of build/windows (./pakrona
# build, or PAKRONA_WIN_BUILD_DIR) and a Wine prefix and Xvfb of its own, removed afterwards.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
groups=${1:-10000}
# shellcheck source=bench/wine_bench.sh
. "$root/bench/wine_bench.sh"

src=$(unix_path 'C:\bench-src')
mkdir -p "$src"
python3 - "$src" "$groups" <<'PY'
import os, sys
src, groups = sys.argv[1], int(sys.argv[2])
with open(os.path.join(src, "a.bin"), "wb") as f:
    f.write(b"a")
lines = ["Pakrona 4 Script File", "", "Set Option MainWindowTitle=", "Bench", "Set Option UseArchiver=", " 0",
         "Set Option AllFiles=", "a.bin", "C:\\bench-src\\a.bin"]
for i in range(1, groups + 1):
    for line in ["[Group]", "Name", "Group %d" % i, "Path", "\\g%d" % i, "Desc", "Group number %d" % i,
                 "ModifyFlag", "0"]:
        lines += [line, ""]
lines += ["Set Option DefaultFolder=", "C:\\bench-setup"]
with open(os.path.join(src, "bench.scp"), "wb") as f:
    f.write(("\r\n".join(lines + ["EndScript"]) + "\r\n").encode("cp1251"))
PY
wine_out "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe" --lang en --output 'C:\bench-out' \
    'C:\bench-src\bench.scp' >/dev/null || fail "pakbuild.exe failed"
package=$(unix_path 'C:\bench-out')

start_app "$package" "$package/Setup.exe"
uid wait Welcome --timeout 60 >/dev/null || fail "no welcome page"
uid click Welcome cmdCopyFiles >/dev/null
uid wait "Select Destination Directory" >/dev/null || fail "no destination page"
uid click "Select Destination Directory" cmdCopyFiles >/dev/null
uid wait "Select Setup Type" >/dev/null || fail "no setup type page"
uid click "Select Setup Type" optCustom >/dev/null
begin=$(date +%s.%N)
uid click "Select Setup Type" cmdCopyFiles >/dev/null
uid wait "Select components" --timeout 3600 >/dev/null || fail "no component dialog"
end=$(date +%s.%N)
entries=$(uid items "Select components" lstComponents | wc -l)
[ "$entries" -eq $((groups + 1)) ] || fail "the dialog shows $entries entries instead of $((groups + 1))"
uid click "Select components" cmdCancel >/dev/null
uid msgbox >/dev/null && uid answer yes >/dev/null
wait_app 30
printf 'Component dialog of %d groups open after %.2f s (goal: a few seconds)\n' "$groups" \
    "$(echo "$end - $begin" | bc)"
