#!/bin/bash
# round_trip.sh: the road of one installation under Wine. pakbuild.exe builds an archived package from a
# script with a main group, two program groups, registry values, a shared system file, a font and three
# shortcuts; the real Setup.exe installs it through every wizard page (Full setup): the files match their
# sources byte for byte, the values are in the registry, the system file in both system folders, the font
# in the fonts folder and the links point at the installed files. Then the uninstall command of the
# registry starts maintenance mode, Remove runs Unpak.exe through its pages (Yes to the shared files), and
# the program files, group folders, links, system file, maintenance data and Uninstall key are gone, the
# removal log names every file, while the file the user added, the program's own registry values and the
# font stay, as the removal leaves them. With PAKRONA_SHOTS set to a folder, each page is saved there.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

TOOLS="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
NAME="Pakrona Sample"
SRC=$(unix_path 'C:\demo-src')
DEST=$(unix_path "C:\\Program Files\\$NAME")
PACKAGE=$(unix_path "C:\\demo-out")
DATA=$(unix_path "C:\\pk_data\\$NAME")
KEY="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$NAME"
VALUES_KEY="HKCU\\Software\\$NAME\\Settings"
PROGRAM_KEY="HKLM\\Software\\$NAME"
SHELL_KEY="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"
WINDOWS=$(unix_path 'C:\windows')
FILES="demo.exe readme.txt docs/manual.txt samples/sample1.dat samples/sample2.dat"

# shell_folder VALUE: the current user's shell folder as the uninstaller reads it.
shell_folder() {
    wine_out reg query "$SHELL_KEY" /reg:64 /v "$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'
}

# link_field LINK FIELD: one field of lnkinfo's report on a link file.
link_field() {
    lnkinfo "$1" | sed -n "s/^[[:space:]]*$2[[:space:]]*: //p" | head -n1
}

# show_command LINK, hot_key LINK: the show command and hot key of the link's header (offsets 0x3C and
# 0x40); lnkinfo reports both as 0.
show_command() {
    od -An -tu4 -j60 -N4 "$1" | tr -d ' '
}
hot_key() {
    od -An -tu2 -j64 -N2 "$1" | tr -d ' '
}

# Windows has both SYSTEM and SYSTEM32; a 64-bit Wine prefix lacks the first.
SYSTEM=$(windows_folder system)
mkdir -p "$SYSTEM"
SYSTEM32=$(windows_folder system32)
FONTS=$(windows_folder fonts)
LOG="$WINDOWS/delete_$NAME.log"
DESKTOP=$(shell_folder Desktop)
PROGRAMS=$(shell_folder Programs)
START_MENU=$(shell_folder 'Start Menu')
for folder in "$DESKTOP" "$PROGRAMS" "$START_MENU"; do
    [ -n "$folder" ] || fail "a shell folder is missing under $SHELL_KEY"
done
DESKTOP_LINK=$(unix_path "$DESKTOP\\$NAME.lnk")
MANUAL_LINK=$(unix_path "$PROGRAMS\\$NAME\\Manual.lnk")
README_LINK=$(unix_path "$START_MENU\\$NAME Read Me.lnk")

# What an earlier run left behind.
rm -rf "$SRC" "$DEST" "$PACKAGE" "$DATA" "$(unix_path "$PROGRAMS\\$NAME")"
rm -f "$SYSTEM/pkdemo.dll" "$SYSTEM32/pkdemo.dll" "$SYSTEM/${NAME}_sys.lst" "$FONTS/pkdemo.ttf" "$LOG" \
    "$DESKTOP_LINK" "$README_LINK"
wine_out reg delete "HKCU\\Software\\$NAME" /reg:64 /f >/dev/null 2>&1
wine_out reg delete "$PROGRAM_KEY" /reg:64 /f >/dev/null 2>&1

# The demo program's files.
mkdir -p "$SRC/docs" "$SRC/samples" "$SRC/system"
head -c 700000 /dev/urandom >"$SRC/demo.exe"
printf 'Pakrona demo\r\n' >"$SRC/readme.txt"
printf 'Руководство\r\n' | iconv -f UTF-8 -t CP1251 >"$SRC/docs/manual.txt"
head -c 5000 /dev/urandom >"$SRC/samples/sample1.dat"
head -c 9000 /dev/urandom >"$SRC/samples/sample2.dat"
printf 'shared library of the demo' >"$SRC/system/pkdemo.dll"
printf 'font of the demo' >"$SRC/system/pkdemo.ttf"

# The script: main files, a "Docs" group always installed, a "Samples" group, a shared system file, a
# font, three registry values typed in registration-file notation, a desktop link, a link in a
# Programs sub-folder (maximised, with a Cyrillic description) and one in the Start menu (minimised);
# the wizard stands on a background window with the blue gradient, the program name and a bottom line.
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" \
        "Set Option UseArchiver=" " 1" "Set Option AllFiles=" \
        demo.exe 'C:\demo-src\demo.exe' readme.txt 'C:\demo-src\readme.txt' \
        "[Group]" "" Name "" "Документация" "" Path "" '\docs' "" Desc "" "Руководство" "" ModifyFlag "" 1 "" \
        manual.txt 'C:\demo-src\docs\manual.txt' \
        "[Group]" "" Name "" "Samples" "" Path "" '\samples' "" Desc "" "Sample data" "" ModifyFlag "" 0 "" \
        sample1.dat 'C:\demo-src\samples\sample1.dat' sample2.dat 'C:\demo-src\samples\sample2.dat' \
        "Set Option SystemFiles=" pkdemo.dll 'C:\demo-src\system\pkdemo.dll' \
        "Set Option FontFiles=" pkdemo.ttf 'C:\demo-src\system\pkdemo.ttf' \
        "Set Option WinRegEntries=" "[HKEY_CURRENT_USER\\Software\\$NAME\\Settings]" \
        '"DataFolder"="C:\\demo\\data"' '"Runs"=dword:0000002a' '"Flags"=hex:01,02,ff' \
        "Set Option ShortcutList=" \
        "D, ,$NAME,demo.exe, ,Ctrl+Alt+P, ,\$targetpath,0,Starts the demo, with a comma" \
        "P,$NAME,Manual,manual.txt,docs, , ,\$targetpath\\docs,2,Руководство" \
        "S, ,$NAME Read Me,readme.txt, , , , ,1,The readme" \
        "Set Option WindowType*EXWINDTYPE=" 1 0 "&H00808000&" "$NAME background" "Pakrona demo program" \
        Tahoma 14 0 0 0 "&H00FFFFFF&" "$NAME" Tahoma 28 1 0 0 "&H00FFFFFF&" 1 "&H00000000&" "" \
        EndScript
} | iconv -f UTF-8 -t CP1251 >"$SRC/demo.scp"
echo "== pakbuild.exe builds the package from C:\\demo-src\\demo.scp"
wine_out "$TOOLS/pakbuild.exe" --lang en --output 'C:\demo-out' 'C:\demo-src\demo.scp' >"$TEST_DIR/build.txt"
rc=$?
tr -d '\r' <"$TEST_DIR/build.txt" | sed -e '/^[[:space:]]*$/d' -e 's/^/   /'
[ "$rc" -eq 0 ] || fail "pakbuild.exe exit status $rc"
grep -q "^0 Ошибок, 0 Предупреждений" "$TEST_DIR/build.txt" || fail "the build did not end without errors and warnings"
for file in Setup.exe Unpak.exe msvbvm60.dll UnRAR.exe setup.rar sys.lst sys0.00 fonts.lst fnt0.00 reg.lst shell.ini; do
    [ -f "$PACKAGE/$file" ] || fail "no $file in the package"
done
echo "   package: $(cd "$PACKAGE" && ls | tr '\n' ' ')"

echo "== Setup.exe installs it (Full setup)"
start_app "$PACKAGE" "$PACKAGE/Setup.exe"
page() {
    expect_rc 0 uid wait "$1" --timeout 60
    echo "   page: $1"
    shot "$2"
}
page "Welcome" 1-welcome
expect_rc 0 uid click "Welcome" cmdCopyFiles
page "Select Destination Directory" 2-destination
expect_eq "C:\\Program Files\\$NAME" "$(uid get "Select Destination Directory" lblInst)" "proposed folder"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
page "Select Setup Type" 3-setup-type
# The component dialog with its picture column and icons, then back to the setup types for Full.
expect_rc 0 uid click "Select Setup Type" optCustom
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
page "Select components" 3-components
expect_rc 0 uid click "Select components" cmdSetIt
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdBack
expect_rc 0 uid wait "Select Setup Type"
expect_rc 0 uid click "Select Setup Type" optAll
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
page "Ready to Install" 4-ready
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
uid msgbox >"$TEST_DIR/question.txt" || fail "no destination question"
echo "   question: $(tail -n +2 "$TEST_DIR/question.txt" | tr '\n' ' ')"
expect_rc 0 uid answer yes
# The finish page takes its caption before the system files and fonts are placed; Cancel comes back
# once they are.
expect_rc 0 uid wait "Setup Complete" --timeout 60
expect_enabled "Setup Complete" cmdCancel 60
echo "   page: Setup Complete"
shot 5-finish
expect_rc 0 uid click "Setup Complete" chkViewFolder
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
expect_text "Setup Complete" optNotToRestart "Restart computer later."
shot 6-restart
expect_rc 0 uid click "Setup Complete" optNotToRestart
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
wait_app 20

echo "== what Setup.exe left on the system"
for file in $FILES; do
    cmp -s "$SRC/$file" "$DEST/$file" || fail "$file was not installed as built"
done
echo "   installed byte for byte: $(cd "$DEST" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"

expect_eq 'C:\demo\data' "$(reg_value "$VALUES_KEY" DataFolder)" "string value"
expect_eq 0x2a "$(reg_value "$VALUES_KEY" Runs)" "number value"
expect_eq 0102FF "$(reg_value "$VALUES_KEY" Flags)" "binary value"
echo "   registry: $VALUES_KEY: DataFolder=C:\\demo\\data Runs=0x2a Flags=0102FF"
expect_eq OK "$(reg_value "$PROGRAM_KEY" Installed)" "program list marker"
expect_eq "$NAME" "$(reg_value "$KEY" DisplayName)" "program list name"
echo "   registry: $PROGRAM_KEY: Installed=OK; the Uninstall key: DisplayName=$NAME"

for folder in "$SYSTEM" "$SYSTEM32"; do
    cmp -s "$SRC/system/pkdemo.dll" "$folder/pkdemo.dll" || fail "pkdemo.dll missing in $folder"
done
expect_eq pkdemo.dll "$(tr -d '\r' <"$SYSTEM/${NAME}_sys.lst")" "shared-file list"
echo "   system file: pkdemo.dll in C:\\windows\\system and system32, listed in ${NAME}_sys.lst"
cmp -s "$SRC/system/pkdemo.ttf" "$FONTS/pkdemo.ttf" || fail "pkdemo.ttf missing in the fonts folder"
wine_out reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /reg:64 2>/dev/null |
    grep -qi pkdemo && fail "Setup announced the font in the registry"
echo "   font: pkdemo.ttf copied to C:\\windows\\Fonts (only copied: no entry under ...\\Fonts)"

[ -f "$DESKTOP_LINK" ] || fail "no desktop link $DESKTOP\\$NAME.lnk"
INSTALLED="C:\\Program Files\\$NAME"
expect_eq "$INSTALLED\\demo.exe" "$(link_field "$DESKTOP_LINK" 'Local path')" "desktop link target"
expect_eq "$INSTALLED" "$(link_field "$DESKTOP_LINK" 'Working directory')" "desktop link working folder"
expect_eq "Starts the demo, with a comma" "$(link_field "$DESKTOP_LINK" Description)" "desktop description"
expect_eq 1 "$(show_command "$DESKTOP_LINK")" "desktop link show command"
expect_eq 0 "$(hot_key "$DESKTOP_LINK")" "desktop link hot key (the list's is not used)"
echo "   link on the desktop: $NAME.lnk -> $(link_field "$DESKTOP_LINK" 'Local path')"
[ -f "$MANUAL_LINK" ] || fail "no link $PROGRAMS\\$NAME\\Manual.lnk"
expect_eq "$INSTALLED\\docs\\manual.txt" "$(link_field "$MANUAL_LINK" 'Local path')" "Programs link target"
expect_eq "Руководство" "$(link_field "$MANUAL_LINK" Description)" "Programs link description"
expect_eq 3 "$(show_command "$MANUAL_LINK")" "Programs link show command (maximised)"
echo "   link in Programs: $NAME\\Manual.lnk -> $(link_field "$MANUAL_LINK" 'Local path')"
[ -f "$README_LINK" ] || fail "no link $START_MENU\\$NAME Read Me.lnk"
expect_eq "$INSTALLED\\readme.txt" "$(link_field "$README_LINK" 'Local path')" "Start menu link target"
expect_eq 7 "$(show_command "$README_LINK")" "Start menu link show command (minimised)"
expect_eq "" "$(link_field "$README_LINK" 'Working directory')" "Start menu link working folder"
echo "   link in the Start menu: $NAME Read Me.lnk -> $(link_field "$README_LINK" 'Local path')"
expect_eq "Setup.exe c.dat codepage.dat files.lst p.dat progn.des regdta.reg shell.ini unpak.exe" \
    "$(LC_ALL=C ls "$DATA" | tr '\n' ' ' | sed 's/ $//')" "maintenance folder"
echo "   maintenance data in C:\\pk_data\\$NAME: $(LC_ALL=C ls "$DATA" | tr '\n' ' ')"
echo "ok: built with pakbuild.exe, installed with Setup.exe: files, registry values, system file, font,"
echo "    links, maintenance data"

command=$(reg_value "$KEY" UninstallString 30)
echo "== the program list's uninstall command: $command"
printf 'my notes\r\n' >"$DEST/user-notes.txt"
read -ra words <<<"${command#*Setup.exe }"
start_app "$DATA" "$DATA/Setup.exe" "${words[@]}"
page "$NAME - Maintenance" 7-maintenance
expect_rc 0 uid click "$NAME - Maintenance" cmdDel2
expect_rc 0 uid click "$NAME - Maintenance" cmdNext
CAPTION="$NAME Uninstall"
page "$CAPTION" 8-uninstall
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
uid msgbox --timeout 30 >"$TEST_DIR/confirm.txt" || fail "no confirmation"
echo "   question: $(tail -n +2 "$TEST_DIR/confirm.txt" | tr '\n' ' ')"
expect_rc 0 uid answer yes
SHARED="Shared System Files Removal"
expect_rc 0 uid wait "$SHARED" --timeout 60
shared=$(uid get "$SHARED" txtText)
[[ "$shared" == *$'System Shared Files: \npkdemo.dll'* ]] ||
    fail "shared-files question without the list: $shared"
echo "   question: $(printf '%s\n' "$shared" | sed -n 5p) ($(printf '%s\n' "$shared" | tail -n 1)): Yes"
shot 9-shared-files
expect_rc 0 uid click "$SHARED" cmdYes
expect_rc 0 uid wait "Uninstall Report" --timeout 60
report=$(uid get "Uninstall Report" txtText)
expected_report="*<Uninstall Start *>"
for file in $FILES; do
    expected_report+="*Deleting the file ${file#*/}"
done
expected_report+="*<Uninstall Complete *>"
# shellcheck disable=SC2053 # the expected report is a pattern
[[ "$report" == $expected_report ]] || fail "full log report: $report"
echo "   report: $(printf '%s\n' "$report" | grep -c '^Deleting the file') files deleted, no errors"
# The times are in the system's form: the user's locale here is English (United States).
us_time='[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} [0-9]{1,2}:[0-9]{2}:[0-9]{2} [AP]M'
[[ "$report" =~ "<Uninstall Start "$us_time">" && "$report" =~ "<Uninstall Complete "$us_time">" ]] ||
    fail "report times not in the system's form: $(printf '%s\n' "$report" | grep '^<')"
shot 10-report
expect_rc 0 uid click "Uninstall Report" cmdOK
expect_text "$CAPTION" lblDS "Removal Complete" 30
shot 11-removed
kill -0 "$APP_LAST_PID" 2>/dev/null || fail "the uninstall command ended before the removal"
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
expect_rc 0 uid gone "$CAPTION" --timeout 20
wait_app 20 >/dev/null

for file in $FILES; do
    [ ! -e "$DEST/$file" ] || fail "$file is still installed"
done
for folder in docs samples; do
    [ ! -e "$DEST/$folder" ] || fail "the group folder $folder stayed"
done
[ -f "$DEST/user-notes.txt" ] || fail "the file the user added was removed"
echo "   left in the installation folder: $(cd "$DEST" && find . | sed -n 's|^\./||p' | tr '\n' ' ')"
[ ! -e "$DESKTOP_LINK" ] || fail "the desktop link stayed"
[ ! -e "$README_LINK" ] || fail "the Start menu link stayed"
[ ! -e "$(unix_path "$PROGRAMS\\$NAME")" ] || fail "the Programs sub-folder stayed"
for folder in "$SYSTEM" "$SYSTEM32"; do
    [ ! -e "$folder/pkdemo.dll" ] || fail "pkdemo.dll stayed in $folder"
done
[ ! -e "$SYSTEM/${NAME}_sys.lst" ] || fail "the shared-file list stayed"
[ ! -e "$WINDOWS/sls.tmp" ] || fail "the working copy of the shared-file list stayed"
# The running uninstaller's own file, the uninstall command's Setup.exe (which runs until the removal has
# ended), and with them the folder, go at the next restart.
expect_gone_after_restart "$DATA"
wine_out reg query "$KEY" /reg:64 >/dev/null 2>&1 && fail "the Uninstall key stayed"
echo "   gone: links, pkdemo.dll, the Uninstall key, C:\\pk_data\\$NAME"
expect_eq "Deleting the file demo.exe
Deleting the file readme.txt
Deleting the file manual.txt
Deleting the file sample1.dat
Deleting the file sample2.dat
Unregistering&deleting system files
Deleting uninstall files&logs" "$(tr -d '\r' <"$LOG")" "removal log"
echo "   removal log C:\\windows\\delete_$NAME.log: every installed file, then the system files and links"
expect_eq 0x2a "$(reg_value "$VALUES_KEY" Runs 0)" "number value after the removal"
expect_eq OK "$(reg_value "$PROGRAM_KEY" Installed 0)" "program list marker after the removal"
[ -f "$FONTS/pkdemo.ttf" ] || fail "the font was removed"
echo "   kept, as the removal leaves them: the program's registry values and the font pkdemo.ttf"
echo "ok: the uninstall command removed the program, its group folders, links, system file, maintenance data"
echo "    and Uninstall key; the log lists every file; user-notes.txt stays"
