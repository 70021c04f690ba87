#!/bin/bash
# folder_import_bench.sh [FILES]: under Wine, times the folder import of Pakstudio.exe in the groups mode:
# a folder of FILES files (default 50,000) in 100 subfolders, from OK in the folder picker to the document window
# answering again, with every entry in its list (walk, entries, one refill of the lists, one
# regeneration of the script text). While it runs, the scanning window's progress text is read now and
# then: each reading is the window answering in the middle of the import. Uses the programs of
# build/windows (./pakrona build, or PAKRONA_WIN_BUILD_DIR) and a Wine prefix and Xvfb of its own.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
files=${1:-50000}
# shellcheck source=bench/wine_bench.sh
. "$root/bench/wine_bench.sh"

tools="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
tree=$(unix_path 'C:\bench-tree')
python3 - "$tree" "$files" <<'PY'
import os, sys
tree, files = sys.argv[1], int(sys.argv[2])
for i in range(100):
    os.makedirs(os.path.join(tree, "Папка %d" % i), exist_ok=True)
for i in range(files):
    open(os.path.join(tree, "Папка %d" % (i % 100), "файл_%d.dll" % i), "wb").close()
PY

start_app "$tools" "$tools/Pakstudio.exe"
uid wait "Pakrona 4.0" --timeout 60 >/dev/null || fail "no frame"
uid click "Pakrona 4.0" "lblLink(0)" >/dev/null || fail "no start page"
uid wait "Скрипт1" >/dev/null || fail "no document window"
uid click "Скрипт1" cmdAddFolder >/dev/null
uid wait "Добавление папки" >/dev/null || fail "no folder import dialog"
uid click "Добавление папки" optAddGroups >/dev/null
uid click "Добавление папки" cmdOK >/dev/null
begin=$(date +%s.%N)
uid pickfolder "Выберите папку." 'C:\bench-tree' >/dev/null || fail "the folder picker did not take the folder"
# The scanning window closes once the lists are filled; the dialog, hidden while the import runs, is
# unloaded just before the script text is regenerated; the window answers again when that is done.
loaded() { uid windows | awk -F'\t' -v title="$1" '$1 == title' | grep -q .; }
readings=0
last=""
filled=""
while loaded "Добавление папки"; do
    if [ -z "$filled" ] && ! loaded "Сканирование папки..."; then
        filled=$(date +%s.%N)
    fi
    text=$(uid get "Сканирование папки..." lblProgress --timeout 1 2>/dev/null) && [ -n "$text" ] && {
        readings=$((readings + 1))
        last=$text
    }
    sleep 0.5
done
filled=${filled:-$(date +%s.%N)}
until [ "$(uid get "Скрипт1" lblCompileState 2>/dev/null)" = "Статус: Компиляция не начата" ]; do sleep 0.2; done
end=$(date +%s.%N)
entries=$(uid items "Скрипт1" lstFiles --timeout 600 | wc -l)
[ "$entries" -eq $((files + 700)) ] || fail "the list holds $entries entries instead of $((files + 700))"
printf 'folder import of %d files in 100 groups: %d entries in %.2f s (lists filled after %.2f s); %d progress readings while it ran (last: %s)\n' \
    "$files" "$entries" "$(echo "$end - $begin" | bc)" "$(echo "$filled - $begin" | bc)" "$readings" "$last"
