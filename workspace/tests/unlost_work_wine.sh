#!/bin/bash
# unlost_work_wine.sh: work a user must not lose in Pakstudio.exe under Wine. A script window closed while
# its F5 build copies, and Ctrl+N pressed meanwhile: the build stops, the window closes after it, the
# program keeps running and builds again from the new window. A name typed right after the wizard's name
# page and the group dialog open lands in their name boxes (no mnemonic of "Отм&ена" takes a letter).
# 3,000 files with long Cyrillic names chosen at once in the system's open dialog all arrive in the list.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
BIG_WIN='C:\Большие файлы'
BIG=$(unix_path "$BIG_WIN")
MANY_WIN='C:\Много файлов для списка'
MANY=$(unix_path "$MANY_WIN")
PACKAGE=$(unix_path 'C:\Приложение v. 1.0.install')
FRAME="Pakrona 4.0"
OPEN_DIALOG="Выбор файлов для добавки в список"
WIZARD="Мастер создания инсталляций - Pakrona"
GROUP_DIALOG="Добавить программную группу"
LANGUAGE="Выбор языка установки"
SETTINGS='HKCU\Software\Pakrona\Pakronix'
TYPED="Мой Редактор 2"

rm -rf "$TOOLS" "$BIG" "$MANY" "$PACKAGE"
mkdir -p "$(dirname "$TOOLS")" "$BIG" "$MANY"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete "$SETTINGS" /f >/dev/null 2>&1
for i in $(seq -w 1 24); do
    head -c 8000000 /dev/zero >"$BIG/часть $i.bin"
done
# Names of about 60 characters: together far more than the open dialog's first 64 K characters.
names="$TEST_DIR/names.txt"
for i in $(seq -w 1 3000); do
    name="документ с длинным именем для проверки списка номер $i.txt"
    printf 'x' >"$MANY/$name"
    printf '"%s" ' "$name"
done >"$names"
echo "   $(wc -c <"$names") bytes of quoted names"

# build_and_wait WINDOW: F5 with the Russian package, until the build is done.
build_and_wait() {
    expect_rc 0 uid key "$1" F5
    expect_rc 0 uid wait "$LANGUAGE"
    expect_rc 0 uid click "$LANGUAGE" cmdYes
    expect_text "$1" lblCompileState "Статус: Компиляция завершена" 120
}

echo "== a script window closed during its build, Ctrl+N meanwhile"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
STUDIO_PID=$APP_LAST_PID
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_rc 0 uid click "$FRAME" "lblLink(0)"
expect_rc 0 uid wait "Скрипт1"
expect_rc 0 uid click "Скрипт1" cmdAdd
expect_rc 0 uid file "$OPEN_DIALOG" "$BIG_WIN"
expect_rc 0 uid file "$OPEN_DIALOG" "$(cd "$BIG" && printf '"%s" ' *.bin)"
expect_rc 0 uid gone "$OPEN_DIALOG"
# Thousands of small files besides: copying them one by one keeps the build busy long enough to close
# its window midway, whatever the speed of the disk.
expect_rc 0 uid click "Скрипт1" cmdAdd
expect_rc 0 uid file "$OPEN_DIALOG" "$MANY_WIN"
expect_rc 0 uid file "$OPEN_DIALOG" "@$(win_path "$names")" --timeout 60
expect_rc 0 uid gone "$OPEN_DIALOG" --timeout 60
expect_rc 0 uid select "Скрипт1" SSTab1 6
expect_rc 0 uid click "Скрипт1" chkArchiveEm
expect_rc 0 uid key "Скрипт1" F5
expect_rc 0 uid wait "$LANGUAGE"
expect_rc 0 uid click "$LANGUAGE" cmdYes
expect_text "Скрипт1" lblCompileState "Статус: Идет компиляция скрипта" 20
expect_rc 0 uid close "Скрипт1"
# Ctrl+N right after: the closing window's menu makes a new window while its build still stops; once it
# has gone, the frame's menu asks for the kind of script.
expect_rc 0 uid key "$FRAME" Ctrl+N
for _ in $(seq 100); do
    uid wait "Скрипт2" --timeout 0.2 >/dev/null 2>&1 && break
    if uid wait "Создание скрипта" --timeout 0.2 >/dev/null 2>&1; then
        expect_rc 0 uid click "Создание скрипта" optNormal
        expect_rc 0 uid click "Создание скрипта" cmdOK
    fi
done
expect_rc 0 uid wait "Скрипт2" --timeout 30
expect_rc 0 uid gone "Скрипт1" --timeout 60
kill -0 "$STUDIO_PID" 2>/dev/null || fail "Pakstudio ended"
[ ! -e "$PACKAGE/files.lst" ] || fail "the stopped build went on to write files.lst"
echo "   the build stopped, its window closed, Pakstudio runs on"

echo "== the new window builds"
expect_rc 0 uid click "Скрипт2" cmdAdd
expect_rc 0 uid file "$OPEN_DIALOG" "$BIG_WIN\\часть 01.bin"
expect_rc 0 uid gone "$OPEN_DIALOG"
build_and_wait "Скрипт2"
[ -f "$PACKAGE/files.lst" ] || fail "no files.lst after the second build"
echo "   ok"

echo "== 3,000 files chosen at once"
expect_rc 0 uid click "Скрипт2" cmdReset
expect_rc 0 uid click "Скрипт2" cmdAdd
expect_rc 0 uid file "$OPEN_DIALOG" "$MANY_WIN"
expect_rc 0 uid file "$OPEN_DIALOG" "@$(win_path "$names")" --timeout 60
expect_rc 0 uid gone "$OPEN_DIALOG" --timeout 60
uid items "Скрипт2" lstFiles >"$TEST_DIR/list.txt" || fail "no file list"
expect_eq 3000 "$(grep -c 'документ с длинным именем' "$TEST_DIR/list.txt")" "entries in the list"
expect_eq "документ с длинным именем для проверки списка номер 3000.txt" \
    "$(tail -n 1 "$TEST_DIR/list.txt" | sed 's/^[ *] //')" "the last entry"
echo "   3000 entries"

echo "== a name typed right after the wizard's name page and the group dialog open"
expect_rc 0 uid close "$FRAME"
wait_app 30
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_rc 0 uid click "$FRAME" "lblLink(1)"
expect_rc 0 uid wait "$WIZARD"
expect_rc 0 uid click "$WIZARD" cmdNext
expect_text "$WIZARD" lblCurrentStep "Шаг 1. Имя программы"
expect_rc 0 uid type "$WIZARD" "$TYPED"
expect_text "$WIZARD" txtWndText "$TYPED"
expect_rc 0 uid click "$WIZARD" cmdNext
expect_text "$WIZARD" lblCurrentStep "Шаг 2. Создание программных групп"
expect_rc 0 uid click "$WIZARD" cmdAddGroup
expect_rc 0 uid wait "$GROUP_DIALOG"
expect_rc 0 uid type "$GROUP_DIALOG" "$TYPED"
expect_text "$GROUP_DIALOG" txtGroupName "$TYPED"
expect_text "$GROUP_DIALOG" txtPath "\\$TYPED"
expect_rc 0 uid click "$GROUP_DIALOG" cmdOK
expect_rc 0 uid gone "$GROUP_DIALOG"
uid items "$WIZARD" lstGroups | grep -qF "$TYPED (\\$TYPED)" || fail "the typed group is not in the wizard's list"
expect_rc 0 uid click "$WIZARD" cmdCancel
expect_rc 0 uid gone "$WIZARD"
expect_rc 0 uid close "$FRAME"
wait_app 30
echo "   ok"
