#!/bin/bash
# pakstudio_wine.sh: Pakstudio.exe under Wine, from the tool folder in C:\Program Files\Pakrona 4.0. The
# first start registers the script file types (HKCR\.scp names PKScriptFile, PKAssociate.reg is gone) and
# shows the start page with its six links; a new script window shows its nine tabs; closing it with its
# button asks, and Yes brings the start page back. Started with a script path with blanks and Cyrillic
# letters, unquoted, it opens the script with the command line as caption; F5 builds the package through
# the language, archiving and compile messages windows, and Setup.exe installs it. The frame's place
# and the options survive a restart (the toolbar stays hidden, the start-up action opens an empty script,
# every stored value reads back). With PAKRONA_SHOTS set to a folder, screenshots of the windows are saved there.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

shot() {
    [ -n "${PAKRONA_SHOTS:-}" ] || return 0
    mkdir -p "$PAKRONA_SHOTS"
    sleep 0.5
    import -display "$DISPLAY" -window root "$PAKRONA_SHOTS/pakstudio-$1.png" 2>/dev/null &&
        echo "   screenshot pakstudio-$1.png"
}

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
NAME="Приложение v. 1.0"
SRC=$(unix_path 'C:\Мои скрипты')
SCRIPT_WIN='C:\Мои скрипты\пример 1.scp'
PACKAGE=$(unix_path "C:\\$NAME.install")
DEST=$(unix_path "C:\\Program Files\\$NAME")
FRAME="Pakrona 4.0"
SETTINGS='HKCU\Software\Pakrona\Pakronix'

# What an earlier run left behind; the tool folder as an installation would lay it out.
rm -rf "$TOOLS" "$SRC" "$PACKAGE" "$DEST" "$(unix_path "C:\\pk_data\\$NAME")"
mkdir -p "$(dirname "$TOOLS")"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete "$SETTINGS" /f >/dev/null 2>&1
wine_out reg delete 'HKCR\.scp' /f >/dev/null 2>&1
wine_out reg delete 'HKCR\PKScriptFile' /f >/dev/null 2>&1

echo "== first start: the start page"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
links=(
    "Создать новый пустой скрипт" "Создать скрипт в режиме мастера" "Открыть созданный скрипт"
    "Просмотреть созданные дистрибутивы" "Просмотреть информацию о программе" "Открыть справочную систему"
)
for i in "${!links[@]}"; do
    expect_text "$FRAME" "lblLink($i)" "${links[$i]}"
done
echo "   six links: ok"
shot 1-start-page

echo "== the script file types are registered once"
wine_out reg query 'HKCR\.scp' /ve | tr -d '\r' | grep -q 'PKScriptFile' || fail "HKCR\\.scp does not name PKScriptFile"
wine_out reg query 'HKCR\.isp' /ve | tr -d '\r' | grep -q 'PKScriptFile' || fail "HKCR\\.isp does not name PKScriptFile"
command=$(wine_out reg query 'HKCR\PKScriptFile\shell\open\command' /ve | tr -d '\r' | grep REG_SZ)
case "$command" in
*'"C:\Program Files\Pakrona 4.0\Pakstudio.exe" %1'*) ;;
*) fail "open command: $command" ;;
esac
[ -e "$TOOLS/PKAssociate.reg" ] && fail "PKAssociate.reg was left in the tool folder"
echo "   HKCR\\.scp = PKScriptFile, open: $command"

echo "== the about window and the technical information"
expect_rc 0 uid click "$FRAME" "lblLink(4)"
expect_rc 0 uid wait "О программе"
expect_text "О программе" lblVersion "Версия программы 4.0.132"
shot 1-about
expect_rc 0 uid click "О программе" cmdTech
expect_rc 0 uid wait "Техническая информация [Pakrona]"
uid get "Техническая информация [Pakrona]" txtTechInfo >"$TEST_DIR/tech.txt"
for line in '  Pakrona 4 TECH INFO FILE' '  AppEXE=Pakstudio.exe' '  AppPath=C:\Program Files\Pakrona 4.0' \
    '  AppVer=4 (Release Candidate)' '  AppHelpFile=pakst.chm'; do
    grep -qxF "$line" "$TEST_DIR/tech.txt" || fail "no line '$line' in the report"
done
grep -q '^  AppFileSize=[1-9][0-9]*$' "$TEST_DIR/tech.txt" || fail "no file size in the report"
shot 1-tech
expect_rc 0 uid click "Техническая информация [Pakrona]" cmdClose
expect_rc 0 uid gone "Техническая информация [Pakrona]"
expect_rc 0 uid click "О программе" lblVersion
expect_rc 0 uid gone "О программе"
# A key hides it too; Enter does not press "Техническая информация".
expect_rc 0 uid click "$FRAME" "lblLink(4)"
expect_rc 0 uid wait "О программе"
expect_rc 0 uid key "О программе" Enter
expect_rc 0 uid gone "О программе"
[ -z "$(uid windows | awk -F'\t' '$1 == "Техническая информация [Pakrona]" && $3 == 1')" ] ||
    fail "Enter opened the technical information"
echo "   about and technical report: ok; a key hides the about window"

echo "== a new script window shows its nine tabs"
expect_rc 0 uid click "$FRAME" "lblLink(0)"
expect_rc 0 uid wait "Скрипт1"
expected_tabs=$(printf '%s\n' "* Список файлов" "  Окно установки" "  Реестр системы" "  Компиляция скрипта" \
    "  Системные файлы" "  Установка шрифтов" "  Доп. настройки" "  Скрипт" "  Предупреждения" |
    sed 's/^\(..\)/\1 /')
expect_eq "$expected_tabs" "$(uid items "Скрипт1" SSTab1)" "tabs"
shot 2-tab-0
for tab in 1 2 3 4 5 6 8; do
    expect_rc 0 uid select "Скрипт1" SSTab1 "$tab"
    expect_text "Скрипт1" SSTab1 "$tab"
    shot "2-tab-$tab"
done
expect_rc 0 uid select "Скрипт1" SSTab1 7
expect_text "Скрипт1" SSTab1 7
row=$(uid controls "Скрипт1" | awk -F'\t' '$1 == "txtScript"')
[ "$(printf '%s\n' "$row" | cut -f5)" = 1 ] || fail "the script text is not shown on its tab"
shot 2-tab-7
echo "   tabs: ok; the tab \" Скрипт\" shows the script text"

echo "== closing with its button asks; Yes brings the start page back"
expect_rc 0 uid click "Скрипт1" cmdExit
uid msgbox >"$TEST_DIR/question.txt" || fail "no question"
grep -q 'А вы сохранились?' "$TEST_DIR/question.txt" || fail "not the closing question"
expect_rc 0 uid answer yes
expect_rc 0 uid gone "Скрипт1"
expect_enabled "$FRAME" "lblLink(0)"
echo "   ok"

echo "== leaving keeps the frame's place"
expect_rc 0 uid close "$FRAME"
wait_app 20
width=$(reg_value "$SETTINGS\\000001" 000001)
[ -n "$width" ] || fail "no frame width stored"
expect_eq True "$(reg_value "$SETTINGS\\000002" 000001)" "toolbar shown"
echo "   frame width $width twips, toolbar True"

echo "== options and the frame's place survive a restart"
# What the options dialog writes (no splash, no question before deleting a file, the script font, an
# empty script at start) and the frame's place with the toolbar hidden, in pixels of whole twips.
options=(
    "000003 000001 0" "000003 000002 Courier New" "000003 000003 12" "000003 000004 True"
    "MSGBOXPARAMS DELETEFILEENTRYQUESTION 0" "STARTUPPARAMS #Val550 0"
)
place=("000001 000001 9000" "000001 000002 6000" "000001 000003 600" "000001 000004 900" "000002 000001 False")
for entry in "${options[@]}" "${place[@]}"; do
    read -r section key value <<<"$entry"
    wine_out reg add "$SETTINGS\\$section" /v "$key" /d "$value" /f >/dev/null
done
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "Скрипт1" --timeout 30
toolbar=$(uid controls "$FRAME" | awk -F'\t' '$1 == "tbStandard"')
[ -n "$toolbar" ] || fail "no toolbar in the frame"
[ "$(printf '%s\n' "$toolbar" | cut -f5)" = 0 ] || fail "the toolbar is shown though stored hidden"
expect_rc 0 uid close "$FRAME"
wait_app 20
for entry in "${options[@]}" "${place[@]}"; do
    read -r section key value <<<"$entry"
    expect_eq "$value" "$(reg_value "$SETTINGS\\$section" "$key")" "$section\\$key after a restart"
done
wine_out reg add "$SETTINGS\\STARTUPPARAMS" /v '#Val550' /d 1 /f >/dev/null
wine_out reg add "$SETTINGS\\000002" /v 000001 /d True /f >/dev/null
echo "   the empty script opened, the toolbar stayed hidden, every value and the place kept"

echo "== a script named on the command line, unquoted, with blanks and Cyrillic letters"
mkdir -p "$SRC"
head -c 200000 /dev/urandom >"$SRC/program.bin"
printf 'readme\r\n' >"$SRC/readme.txt"
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" \
        "Set Option UseArchiver=" " 1" "Set Option AllFiles=" \
        program.bin 'C:\Мои скрипты\program.bin' readme.txt 'C:\Мои скрипты\readme.txt' EndScript
} | iconv -f UTF-8 -t CP1251 >"$SRC/пример 1.scp"
# Separate words: Wine joins them with blanks and no quotes, as the registered open command passes a path.
start_app "$TOOLS" "$TOOLS/Pakstudio.exe" 'C:\Мои' 'скрипты\пример' '1.scp'
expect_rc 0 uid wait "$SCRIPT_WIN" --timeout 30
expect_text "$SCRIPT_WIN" txtProgName "$NAME"
echo "   caption: $SCRIPT_WIN"

echo "== F5 builds it through the language, archiving and compile messages windows"
expect_rc 0 uid key "$SCRIPT_WIN" F5
expect_rc 0 uid wait "Выбор языка установки"
expect_rc 0 uid select "Выбор языка установки" cboLangCode 1
expect_rc 0 uid click "Выбор языка установки" cmdYes
expect_rc 0 uid wait "Процесс архивации" --timeout 20
expect_text "$SCRIPT_WIN" lblCompileState "Статус: Компиляция завершена" 60
uid items "Компиляция" lstCommands >"$TEST_DIR/messages.txt" || fail "no compile messages"
grep -q 'Архивация данных завершена.' "$TEST_DIR/messages.txt" || fail "no archiving line in the messages"
tail -n 1 "$TEST_DIR/messages.txt" | grep -q '0 Ошибок' || fail "the build counts errors: $(tail -n 1 "$TEST_DIR/messages.txt")"
for file in Setup.exe Unpak.exe UnRAR.exe setup.rar files.lst progn.des; do
    [ -f "$PACKAGE/$file" ] || fail "no $file in the package"
done
echo "   package: $(cd "$PACKAGE" && ls | tr '\n' ' ')"
shot 3-compile-messages
expect_rc 0 uid close "$FRAME"
wait_app 20

echo "== Setup.exe installs the package"
start_app "$PACKAGE" "$PACKAGE/Setup.exe"
expect_rc 0 uid wait "Welcome" --timeout 60
expect_rc 0 uid click "Welcome" cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
# No program groups: the setup type page is left out.
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
uid msgbox >/dev/null && expect_rc 0 uid answer yes
expect_rc 0 uid wait "Setup Complete" --timeout 60
expect_enabled "Setup Complete" cmdCancel 60
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
expect_text "Setup Complete" optNotToRestart "Restart computer later."
expect_rc 0 uid click "Setup Complete" optNotToRestart
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
wait_app 20
cmp -s "$SRC/program.bin" "$DEST/program.bin" || fail "program.bin was not installed as built"
cmp -s "$SRC/readme.txt" "$DEST/readme.txt" || fail "readme.txt was not installed as built"
echo "   installed: $(cd "$DEST" && ls | tr '\n' ' ')"
