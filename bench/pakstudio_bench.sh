#!/bin/bash
# pakstudio_bench.sh [ENTRIES]: under Wine, times Pakstudio.exe opening a script whose file list has
# ENTRIES entries (default 100,000) in a document window, named on the command line, then showing the
# tab " Скрипт" with the script text (its first lines, then all of it), against a start without a script
# (the start page). The opening
# runs from the start of the process to the window being there; the window's lists are then checked to
# hold every entry. Then file_list_bench.exe adds one file in the middle of the same script's file list
# in a real document window and times the two lists taking it and the one regeneration that follows.
# Uses the programs of build/windows
# (./pakrona build, or PAKRONA_WIN_BUILD_DIR) and a Wine prefix and Xvfb of its own, removed afterwards.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
entries=${1:-100000}
# shellcheck source=bench/wine_bench.sh
. "$root/bench/wine_bench.sh"

tools="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
src=$(unix_path 'C:\bench-src')
mkdir -p "$src"
python3 - "$src" "$entries" <<'PY'
import os, sys
src, entries = sys.argv[1], int(sys.argv[2])
lines = ["Pakrona 4 Script File", "", "Set Option MainWindowTitle=", "Приложение v. 1.0",
         "Set Option DefaultFolder=", "C:\\Program Files\\Приложение", "Set Option AllFiles="]
for i in range(entries):
    if i % 1000 == 0:
        lines += ["[Группа %d]" % (i // 1000), "\\Группа %d" % (i // 1000)]
    lines += ["файл_%d.dll" % i, "C:\\Проекты\\Программа\\bin\\файл_%d.dll" % i]
with open(os.path.join(src, "large.scp"), "wb") as f:
    f.write(("\r\n".join(lines + ["EndScript"]) + "\r\n").encode("cp1251"))
PY
lines=$(($(iconv -f CP1251 -t UTF-8 "$src/large.scp" | sed -n '/^Set Option AllFiles=/,/^EndScript/p' | wc -l) - 2))

# Sets `took` to the seconds from the start of Pakstudio.exe to the window WINDOW being there and, with CONTROL and TEXT,
# that control showing that text (the program name is read after the file list).
time_start() {
    local window=$1 control=$2 text=$3
    shift 3
    local begin end
    begin=$(date +%s.%N)
    start_app "$tools" "$tools/Pakstudio.exe" "$@"
    uid wait "$window" --timeout 3600 >/dev/null || fail "no window $window"
    if [ -n "$control" ]; then
        until [ "$(uid get "$window" "$control" --timeout 3600 2>/dev/null)" = "$text" ]; do
            kill -0 "$APP_LAST_PID" 2>/dev/null || fail "Pakstudio.exe ended"
            sleep 0.1
        done
    fi
    end=$(date +%s.%N)
    took=$(echo "$end - $begin" | bc)
}

# The first start registers the file types; both timed starts find them registered.
time_start "Pakrona 4.0" "" ""
uid close "Pakrona 4.0" >/dev/null
wait_app 30
time_start "Pakrona 4.0" "" ""
empty=$took
uid close "Pakrona 4.0" >/dev/null
wait_app 30
time_start 'C:\bench-src\large.scp' txtProgName "Приложение v. 1.0" 'C:\bench-src\large.scp'
opened=$took
# The tab " Скрипт": its text box shows the first lines of the script text when it comes into view and
# takes the rest a piece at a time. Meanwhile the window is asked for the program name and the script
# text again and again, and the longest wait for both answers is kept.
begin=$(date +%s.%N)
uid select 'C:\bench-src\large.scp' SSTab1 7 >/dev/null || fail "no tab strip"
tab=""
slowest=0
while :; do
    kill -0 "$APP_LAST_PID" 2>/dev/null || fail "Pakstudio.exe ended"
    asked=$(date +%s.%N)
    uid get 'C:\bench-src\large.scp' txtProgName --timeout 600 >/dev/null
    uid get 'C:\bench-src\large.scp' txtScript --timeout 600 >"$PAKRONA_WINE_STATE/text.txt"
    now=$(date +%s.%N)
    answered=$(echo "$now - $asked" | bc)
    slowest=$(echo "if ($answered > $slowest) $answered else $slowest" | bc)
    if [ -z "$tab" ] && [ "$(head -n 1 "$PAKRONA_WINE_STATE/text.txt")" = "Pakrona 4 Script File" ]; then
        tab=$(echo "$now - $begin" | bc)
    fi
    [ "$(tail -n 1 "$PAKRONA_WINE_STATE/text.txt")" = EndScript ] && break
    # Each question starts a program under Wine: asked seldom, they leave the processors to the window.
    if [ -z "$tab" ]; then sleep 0.1; else sleep 1; fi
done
whole=$(echo "$now - $begin" | bc)
shown=$(uid items 'C:\bench-src\large.scp' lstFiles --timeout 600 | wc -l)
partners=$(uid items 'C:\bench-src\large.scp' List1 --timeout 600 | wc -l)
if [ "$shown" -ne $((lines / 2)) ] || [ "$partners" -ne $((lines / 2)) ]; then
    fail "the window shows $shown and $partners entries instead of $((lines / 2))"
fi
uid close "Pakrona 4.0" >/dev/null
wait_app 30
printf 'Pakstudio.exe started with a script of %d file entries (%d list lines): document window after %.2f s\n' \
    "$entries" "$shown" "$opened"
printf 'then the tab " Скрипт" with the script text after %.2f s, all of it after %.2f s (the two answers within %.2f s meanwhile)\n' \
    "$tab" "$whole" "$slowest"
printf 'Pakstudio.exe started without a script: start page after %.2f s\n' "$empty"
wine "$PAKRONA_WIN_BUILD_DIR/script/file_list_bench.exe" 'C:\bench-src\large.scp' >"$PAKRONA_WINE_STATE/add.txt" 2>&1 ||
    fail "file_list_bench.exe: $(cat "$PAKRONA_WINE_STATE/add.txt")"
tr -d '\r' <"$PAKRONA_WINE_STATE/add.txt"

