#!/bin/bash
# pakstudio_registry_wine.sh: the tabs " Реестр системы", " Системные файлы" and " Установка шрифтов" of
# Pakstudio's document window under Wine, with the Russian code page, in the window of a script with one
# program file named on the command line. Four registry values of the three data types are added through
# the fields, and one of them deleted again from its tree node after the question; a system file is chosen
# in the real open dialog, two fonts together in the drive root. F5 builds the package from that window and
# Setup.exe installs it: `wine reg query` finds the three values and not the deleted one, the system file
# lies in both system folders and is listed in <name>_sys.lst, the fonts in the fonts folder.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

# Every Wine program of this test runs with the Russian code pages.
russian_code_pages

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
NAME="Реестр и шрифты v. 1.0"
SCRIPT_WIN='C:\Системные файлы\реестр.scp'
WIN=$SCRIPT_WIN
FRAME="Pakrona 4.0"
SETTINGS='HKCU\Software\Pakrona\Pakronix'
SRC_WIN='C:\Системные файлы'
SRC=$(unix_path "$SRC_WIN")
PACKAGE=$(unix_path "C:\\$NAME.install")
DEST=$(unix_path "C:\\Program Files\\$NAME")
DATA=$(unix_path "C:\\pk_data\\$NAME")
ROOT=$(unix_path "C:\\")
KEY='HKEY_CURRENT_USER\Software\Pakrona Реестр\Настройки'
QUERY_KEY='HKCU\Software\Pakrona Реестр\Настройки'
UNINSTALL="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$NAME"

# Windows has both SYSTEM and SYSTEM32; a 64-bit Wine prefix lacks the first.
SYSTEM=$(windows_folder system)
mkdir -p "$SYSTEM"
SYSTEM32=$(windows_folder system32)
FONTS=$(windows_folder fonts)

# What an earlier run left behind; the tool folder as an installation would lay it out, started without
# the splash window.
cleanup() {
    rm -rf "$TOOLS" "$SRC" "$PACKAGE" "$DEST" "$DATA"
    rm -f "$ROOT/pkreg1.ttf" "$ROOT/pkreg2.fon" "$SYSTEM/pkreg.dll" "$SYSTEM32/pkreg.dll" \
        "$SYSTEM/${NAME}_sys.lst" "$FONTS/pkreg1.ttf" "$FONTS/pkreg2.fon"
    wine reg delete 'HKCU\Software\Pakrona Реестр' /reg:64 /f >/dev/null 2>&1 </dev/null
    wine reg delete "$UNINSTALL" /reg:64 /f >/dev/null 2>&1 </dev/null
    wine reg delete "$SETTINGS" /reg:64 /f >/dev/null 2>&1 </dev/null
}
cleanup
mkdir -p "$(dirname "$TOOLS")" "$SRC"
cp -r "$BUILT" "$TOOLS"
printf 'shared library of the registry test' >"$SRC/pkreg.dll"
head -c 50000 /dev/urandom >"$SRC/program.bin"
# A build needs one program file: the script brings it, the tabs bring the rest.
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" "Set Option UseArchiver=" " 1" \
        "Set Option AllFiles=" program.bin "$SRC_WIN\\program.bin" EndScript
} | iconv -f UTF-8 -t CP1251 >"$SRC/реестр.scp"
printf 'first font' >"$ROOT/pkreg1.ttf"
printf 'second font' >"$ROOT/pkreg2.fon"
wine_out reg add "$SETTINGS\\000003" /reg:64 /v 000001 /d 0 /f >/dev/null

echo "== the script $SCRIPT_WIN with one program file, named on the command line"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe" 'C:\Системные' 'файлы\реестр.scp'
expect_rc 0 uid wait "$WIN" --timeout 30
expect_text "$WIN" txtProgName "$NAME"

echo "== registry values of the three data types"
expect_rc 0 uid select "$WIN" SSTab1 2
expect_text "$WIN" txtKey 'HKEY_LOCAL_MACHINE\MyCompany\MyProgram\Settings'
expect_text "$WIN" cboREGDATAType "REG_SZ : Содержит строку"
# add_value PARAMETER VALUE TYPE: the key field is emptied by every add, the parameter field is not.
add_value() {
    expect_rc 0 uid set "$WIN" txtKey "$KEY"
    expect_rc 0 uid set "$WIN" txtParameter "$1"
    expect_rc 0 uid set "$WIN" txtValue "$2"
    expect_rc 0 uid select "$WIN" cboREGDATAType "$3"
    expect_rc 0 uid click "$WIN" cmdAddRegString
    expect_text "$WIN" txtKey ""
    expect_text "$WIN" txtParameter "$1"
    expect_text "$WIN" cboREGDATAType "REG_SZ : Содержит строку"
}
add_value "Папка" 'C:\\Мои данные' 0
add_value "Запуски" 0000002a 1
add_value "Флаги" 01,02,ff 2
add_value "Лишний" "удалить" 0
tree=$(printf '%s\n' "  Конечный компьютер" "    $KEY" "      Папка" "        C:\\\\Мои данные" "      Запуски" \
    "        dword:0000002a" "      Флаги" "        hex:01,02,ff" "      Лишний" "        удалить")
expect_eq "$tree" "$(uid items "$WIN" tvwList2)" "registry tree"
echo "   tree: $(uid items "$WIN" tvwList2 | sed 's/^ *//' | tr '\n' '|')"

echo "== the value node of \"Лишний\" deleted after the question"
expect_rc 0 uid select "$WIN" tvwList2 9
expect_text "$WIN" tvwList2 "удалить"
expect_rc 0 uid click "$WIN" cmdDeleteRegEntry
uid msgbox >"$TEST_DIR/question.txt" || fail "no question before deleting"
expect_eq "$(printf '%s\n' "$FRAME" "Вы действительно хотите удалить это значение реестра?" "" \
    "ВНИМАНИЕ: Результат этого действия нельзя отменить!")" "$(cat "$TEST_DIR/question.txt")" "question"
expect_rc 0 uid answer yes
expect_eq "$(printf '%s\n' "$tree" | head -n 8)" "$(uid items "$WIN" tvwList2)" "registry tree after the deletion"
expect_rc 0 uid select "$WIN" SSTab1 7
script_text=$(uid get "$WIN" txtScript | tr -d '\r')
section=$(printf '%s\n' "$script_text" | sed -n '/^Set Option WinRegEntries=$/,/^Set Option /p' | sed '1d;$d')
expect_eq "$(printf '%s\n' "[$KEY]" '"Папка"="C:\\Мои данные"' '"Запуски"=dword:0000002a' '"Флаги"=hex:01,02,ff')" \
    "$section" "registry section of the script text"
echo "   script text: $(printf '%s\n' "$section" | tr '\n' '|')"

echo "== a system file through the open dialog"
expect_rc 0 uid select "$WIN" SSTab1 4
expect_rc 0 uid click "$WIN" cmdAddSysFile
expect_rc 0 uid file "Выбор файла для добавки в список системных" "$SRC_WIN\\pkreg.dll"
expect_rc 0 uid gone "Выбор файла для добавки в список системных"
expect_eq "  pkreg.dll" "$(uid items "$WIN" lstSystemFiles)" "system files"

echo "== two fonts chosen together in the drive root C:\\"
expect_rc 0 uid select "$WIN" SSTab1 5
expect_rc 0 uid click "$WIN" cmdAdd13
FONT_DIALOG="Выбор файла для добавки в список шрифтов"
expect_rc 0 uid file "$FONT_DIALOG" "C:\\"
expect_rc 0 uid file "$FONT_DIALOG" '"pkreg1.ttf" "pkreg2.fon"'
expect_rc 0 uid gone "$FONT_DIALOG"
expect_eq "$(printf '%s\n' "  pkreg1.ttf" "  pkreg2.fon")" "$(uid items "$WIN" lst13)" "fonts"
expect_rc 0 uid select "$WIN" SSTab1 7
script_text=$(uid get "$WIN" txtScript | tr -d '\r')
for option in SystemFiles FontFiles; do
    sections+=$(printf '%s\n' "$script_text" | sed -n "/^Set Option $option=\$/,/^Set Option /p" | sed '1d;$d')$'\n'
done
expect_eq "$(printf '%s\n' pkreg.dll "$SRC_WIN\\pkreg.dll" pkreg1.ttf 'C:\pkreg1.ttf' pkreg2.fon 'C:\pkreg2.fon')" \
    "${sections%$'\n'}" "system file and font sections"
echo "   script text: $(printf '%s' "$sections" | tr '\n' '|')"

echo "== F5 builds the package from this window"
expect_rc 0 uid key "$WIN" F5
expect_rc 0 uid wait "Выбор языка установки"
expect_rc 0 uid select "Выбор языка установки" cboLangCode 1
expect_rc 0 uid click "Выбор языка установки" cmdYes
expect_text "$WIN" lblCompileState "Статус: Компиляция завершена" 60
for file in Setup.exe reg.lst sys.lst sys0.00 fonts.lst fnt0.00 fnt1.00; do
    [ -f "$PACKAGE/$file" ] || fail "no $file in the package"
done
echo "   package: $(cd "$PACKAGE" && ls | tr '\n' ' ')"
expect_rc 0 uid close "$FRAME"
wait_app 20

echo "== Setup.exe installs it"
start_app "$PACKAGE" "$PACKAGE/Setup.exe"
expect_rc 0 uid wait "Welcome" --timeout 60
expect_rc 0 uid click "Welcome" cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
# No program groups: the setup type page is left out.
ready_to_finish "Ready to Install" "Setup Complete" "Restart computer later."

echo "== what Setup.exe left on the system"
cmp -s "$SRC/program.bin" "$DEST/program.bin" || fail "program.bin was not installed as built"
expect_eq 'C:\Мои данные' "$(reg_text "$QUERY_KEY" "Папка")" "string value"
expect_eq 0x2a "$(reg_text "$QUERY_KEY" "Запуски")" "number value"
expect_eq 0102FF "$(reg_text "$QUERY_KEY" "Флаги")" "binary value"
expect_eq "" "$(reg_text "$QUERY_KEY" "Лишний" 1)" "the deleted value"
echo "   registry: $QUERY_KEY: Папка=C:\\Мои данные Запуски=0x2a Флаги=0102FF, no Лишний"
for folder in "$SYSTEM" "$SYSTEM32"; do
    cmp -s "$SRC/pkreg.dll" "$folder/pkreg.dll" || fail "pkreg.dll missing in $folder"
done
expect_eq pkreg.dll "$(tr -d '\r' <"$SYSTEM/${NAME}_sys.lst")" "shared-file list"
echo "   system file: pkreg.dll in C:\\windows\\system and system32, listed in ${NAME}_sys.lst"
cmp -s "$ROOT/pkreg1.ttf" "$FONTS/pkreg1.ttf" || fail "pkreg1.ttf missing in the fonts folder"
cmp -s "$ROOT/pkreg2.fon" "$FONTS/pkreg2.fon" || fail "pkreg2.fon missing in the fonts folder"
echo "   fonts: pkreg1.ttf and pkreg2.fon in C:\\windows\\Fonts"
cleanup
echo "ok: registry values, a system file and fonts added in Pakstudio, built with F5, installed by Setup.exe"
