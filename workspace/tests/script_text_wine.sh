#!/bin/bash
# script_text_wine.sh: the tab " Скрипт" and the find and replace dialogs of the real Pakstudio.exe under
# Wine. A script opened from the command line shows its text on the tab in the writer's form; a hand edit
# goes into the model with "&Обновить скрипт" through the temporary script file; Notepad opens that file
# and what is saved there is not taken back; find selects Cyrillic text whatever its case unless
# "С учетом регистра" is checked, find next goes on and wraps after one warning; replace changes one
# file name. F5 then builds the package from that window and Setup.exe installs the renamed file. With
# PAKRONA_SHOTS set to a folder, screenshots of the tab and the dialogs are saved there. A script of 1,500
# files then shows its text whole, the second part coming in after the first; find selects a name in the
# last part, a key typed into that text, far over 30,000 characters, goes in, and a replacement changes
# that one line of it.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
NAME="Поиск и замена v. 2.0"
SRC=$(unix_path 'C:\Файлы программы')
SCRIPT_WIN='C:\Файлы программы\скрипт поиска.scp'
PACKAGE=$(unix_path "C:\\$NAME.install")
DEST=$(unix_path "C:\\Program Files\\$NAME")
FIND="Найти"
REPLACE="Найти и заменить"

rm -rf "$TOOLS" "$SRC" "$PACKAGE" "$DEST" "$(unix_path "C:\\pk_data\\$NAME")"
mkdir -p "$(dirname "$TOOLS")" "$SRC"
cp -r "$BUILT" "$TOOLS"
head -c 150000 /dev/urandom >"$SRC/program.bin"
printf 'прочти меня\r\n' | iconv -f UTF-8 -t CP1251 >"$SRC/readme.txt"
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" \
        "Set Option UseArchiver=" " 1" "Set Option AllFiles=" \
        program.bin 'C:\Файлы программы\program.bin' EndScript
} | iconv -f UTF-8 -t CP1251 >"$SRC/скрипт поиска.scp"
temp_win=$(wine_out cmd /c echo %TEMP% | tr -d '\r')
TEMP_SCRIPT=$(unix_path "$temp_win\\PKScriptTemp.scp")
rm -f "$TEMP_SCRIPT"

# selection_is TEXT: the script text's selection, once the posted click has been handled.
selection_is() {
    local deadline=$((SECONDS + 5)) actual
    while :; do
        actual=$(uid selection "$SCRIPT_WIN" txtScript)
        [ "$actual" = "$1" ] && return 0
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    expect_eq "$1" "$actual" "selected script text"
}
# expect_file_entry TEXT: waits for the file list to show the entry.
expect_file_entry() {
    local deadline=$((SECONDS + 5))
    until uid items "$SCRIPT_WIN" lstFiles | cut -c3- | grep -qxF "$1"; do
        [ "$SECONDS" -ge "$deadline" ] && fail "no entry '$1' in the file list"
        sleep 0.1
    done
}
# expect_not_found TITLE: the warning "Текст не найден" with this title, answered.
expect_not_found() {
    uid msgbox >"$TEST_DIR/box.txt" || fail "no message box"
    expect_eq "$1"$'\n'"Текст не найден" "$(cat "$TEST_DIR/box.txt")" "message box"
    expect_rc 0 uid answer ok
}

echo "== the script text shows on its tab in the writer's form"
# Separate words: Wine joins them with blanks and no quotes, as the registered open command passes a path.
start_app "$TOOLS" "$TOOLS/Pakstudio.exe" 'C:\Файлы' 'программы\скрипт' 'поиска.scp'
expect_rc 0 uid wait "$SCRIPT_WIN" --timeout 30
expect_text "$SCRIPT_WIN" txtProgName "$NAME"
expect_rc 0 uid select "$SCRIPT_WIN" SSTab1 7
uid get "$SCRIPT_WIN" txtScript >"$TEST_DIR/text.txt"
for line in "$NAME" program.bin 'C:\Файлы программы\program.bin' 'Set Option UseArchiver=' EndScript; do
    grep -qxF "$line" "$TEST_DIR/text.txt" || fail "no line '$line' in the script text"
done
echo "   $(wc -l <"$TEST_DIR/text.txt") lines"
shot script-text-1-tab

echo "== a hand edit goes into the model with \"&Обновить скрипт\""
edited=$(awk '{ print } /^Set Option AllFiles=$/ { print "readme.txt"; print "C:\\Файлы программы\\readme.txt" }' \
    "$TEST_DIR/text.txt")
expect_rc 0 uid set "$SCRIPT_WIN" txtScript "$edited"
expect_rc 0 uid click "$SCRIPT_WIN" cmdUpdate
expect_file_entry readme.txt
expect_eq "$edited" "$(iconv -f CP1251 -t UTF-8 "$TEMP_SCRIPT" | tr -d '\r')" "temporary script file"
uid get "$SCRIPT_WIN" txtScript | grep -qxF 'C:\Файлы программы\readme.txt' || fail "the new file line left the text"
echo "   the file list holds readme.txt"

echo "== Notepad opens the temporary file; what it saves is not taken back"
expect_rc 0 uid click "$SCRIPT_WIN" cmdEditText
deadline=$((SECONDS + 20))
until notepad=$(uid windows | awk -F'\t' '$1 ~ /PKScriptTemp/ && $3 == 1 { print $1; exit }') && [ -n "$notepad" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "Notepad did not open the temporary script file"
    sleep 0.2
done
echo "   Notepad: $notepad"
expect_rc 0 uid close "$notepad"
expect_rc 0 uid gone "$notepad"
sed "s/^$NAME\$/Из Блокнота/" <<<"$edited" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$TEMP_SCRIPT"
expect_rc 0 uid click "$SCRIPT_WIN" cmdUpdate
sleep 0.5
expect_text "$SCRIPT_WIN" txtProgName "$NAME"
echo "   the program name stayed $NAME"

echo "== find: Cyrillic letters whatever their case, unless \"С учетом регистра\""
expect_rc 0 uid click "$SCRIPT_WIN" cmdSearch
expect_rc 0 uid wait "$FIND"
[ "$(uid controls "$FIND" | awk -F'\t' '$1 == "cmdFind" { print $4 }')" = 0 ] || fail "\"&Найти\" is enabled without a text"
expect_rc 0 uid set "$FIND" txtToFind "файлы ПРОГРАММЫ"
shot script-text-2-find
expect_rc 0 uid click "$FIND" cmdFind
expect_rc 0 uid gone "$FIND"
selection_is "Файлы программы"
expect_rc 0 uid click "$SCRIPT_WIN" cmdFindNext
selection_is "Файлы программы"
expect_rc 0 uid click "$SCRIPT_WIN" cmdFindNext
expect_not_found "Поиск"
expect_rc 0 uid click "$SCRIPT_WIN" cmdFindNext
selection_is "Файлы программы"
expect_rc 0 uid click "$SCRIPT_WIN" cmdSearch
expect_rc 0 uid wait "$FIND"
expect_text "$FIND" txtToFind "файлы ПРОГРАММЫ"
expect_rc 0 uid click "$FIND" chkMatchCase
expect_rc 0 uid click "$FIND" cmdFind
expect_not_found "Поиск"
expect_rc 0 uid wait "$FIND"
expect_rc 0 uid click "$FIND" chkMatchCase
expect_rc 0 uid key "$FIND" Esc
expect_rc 0 uid gone "$FIND"
echo "   found, found next, wrapped after one warning; the exact case finds nothing"

echo "== replace one file name, then apply it"
expect_rc 0 uid click "$SCRIPT_WIN" cmdReplace
expect_rc 0 uid wait "$REPLACE"
expect_rc 0 uid set "$REPLACE" txtToFind "нет такого текста"
expect_rc 0 uid click "$REPLACE" cmdFind
expect_not_found "Поиск и замена"
expect_rc 0 uid set "$REPLACE" txtToFind "README.TXT"
expect_rc 0 uid set "$REPLACE" txtToReplace "Прочти меня.txt"
shot script-text-3-replace
expect_rc 0 uid click "$REPLACE" cmdFind
expect_rc 0 uid gone "$REPLACE"
uid get "$SCRIPT_WIN" txtScript >"$TEST_DIR/replaced.txt"
grep -qxF "Прочти меня.txt" "$TEST_DIR/replaced.txt" || fail "the first readme.txt was not replaced"
grep -qxF 'C:\Файлы программы\readme.txt' "$TEST_DIR/replaced.txt" || fail "more than one occurrence was replaced"
expect_rc 0 uid click "$SCRIPT_WIN" cmdUpdate
expect_file_entry "Прочти меня.txt"
echo "   the file list holds Прочти меня.txt"

echo "== F5 builds the package from this window; Setup.exe installs it"
expect_rc 0 uid key "$SCRIPT_WIN" F5
expect_rc 0 uid wait "Выбор языка установки"
expect_rc 0 uid select "Выбор языка установки" cboLangCode 1
expect_rc 0 uid click "Выбор языка установки" cmdYes
expect_text "$SCRIPT_WIN" lblCompileState "Статус: Компиляция завершена" 60
for file in Setup.exe Unpak.exe setup.rar files.lst; do
    [ -f "$PACKAGE/$file" ] || fail "no $file in the package"
done
iconv -f CP1251 -t UTF-8 "$PACKAGE/files.lst" | tr -d '\r' | grep -qxF "Прочти меня.txt" ||
    fail "files.lst does not name Прочти меня.txt"
expect_rc 0 uid close "Pakrona 4.0"
wait_app 20

install_package "$PACKAGE"
cmp -s "$SRC/program.bin" "$DEST/program.bin" || fail "program.bin was not installed as built"
cmp -s "$SRC/readme.txt" "$DEST/Прочти меня.txt" || fail "readme.txt was not installed as Прочти меня.txt"
echo "   installed: $(cd "$DEST" && ls | tr '\n' ' ')"

echo "== a long script: its whole text, find in its last lines, a key typed into it, a replacement"
LONG_WIN='C:\Файлы программы\длинный скрипт.scp'
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" "Set Option AllFiles="
    for i in $(seq 0 1499); do
        printf 'файл_%d.dll\r\nC:\\Файлы программы\\bin\\файл_%d.dll\r\n' "$i" "$i"
    done
    printf 'EndScript\r\n'
} | iconv -f UTF-8 -t CP1251 >"$SRC/длинный скрипт.scp"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe" 'C:\Файлы' 'программы\длинный' 'скрипт.scp'
expect_rc 0 uid wait "$LONG_WIN" --timeout 30
expect_text "$LONG_WIN" txtProgName "$NAME" 30
expect_rc 0 uid select "$LONG_WIN" SSTab1 7
# Found while the text may still be coming in: the selection shows once its lines are there.
expect_rc 0 uid click "$LONG_WIN" cmdSearch
expect_rc 0 uid wait "$FIND"
expect_rc 0 uid set "$FIND" txtToFind "ФАЙЛ_1499.DLL"
expect_rc 0 uid click "$FIND" cmdFind
expect_rc 0 uid gone "$FIND"
SCRIPT_WIN=$LONG_WIN selection_is "файл_1499.dll"
uid get "$LONG_WIN" txtScript >"$TEST_DIR/long.txt"
expect_eq EndScript "$(tail -n 1 "$TEST_DIR/long.txt")" "last line of the script text"
expect_eq 1500 "$(grep -c '^файл_[0-9]*\.dll$' "$TEST_DIR/long.txt")" "file lines in the script text"
echo "   $(wc -l <"$TEST_DIR/long.txt") lines, $(wc -m <"$TEST_DIR/long.txt") characters"
expect_rc 0 uid key "$LONG_WIN" Enter txtScript
deadline=$((SECONDS + 5))
until ! uid get "$LONG_WIN" txtScript | grep -qxF "файл_1499.dll"; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the typed Enter did not replace the selected name"
    sleep 0.2
done
expect_eq 1499 "$(uid get "$LONG_WIN" txtScript | grep -c '^файл_[0-9]*\.dll$')" "file lines after the typed Enter"
echo "   Enter typed over the selected name"
uid get "$LONG_WIN" txtScript >"$TEST_DIR/typed.txt"
expect_rc 0 uid click "$LONG_WIN" cmdReplace
expect_rc 0 uid wait "$REPLACE"
expect_rc 0 uid set "$REPLACE" txtToFind "файл_1498.dll"
expect_rc 0 uid set "$REPLACE" txtToReplace "предпоследний.dll"
expect_rc 0 uid click "$REPLACE" cmdFind
expect_rc 0 uid gone "$REPLACE"
expect_eq "$(sed 's/^файл_1498\.dll$/предпоследний.dll/' "$TEST_DIR/typed.txt")" \
    "$(uid get "$LONG_WIN" txtScript)" "script text after the replacement"
echo "   one name replaced in the long text"
expect_rc 0 uid close "Pakrona 4.0"
wait_app 20
