#!/bin/bash
# pakstudio_wine.sh: Pakstudio.exe under Wine, from the tool folder in C:\Program Files\Pakrona 4.0. The
# first start registers the script file types for the user (HKCU\Software\Classes\.scp names PKScriptFile,
# nothing written into the tool folder) and
# shows the start page with its six links and the toolbar with its pictures, tooltips and separators,
# enabled by the rule, whose help button opens pakst.chm in the help viewer; the about and technical
# windows, the new-script dialog and the options dialog show their built-in pictures; a new script window shows its
# nine tabs and enables the toolbar, whose "Создать скрипт" opens another that the menu entry "З&акрыть"
# closes; typed Ctrl+N and Ctrl+S reach the document's menu; closing with the button asks, and Yes brings
# the start page back, where Ctrl+N opens the new-script dialog. The options dialog, chosen
# from the menus, writes each change at once (the system's font dialog included) and the toolbar's menu
# entry hides it; both and the frame's place survive a restart (the start-up action opens an empty
# script, the dialog shows every value again). Started with a script path with blanks and Cyrillic
# letters, unquoted, it opens the script with the command line as caption; F5 builds the package through
# the language, archiving and compile messages windows, the toolbar's single-file command writes
# "<name> Setup.exe" beside the package, which shows the package's welcome page, and Setup.exe installs
# the package. With PAKRONA_SHOTS set
# to a folder, screenshots of the windows are saved there.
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
OPTIONS="Настройки Pakrona"
TAB=$'\t'

# What an earlier run left behind; the tool folder as an installation would lay it out.
rm -rf "$TOOLS" "$SRC" "$PACKAGE" "$DEST" "$(unix_path "C:\\pk_data\\$NAME")"
mkdir -p "$(dirname "$TOOLS")"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete "$SETTINGS" /reg:64 /f >/dev/null 2>&1
CLASSES='HKCU\Software\Classes'
for key in .scp .isp PKScriptFile; do
    wine_out reg delete "$CLASSES\\$key" /reg:64 /f >/dev/null 2>&1
done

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
# Each button: tooltip, enabled, picture.
toolbar_with() {
    printf '%s\n' "Создать скрипт${TAB}1${TAB}1" "Открыть скрипт${TAB}1${TAB}1" "Сохранить скрипт${TAB}$1${TAB}1" - \
        "Создать дистрибутив${TAB}$1${TAB}1" "Создать установку в одном файле${TAB}$1${TAB}1" \
        "Просмотр дистрибутивов${TAB}1${TAB}1" - "Запустить установку${TAB}$1${TAB}1" - \
        "О программе${TAB}1${TAB}1" "Справка${TAB}1${TAB}1" - "Выход из Pakrona${TAB}1${TAB}1"
}
expect_eq "$(toolbar_with 0)" "$(uid items "$FRAME" tbStandard)" "toolbar without a document"
echo "   toolbar: ten buttons with pictures, four separators; save, both builds and run disabled"
shot 1-start-page

echo "== the toolbar's help opens pakst.chm in the system's help viewer"
expect_rc 0 uid press "$FRAME" tbStandard "Справка"
help=""
for _ in $(seq 100); do
    help=$(uid windows | awk -F'\t' '$2 == "HH Parent" && $3 == 1 { print $1; exit }')
    [ -n "$help" ] && break
    sleep 0.2
done
# The viewer decodes the file's title in the system's ANSI code page: only its Latin part is certain here.
case "$help" in
*" Pakrona 4.0") ;;
*) fail "no help window of pakst.chm: '$help'" ;;
esac
shot 1-help
expect_rc 0 uid close "$help"
expect_rc 0 uid gone "$help"
echo "   help window: $help"

echo "== the script file types are registered once, for the user"
for key in .scp .isp; do
    wine_out reg query "$CLASSES\\$key" /reg:64 /ve | tr -d '\r' | grep -q 'PKScriptFile' ||
        fail "$CLASSES\\$key does not name PKScriptFile"
done
command=$(wine_out reg query "$CLASSES\\PKScriptFile\\shell\\open\\command" /reg:64 /ve | tr -d '\r' | grep REG_SZ)
case "$command" in
*'"C:\Program Files\Pakrona 4.0\Pakstudio.exe" %1'*) ;;
*) fail "open command: $command" ;;
esac
expect_eq "$(cd "$BUILT" && ls)" "$(cd "$TOOLS" && ls)" "the tool folder's files"
echo "   $CLASSES\\.scp = PKScriptFile, open: $command"

echo "== the about window and the technical information"
expect_rc 0 uid click "$FRAME" "lblLink(4)"
expect_rc 0 uid wait "О программе"
expect_text "О программе" lblVersion "Версия программы 4.0.132"
expect_pictures "О программе" picBack imgNorvik
shot 1-about
expect_rc 0 uid click "О программе" cmdTech
expect_rc 0 uid wait "Техническая информация [Pakrona]"
uid get "Техническая информация [Pakrona]" txtTechInfo >"$TEST_DIR/tech.txt"
for line in '  Pakrona 4 TECH INFO FILE' '  AppEXE=Pakstudio.exe' '  AppPath=C:\Program Files\Pakrona 4.0' \
    '  AppVer=4 (Release Candidate)' '  AppHelpFile=pakst.chm'; do
    grep -qxF "$line" "$TEST_DIR/tech.txt" || fail "no line '$line' in the report"
done
grep -q '^  AppFileSize=[1-9][0-9]*$' "$TEST_DIR/tech.txt" || fail "no file size in the report"
expect_pictures "Техническая информация [Pakrona]" imgHeader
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
echo "   about and technical report: ok, with their pictures; a key hides the about window"

echo "== the new-script dialog shows a picture by each choice"
expect_rc 0 uid menu "$FRAME" '&Файл\&Создать'
expect_rc 0 uid wait "Создание скрипта"
expect_pictures "Создание скрипта" imgNormal imgWizard imgExisting
shot 1-new-script
expect_rc 0 uid click "Создание скрипта" cmdCancel
expect_rc 0 uid gone "Создание скрипта"
echo "   ok"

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

echo "== the toolbar reaches the active document; its menu closes a window without asking"
expect_eq "$(toolbar_with 1)" "$(uid items "$FRAME" tbStandard)" "toolbar with a document"
expect_rc 0 uid press "$FRAME" tbStandard "Создать скрипт"
expect_rc 0 uid wait "Скрипт2"
expect_rc 0 uid menu "$FRAME" '&Файл\З&акрыть'
expect_rc 0 uid gone "Скрипт2"
expect_rc 1 uid menu "Скрипт2" '&Файл\З&акрыть' --timeout 1
echo "   ok"

echo "== typed shortcuts: Ctrl+N in a document opens another, Ctrl+S asks where to save the script"
expect_rc 0 uid key "Скрипт1" Ctrl+N
expect_rc 0 uid wait "Скрипт3"
expect_rc 0 uid key "Скрипт3" Ctrl+S
expect_rc 0 uid wait "Сохранение скрипта как"
expect_rc 0 uid close "Сохранение скрипта как"
expect_rc 0 uid gone "Сохранение скрипта как"
expect_rc 0 uid menu "$FRAME" '&Файл\З&акрыть'
expect_rc 0 uid gone "Скрипт3"
echo "   ok"

echo "== closing with its button asks; Yes brings the start page back"
expect_rc 0 uid click "Скрипт1" cmdExit
uid msgbox >"$TEST_DIR/question.txt" || fail "no question"
grep -q 'А вы сохранились?' "$TEST_DIR/question.txt" || fail "not the closing question"
expect_rc 0 uid answer yes
expect_rc 0 uid gone "Скрипт1"
expect_enabled "$FRAME" "lblLink(0)"
echo "   ok"

echo "== Ctrl+N on the start page opens the new-script dialog; its first choice makes an empty script"
expect_rc 0 uid key "$FRAME" Ctrl+N
expect_rc 0 uid wait "Создание скрипта"
expect_rc 0 uid click "Создание скрипта" cmdOK
expect_rc 0 uid gone "Создание скрипта"
expect_rc 0 uid wait "Скрипт4"
expect_rc 0 uid menu "$FRAME" '&Файл\З&акрыть'
expect_rc 0 uid gone "Скрипт4"
echo "   ok"

echo "== leaving keeps the frame's place"
expect_rc 0 uid close "$FRAME"
wait_app 20
width=$(reg_value "$SETTINGS\\000001" 000001)
[ -n "$width" ] || fail "no frame width stored"
expect_eq True "$(reg_value "$SETTINGS\\000002" 000001)" "toolbar shown"
echo "   frame width $width twips, toolbar True"

echo "== options through the real dialog, chosen from the frame's menu; the toolbar hidden by its entry"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_rc 0 uid menu "$FRAME" '&Вид\&Настройки...'
expect_rc 0 uid wait "$OPTIONS"
# A fresh user: the splash and all five questions on, Courier 10 for the script text.
for box in chkShowSplash chkWarnOnREGDeletion chkWARNOnFILE chkWARNOnSystem chkWARNOnFont chkWARNOnWizard; do
    expect_eq 1 "$(uid controls "$OPTIONS" | awk -F'\t' -v n="$box" '$1 == n { print $6 }')" "$box at first"
done
expect_text "$OPTIONS" lblTest " Courier, 10 pt."
expect_pictures "$OPTIONS" imgIcon imgLook imgWarnings
shot 4-options
expect_rc 0 uid click "$OPTIONS" chkShowSplash
expect_rc 0 uid click "$OPTIONS" chkWARNOnFILE
expect_rc 0 uid click "$OPTIONS" optCreateScript
# The system's font dialog, by its controls' ids: faces, styles, sizes, OK.
expect_rc 0 uid click "$OPTIONS" cmdFont
expect_rc 0 uid wait Font
uid items Font '#1136' >"$TEST_DIR/faces.txt" || fail "no font faces"
face_line=$(grep -n 'Mono' "$TEST_DIR/faces.txt" | head -n 1)
[ -n "$face_line" ] || face_line=$(grep -n '' "$TEST_DIR/faces.txt" | tail -n 1)
face=${face_line#*:}
face=${face:2}
expect_rc 0 uid select Font '#1136' $((${face_line%%:*} - 1))
bold=$(grep -n '^..Bold$' <(uid items Font '#1137') | cut -d: -f1)
size=$(grep -n '^..12$' <(uid items Font '#1138') | cut -d: -f1)
[ -n "$bold" ] && [ -n "$size" ] || fail "no bold style or size 12 in the font dialog"
expect_rc 0 uid select Font '#1137' $((bold - 1))
expect_rc 0 uid select Font '#1138' $((size - 1))
expect_rc 0 uid click Font '#1'
expect_rc 0 uid gone Font
expect_text "$OPTIONS" lblTest " $face, 12 pt."
expect_rc 0 uid click "$OPTIONS" cmdClose
expect_rc 0 uid gone "$OPTIONS"
# Written at each click, while the program runs.
options=(
    "000003 000001 0" "000003 000002 $face" "000003 000003 12" "000003 000004 True" "000003 000005 False"
    "MSGBOXPARAMS DELETEFILEENTRYQUESTION 0" "STARTUPPARAMS #Val550 0"
)
for entry in "${options[@]}"; do
    read -r section key value <<<"$entry"
    expect_eq "$value" "$(reg_value "$SETTINGS\\$section" "$key")" "$section\\$key after the dialog"
done
expect_rc 0 uid menu "$FRAME" '&Вид\&Панель инструментов'
toolbar_shown() { uid controls "$FRAME" | awk -F'\t' '$1 == "tbStandard" { print $5 }'; }
expect_eq 0 "$(toolbar_shown)" "toolbar after its menu entry"
expect_rc 0 uid close "$FRAME"
wait_app 20
expect_eq False "$(reg_value "$SETTINGS\\000002" 000001)" "toolbar stored"
echo "   options written by the dialog: $face 12 bold, no splash, no question before deleting a file, an empty script at start"

echo "== the options and the frame's place survive a restart"
# The frame's place in pixels of whole twips, as a user's last session left it.
place=("000001 000001 9000" "000001 000002 6000" "000001 000003 600" "000001 000004 900")
for entry in "${place[@]}"; do
    read -r section key value <<<"$entry"
    wine_out reg add "$SETTINGS\\$section" /reg:64 /v "$key" /d "$value" /f >/dev/null
done
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "Скрипт1" --timeout 30
[ "$(toolbar_shown)" = 0 ] || fail "the toolbar is shown though stored hidden"
# The document window's own menu bar, shown by the frame, reaches the same dialog.
expect_rc 0 uid menu "$FRAME" '&Вид\&Настройки...'
expect_rc 0 uid wait "$OPTIONS"
controls=$(uid controls "$OPTIONS")
for expected in chkShowSplash:0 chkWARNOnFILE:0 chkWarnOnREGDeletion:1 optCreateScript:1 optStartPage:0; do
    expect_eq "${expected#*:}" "$(awk -F'\t' -v n="${expected%%:*}" '$1 == n { print $6 }' <<<"$controls")" \
        "${expected%%:*} after a restart"
done
expect_text "$OPTIONS" lblTest " $face, 12 pt."
expect_rc 0 uid click "$OPTIONS" cmdClose
expect_rc 0 uid gone "$OPTIONS"
expect_rc 0 uid menu "$FRAME" '&Вид\&Панель инструментов'
expect_eq 1 "$(toolbar_shown)" "toolbar after its menu entry in the document window"
expect_rc 0 uid close "$FRAME"
wait_app 20
for entry in "${options[@]}" "${place[@]}"; do
    read -r section key value <<<"$entry"
    expect_eq "$value" "$(reg_value "$SETTINGS\\$section" "$key")" "$section\\$key after a restart"
done
expect_eq True "$(reg_value "$SETTINGS\\000002" 000001)" "toolbar stored shown again"
wine_out reg add "$SETTINGS\\STARTUPPARAMS" /reg:64 /v '#Val550' /d 1 /f >/dev/null
echo "   the empty script opened, the toolbar stayed hidden, the dialog showed every value, the place kept"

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

echo "== the toolbar's single-file command builds again and writes \"$NAME Setup.exe\" beside the package"
ONE=$(unix_path "C:\\$NAME Setup.exe")
rm -f "$ONE"
expect_rc 0 uid press "$FRAME" tbStandard "Создать установку в одном файле"
expect_rc 0 uid wait "Выбор языка установки"
expect_rc 0 uid select "Выбор языка установки" cboLangCode 1
expect_rc 0 uid click "Выбор языка установки" cmdYes
deadline=$((SECONDS + 120))
until uid items "Компиляция" lstCommands 2>/dev/null | grep -qF "Установка в одном файле: C:\\$NAME Setup.exe"; do
    [ "$SECONDS" -ge "$deadline" ] && fail "no single-file line in the compile messages"
    sleep 0.5
done
[ -f "$ONE" ] || fail "no $ONE"
echo "   compile messages: Установка в одном файле: C:\\$NAME Setup.exe ($(stat -c %s "$ONE") bytes)"
shot 3-single-file-messages
expect_rc 0 uid close "$FRAME"
wait_app 20

echo "== the single file runs Setup from its package"
start_app "$(dirname "$ONE")" "$ONE"
expect_rc 0 uid wait "Welcome" --timeout 60
shot 3-single-file-welcome
expect_rc 0 uid click "Welcome" cmdCancel
uid msgbox >/dev/null || fail "no exit question"
expect_rc 0 uid answer yes
wait_app 30
expect_eq 1 "$?" "exit code of the single file cancelled"
echo "   the single file showed the package's welcome page; cancelled, it ended with Setup's exit code 1"

echo "== Setup.exe installs the package"
install_package "$PACKAGE"
cmp -s "$SRC/program.bin" "$DEST/program.bin" || fail "program.bin was not installed as built"
cmp -s "$SRC/readme.txt" "$DEST/readme.txt" || fail "readme.txt was not installed as built"
echo "   installed: $(cd "$DEST" && ls | tr '\n' ' ')"
