#!/bin/bash
# single_file_bench.sh [MIB] [RUNS]: under Wine, times the start of a package up to Setup's welcome page,
# from its package folder and from its single file (goal: single file <= 1.2 x package folder). The
# package holds about MIB MiB (default 100) of real Windows programs (the prefix's system DLLs) and texts
# (/usr/share/common-licenses and generated prose), archived by pakbuild.exe --single-file. Best of RUNS
# (default 3) each. Uses the programs of build/windows and a Wine prefix and Xvfb of its own.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mib=${1:-100}
runs=${2:-3}
# shellcheck source=bench/wine_bench.sh
. "$root/bench/wine_bench.sh"

src=$(unix_path 'C:\bench-src')
mkdir -p "$src/files"
python3 - "$src" "$mib" "$(unix_path 'C:\windows\system32')" <<'PY'
import os, random, sys
src, mib, system = sys.argv[1], int(sys.argv[2]), sys.argv[3]
budget = mib * 1024 * 1024
names, total = [], 0
# Programs first, up to 80 % of the budget, then texts.
for name in sorted(os.listdir(system)):
    path = os.path.join(system, name)
    if not name.lower().endswith((".dll", ".exe")) or not os.path.isfile(path) or os.path.islink(path):
        continue
    data = open(path, "rb").read()
    if total + len(data) > budget * 0.8:
        break
    open(os.path.join(src, "files", name), "wb").write(data)
    names.append(name)
    total += len(data)
words = open("/usr/share/common-licenses/GPL-3", encoding="utf-8").read().split()
rng = random.Random(1)
index = 0
while total < budget:
    text = " ".join(rng.choice(words) for _ in range(200000)).encode()
    name = "text%03d.txt" % index
    open(os.path.join(src, "files", name), "wb").write(text)
    names.append(name)
    total += len(text)
    index += 1
lines = ["Pakrona 4 Script File", "", "Set Option MainWindowTitle=", "Bench", "Set Option UseArchiver=", " 1",
         "Set Option AllFiles="]
for name in names:
    lines += [name, "C:\\bench-src\\files\\" + name]
lines += ["Set Option DefaultFolder=", "C:\\bench-setup"]
with open(os.path.join(src, "bench.scp"), "wb") as f:
    f.write(("\r\n".join(lines + ["EndScript"]) + "\r\n").encode("cp1251"))
print("%d files, %.1f MiB" % (len(names), total / 1048576))
PY
wine_out "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe" --lang en --output 'C:\bench-out' \
    --single-file 'C:\bench-one\Bench Setup.exe' 'C:\bench-src\bench.scp' >/dev/null || fail "pakbuild.exe failed"
package=$(unix_path 'C:\bench-out')
one=$(unix_path 'C:\bench-one\Bench Setup.exe')
[ -f "$one" ] || fail "no single file"
echo "package folder $(du -sm "$package" | cut -f1) MiB, single file $(($(stat -c %s "$one") / 1048576)) MiB"
sync

# to_welcome FOLDER PROGRAM: seconds from the start to the welcome page; Setup is then cancelled.
to_welcome() {
    local begin end
    begin=$(date +%s.%N)
    start_app "$1" "$2"
    uid wait Welcome --timeout 300 >/dev/null || fail "no welcome page from $2"
    end=$(date +%s.%N)
    uid click Welcome cmdCancel >/dev/null
    uid msgbox >/dev/null && uid answer yes >/dev/null
    wait_app 60 >/dev/null
    echo "$end - $begin" | bc
}

best() {
    sort -n | head -n 1
}
folderTimes=() oneTimes=()
for _ in $(seq "$runs"); do
    folderTimes+=("$(to_welcome "$package" "$package/Setup.exe")")
    oneTimes+=("$(to_welcome "$(dirname "$one")" "$one")")
done
folder=$(printf '%s\n' "${folderTimes[@]}" | best)
single=$(printf '%s\n' "${oneTimes[@]}" | best)
printf 'to the welcome page: package folder %.2f s, single file %.2f s; ratio %.2f (goal <= 1.2)\n' \
    "$folder" "$single" "$(echo "$single / $folder" | bc -l)"
echo "   runs: package folder ${folderTimes[*]}; single file ${oneTimes[*]}"
