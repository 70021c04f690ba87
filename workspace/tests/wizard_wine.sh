#!/bin/bash
# wizard_wine.sh: the newcomer's path through Pakstudio.exe under Wine, from the tool folder in
# C:\Program Files\Pakrona 4.0. The start page's wizard link opens the script wizard over "Скрипт1"; its
# four steps name the program, keep two groups (one added through the group dialog), add files to the
# main group and to each group through the system's open dialog, and "&Готово" fills the script. The
# script is saved, F5 builds it, and Setup.exe installs it with the Custom type and one group deselected:
# exactly the files of the main group and of the chosen group arrive. The distribution browser then
# lists the package with its sizes and each entry with the package icon, and its properties say it is
# archived. The wizard and the browser show their pictures. With PAKRONA_SHOTS set to a
# folder, screenshots of the wizard's pages and of the browser are saved there.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"
. "$PAKRONA_SOURCE_DIR/tests/wine/packages.sh"

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
NAME="Мастер тест v. 2"
SRC_WIN='C:\Исходные файлы'
SRC=$(unix_path "$SRC_WIN")
SCRIPT_WIN='C:\Мои скрипты\из мастера.scp'
PACKAGE=$(unix_path "C:\\$NAME.install")
DEST=$(unix_path "C:\\Program Files\\$NAME")
FRAME="Pakrona 4.0"
WIZARD="Мастер создания инсталляций - Pakrona"
FILES_DIALOG="Выбор файлов для добавки в список"
SETTINGS='HKCU\Software\Pakrona\Pakronix'

rm -rf "$TOOLS" "$SRC" "$PACKAGE" "$DEST" "$(unix_path 'C:\Мои скрипты')" "$(unix_path "C:\\pk_data\\$NAME")"
mkdir -p "$(dirname "$TOOLS")" "$SRC/docs" "$(unix_path 'C:\Мои скрипты')"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete "$SETTINGS" /reg:64 /f >/dev/null 2>&1
head -c 150000 /dev/urandom >"$SRC/программа.exe"
head -c 20000 /dev/urandom >"$SRC/библиотека общая.dll"
printf 'read me\r\n' >"$SRC/readme.txt"
head -c 30000 /dev/urandom >"$SRC/docs/руководство.pdf"
head -c 100 /dev/urandom >"$SRC/docs/пример 1.dat"

# wizard_page INDEX TITLE: the wizard shows that page.
wizard_page() {
    expect_text "$WIZARD" lblCurrentStep "$2"
    shot "wizard-$1"
}

echo "== the start page's link opens the wizard over a new script window"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_rc 0 uid click "$FRAME" "lblLink(1)"
expect_rc 0 uid wait "$WIZARD"
expect_rc 0 uid wait "Скрипт1"
wizard_page 0-welcome "Добро пожаловать"
expect_pictures "$WIZARD" imgWizard
expect_text "$WIZARD" cmdNext "&Далее >"

echo "== step 1: the program name"
expect_rc 0 uid click "$WIZARD" cmdNext
wizard_page 1-name "Шаг 1. Имя программы"
expect_text "$WIZARD" txtWndText "Приложение v. 1.0"
expect_rc 0 uid set "$WIZARD" txtWndText "$NAME"

echo "== step 2: two program groups, one of them added through the group dialog"
expect_rc 0 uid click "$WIZARD" cmdNext
wizard_page 2-groups "Шаг 2. Создание программных групп"
for index in 2 1; do
    expect_rc 0 uid select "$WIZARD" lstGroups "$index"
    expect_rc 0 uid click "$WIZARD" cmdDeleteGroup
done
expect_rc 0 uid click "$WIZARD" cmdAddGroup
GROUP_DIALOG="Добавить программную группу"
expect_rc 0 uid wait "$GROUP_DIALOG"
expect_rc 0 uid set "$GROUP_DIALOG" txtGroupName "Примеры работ"
expect_text "$GROUP_DIALOG" txtPath '\Примеры работ'
expect_rc 0 uid set "$GROUP_DIALOG" txtDesc "Примеры для пользователя"
shot wizard-2-group-dialog
expect_rc 0 uid click "$GROUP_DIALOG" cmdOK
expect_rc 0 uid gone "$GROUP_DIALOG"
want_groups=$(printf '  %s\n' 'Программа (\bin)' 'Примеры работ (\Примеры работ)')
expect_eq "$want_groups" "$(uid items "$WIZARD" lstGroups)" "groups"

echo "== step 3: files for the main group and for each group, through the open dialog"
expect_rc 0 uid click "$WIZARD" cmdNext
wizard_page 3-files "Шаг 3. Добавление файлов"
expect_text "$WIZARD" cboLST "#1 Главная группа"
expect_rc 0 uid click "$WIZARD" cmdAddFiles
expect_rc 0 uid file "$FILES_DIALOG" "$SRC_WIN\\readme.txt"
expect_rc 0 uid select "$WIZARD" cboLST 1
expect_rc 0 uid click "$WIZARD" cmdAddFiles
expect_rc 0 uid file "$FILES_DIALOG" "$SRC_WIN"
expect_rc 0 uid file "$FILES_DIALOG" '"программа.exe" "библиотека общая.dll"'
expect_rc 0 uid select "$WIZARD" cboLST 2
expect_rc 0 uid click "$WIZARD" cmdAddFiles
expect_rc 0 uid file "$FILES_DIALOG" "$SRC_WIN\\docs"
expect_rc 0 uid file "$FILES_DIALOG" '"руководство.pdf" "пример 1.dat"'
FILES=$(printf '  %s\n' '#1 readme.txt' '#2 программа.exe' '#2 библиотека общая.dll' '#3 руководство.pdf' '#3 пример 1.dat' |
    LC_ALL=C sort)
expect_eq "$FILES" "$(uid items "$WIZARD" lstFiles | LC_ALL=C sort)" "wizard files"
shot wizard-3-files-added

echo "== step 4 and the finish page"
expect_rc 0 uid click "$WIZARD" cmdNext
wizard_page 4-options "Шаг 4. Установка особых опций"
expect_rc 0 uid click "$WIZARD" cmdNext
wizard_page 5-finish "Успешное завершение работы"
expect_text "$WIZARD" cmdNext "&Готово"
expect_rc 0 uid click "$WIZARD" cmdNext
uid msgbox >"$TEST_DIR/todo.txt" || fail "no to-do message"
grep -q 'Мастер создания инсталляции завершил свою работу.' "$TEST_DIR/todo.txt" || fail "not the to-do message"
expect_rc 0 uid answer ok
expect_rc 0 uid gone "$WIZARD"
expect_text "Скрипт1" txtProgName "$NAME"
uid items "Скрипт1" lstFiles | sed 's/^..//' >"$TEST_DIR/list.txt"
want_list=$(printf '%s\n' readme.txt '[Group]' Name Программа Path '\bin' Desc 'Главная программная группа' \
    ModifyFlag 1 программа.exe 'библиотека общая.dll' '[Group]' Name 'Примеры работ' Path '\Примеры работ' Desc \
    'Примеры для пользователя' ModifyFlag 0 руководство.pdf 'пример 1.dat')
expect_eq "$want_list" "$(cat "$TEST_DIR/list.txt")" "the script's file list"
shot wizard-6-script
echo "   file list: the main group's file, then each group's block with its files"

echo "== saved, then built with F5"
expect_rc 0 uid select "Скрипт1" SSTab1 7
expect_rc 0 uid click "Скрипт1" cmdSaveScript
expect_rc 0 uid file "Сохранение скрипта как" "$SCRIPT_WIN"
expect_rc 0 uid wait "$SCRIPT_WIN"
[ -f "$(unix_path "$SCRIPT_WIN")" ] || fail "the script was not saved"
expect_rc 0 uid key "$SCRIPT_WIN" F5
expect_rc 0 uid wait "Выбор языка установки"
expect_rc 0 uid select "Выбор языка установки" cboLangCode 1
expect_rc 0 uid click "Выбор языка установки" cmdYes
expect_text "$SCRIPT_WIN" lblCompileState "Статус: Компиляция завершена" 60
for file in Setup.exe Unpak.exe setup.rar archi.ini files.lst; do
    [ -f "$PACKAGE/$file" ] || fail "no $file in the package"
done
expect_rc 0 uid close "$FRAME"
wait_app 20

echo "== Setup.exe installs it: Custom, the second group deselected"
# The component dialog lists the files of no group first.
install "$PACKAGE" en optCustom 2
expected=$(printf '%s\n' "bin/библиотека общая.dll" "bin/программа.exe" "readme.txt" | LC_ALL=C sort)
expect_eq "$expected" "$(cd "$DEST" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" "installed files"
cmp -s "$SRC/readme.txt" "$DEST/readme.txt" || fail "readme.txt differs"
cmp -s "$SRC/программа.exe" "$DEST/bin/программа.exe" || fail "программа.exe differs"
echo "   installed: $expected" | tr '\n' ' '
echo

echo "== the distribution browser lists the package with its sizes"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_rc 0 uid click "$FRAME" "lblLink(3)"
BROWSER='Дистрибутивы (C:\)'
expect_rc 0 uid wait "$BROWSER"
uid items "$BROWSER" lvwInstallations >"$TEST_DIR/packages.txt" || fail "no package list"
row=$(grep -n "^  $NAME	" "$TEST_DIR/packages.txt") || fail "the package is not listed: $(cat "$TEST_DIR/packages.txt")"
size() { stat -c %s "$PACKAGE/$1"; }
expect_eq "  $NAME	$(size Setup.exe)	$(size Unpak.exe)	$(size setup.rar)" "${row#*:}" "the package's row"
# Every entry has the package icon, the first picture of the list's image list.
expect_eq "$(sed 's/.*/0/' "$TEST_DIR/packages.txt")" "$(uid pictures "$BROWSER" lvwInstallations)" "the entries' icons"
expect_pictures "$BROWSER" imgBrowser
index=$((${row%%:*} - 1))
expect_rc 0 uid select "$BROWSER" lvwInstallations "$index"
expect_text "$BROWSER" lblSelected "$NAME"
shot browser
expect_rc 0 uid click "$BROWSER" lblView
expect_rc 0 uid wait "Информация о дистрибутиве"
properties=$(uid get "Информация о дистрибутиве" lblCCTextData)
printf '%s\n' "$properties" | grep -qx 'Архивный: Да' || fail "properties: $properties"
printf '%s\n' "$properties" | grep -qxF "Папка: C:\\$NAME.install" || fail "properties: $properties"
shot browser-properties
expect_rc 0 uid click "Информация о дистрибутиве" cmdClose
expect_rc 0 uid gone "Информация о дистрибутиве"
expect_rc 0 uid click "$BROWSER" lblCloseTheWindow
expect_rc 0 uid gone "$BROWSER"
expect_rc 0 uid close "$FRAME"
wait_app 20
echo "   listed with its sizes; properties: archived"
