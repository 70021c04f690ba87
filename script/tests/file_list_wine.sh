#!/bin/bash
# file_list_wine.sh: the file list tab of Pakstudio.exe under Wine. Two files chosen together in the
# system's open dialog, a folder tree imported in the groups mode through the folder picker (a hidden and a
# read-only file, Cyrillic names, a subfolder without files), a group added by hand after its name was
# refused once, and a file added into it; one entry removed with the Delete key; then F5 builds the package from that window, Setup.exe installs
# it (setup type Full) and every file lands in its group's folder as it was.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
NAME="Файлы и группы 1.0"
FILES_WIN='C:\Исходники программы'
FILES=$(unix_path "$FILES_WIN")
TREE_WIN='C:\Папка данных'
TREE=$(unix_path "$TREE_WIN")
PACKAGE=$(unix_path "C:\\$NAME.install")
DEST=$(unix_path "C:\\Program Files\\$NAME")
FRAME="Pakrona 4.0"
DOC="Скрипт1"
OPEN_DIALOG="Выбор файлов для добавки в список"
SETTINGS='HKCU\Software\Pakrona\Pakronix'

rm -rf "$TOOLS" "$FILES" "$TREE" "$PACKAGE" "$DEST" "$(unix_path "C:\\pk_data\\$NAME")"
mkdir -p "$(dirname "$TOOLS")"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete "$SETTINGS" /reg:64 /f >/dev/null 2>&1

mkdir -p "$FILES" "$TREE/Sub/Deep" "$TREE/Пусто"
head -c 150000 /dev/urandom >"$FILES/a.txt"
printf 'library\r\n' >"$FILES/b c.dll"
printf 'readme\r\n' >"$FILES/readme.txt"
printf 'not wanted\r\n' >"$FILES/лишний.tmp"
printf 'root\r\n' >"$TREE/корень.txt"
printf 'hidden\r\n' >"$TREE/.скрытый.cfg"
printf 'read only\r\n' >"$TREE/только чтение.txt"
chmod a-w "$TREE/только чтение.txt"
printf 'sub\r\n' >"$TREE/Sub/sub.txt"
head -c 70000 /dev/urandom >"$TREE/Sub/Deep/глубоко.bin"

echo "== a new script; the program name"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_rc 0 uid click "$FRAME" "lblLink(0)"
expect_rc 0 uid wait "$DOC"
expect_rc 0 uid select "$DOC" SSTab1 1
expect_rc 0 uid set "$DOC" txtProgName "$NAME"
expect_rc 0 uid select "$DOC" SSTab1 0

echo "== three files chosen together in the open dialog; the Delete key takes one out"
expect_rc 0 uid click "$DOC" cmdAdd
expect_rc 0 uid file "$OPEN_DIALOG" "$FILES_WIN"
expect_rc 0 uid file "$OPEN_DIALOG" '"a.txt" "b c.dll" "лишний.tmp"'
expect_rc 0 uid gone "$OPEN_DIALOG"
expect_eq "$(printf '  %s\n' a.txt "b c.dll" лишний.tmp)" "$(uid items "$DOC" lstFiles)" "the list after adding"
expect_rc 0 uid select "$DOC" lstFiles 2
expect_rc 0 uid key "$DOC" Delete lstFiles
uid msgbox >"$TEST_DIR/delete.txt" || fail "no question before deleting"
grep -q 'Вы действительно хотите удалить этот файл из списка?' "$TEST_DIR/delete.txt" || fail "not the delete question"
expect_rc 0 uid answer yes
expect_eq "$(printf '  %s\n' a.txt "b c.dll")" "$(uid items "$DOC" lstFiles)" "the list after deleting"
echo "   ok"

echo "== a folder imported in the groups mode"
expect_rc 0 uid click "$DOC" cmdAddFolder
expect_rc 0 uid wait "Добавление папки"
expect_rc 0 uid click "Добавление папки" optAddGroups
expect_rc 0 uid click "Добавление папки" cmdOK
expect_rc 0 uid pickfolder "Выберите папку." "$TREE_WIN"
expect_rc 0 uid gone "Добавление папки" --timeout 30
expect_rc 0 uid gone "Сканирование папки..." --timeout 30
uid items "$DOC" lstFiles | sed 's/^  //' >"$TEST_DIR/imported.txt"
# Wine lists a folder in the order of the Linux folder, so the order within a folder is not fixed; each
# group's own files follow its block.
expected=$(printf '%s\n' a.txt "b c.dll" .скрытый.cfg корень.txt "только чтение.txt" \
    "[Group]" Name Sub Path '\Sub' Desc Sub sub.txt \
    "[Group]" Name Deep Path '\Sub\Deep' Desc Deep глубоко.bin \
    "[Group]" Name Пусто Path '\Пусто' Desc Пусто)
expect_eq "$(sort <<<"$expected")" "$(sort "$TEST_DIR/imported.txt")" "the entries after the import"
expect_eq "a.txt" "$(head -n 1 "$TEST_DIR/imported.txt")" "the first entry"
after() { grep -A "$2" -xF -- "$1" "$TEST_DIR/imported.txt" | tail -n 1; }
expect_eq sub.txt "$(after '\Sub' 3)" "the file of the group Sub"
expect_eq глубоко.bin "$(after '\Sub\Deep' 3)" "the file of the group Deep"
# The tab strip goes on last, after the controls of every page.
expect_enabled "$DOC" SSTab1
expect_enabled "$DOC" cmdAddGroup
echo "   $(wc -l <"$TEST_DIR/imported.txt") entries"

echo "== a group by hand: a name an entry begins with is refused"
expect_rc 0 uid click "$DOC" cmdAddGroup
expect_rc 0 uid wait "Добавить программную группу"
expect_text "Добавить программную группу" txtPath '\Группа1'
expect_rc 0 uid set "Добавить программную группу" txtGroupName "КОРЕНЬ"
expect_rc 0 uid click "Добавить программную группу" cmdOK
uid msgbox >"$TEST_DIR/duplicate.txt" || fail "no message about the name"
grep -q 'Группа с таким именем уже существует!' "$TEST_DIR/duplicate.txt" || fail "not the duplicate message"
expect_rc 0 uid answer ok
expect_rc 0 uid set "Добавить программную группу" txtGroupName "Документация"
expect_text "Добавить программную группу" txtPath '\Документация'
expect_rc 0 uid click "Добавить программную группу" chkAlwaysInstall
expect_rc 0 uid click "Добавить программную группу" cmdOK
expect_rc 0 uid gone "Добавить программную группу"
expect_rc 0 uid click "$DOC" cmdAdd
expect_rc 0 uid file "$OPEN_DIALOG" "$FILES_WIN\\readme.txt"
expect_rc 0 uid gone "$OPEN_DIALOG"
expect_eq "$(printf '%s\n' "[Group]" Name Документация Path '\Документация' Desc "Программная группа 1" \
    ModifyFlag 1 readme.txt)" "$(uid items "$DOC" lstFiles | tail -n 10 | sed 's/^  //')" "the group at the end"
echo "   ok"

echo "== F5 builds the package from this window"
expect_rc 0 uid key "$DOC" F5
expect_rc 0 uid wait "Выбор языка установки"
expect_rc 0 uid select "Выбор языка установки" cboLangCode 1
expect_rc 0 uid click "Выбор языка установки" cmdYes
expect_text "$DOC" lblCompileState "Статус: Компиляция завершена" 90
uid items "Компиляция" lstCommands >"$TEST_DIR/messages.txt" || fail "no compile messages"
tail -n 1 "$TEST_DIR/messages.txt" | grep -q '0 Ошибок' || fail "the build counts errors: $(tail -n 1 "$TEST_DIR/messages.txt")"
[ -f "$PACKAGE/files.lst" ] || fail "no files.lst in the package"
echo "   package: $(cd "$PACKAGE" && ls | tr '\n' ' ')"
expect_rc 0 uid close "$FRAME"
wait_app 20

echo "== Setup.exe installs every group"
install_package "$PACKAGE" optAll
for pair in "$FILES/a.txt:a.txt" "$FILES/b c.dll:b c.dll" "$TREE/корень.txt:корень.txt" \
    "$TREE/.скрытый.cfg:.скрытый.cfg" "$TREE/только чтение.txt:только чтение.txt" \
    "$TREE/Sub/sub.txt:Sub/sub.txt" "$TREE/Sub/Deep/глубоко.bin:Sub/Deep/глубоко.bin" \
    "$FILES/readme.txt:Документация/readme.txt"; do
    cmp -s "${pair%%:*}" "$DEST/${pair#*:}" || fail "${pair#*:} was not installed as built"
done
[ -d "$DEST/Пусто" ] || fail "the empty group's folder was not made"
echo "   installed: $(cd "$DEST" && find . -type f | sort | tr '\n' ' ')"
