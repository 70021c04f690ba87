#!/bin/bash
# setup_maintain.sh: Setup.exe finishes an installation with registry values, system files, fonts and
# shortcuts, leaves the maintenance folder and the Uninstall entry, and, started by the uninstall command,
# shows the maintenance dialog whose Repair returns to the wizard with the first destination; with the
# removal switch it ends without the dialog.
. "$(dirname "$0")/lib.sh"

SETUP="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/Setup.exe"
NAME="pkg maint"
KEY="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$NAME"
folder=$(unix_path "C:\\$NAME")
rm -rf "$folder" "$(unix_path "C:\\Inst\\$NAME")" "$(unix_path "C:\\pk_data\\$NAME")"
mkdir -p "$folder"
cp "$SETUP" "$folder/Setup.exe"
printf 'uninstaller' >"$folder/unpak.exe"
printf '%s\r\n' a.bin >"$folder/files.lst"
{
    printf '%s\r\n' "$NAME" "" 0
    for _ in $(seq 4 23); do printf '\r\n'; done
    printf '%s\r\n' "C:\\Inst\\$NAME" ""
} >"$folder/progn.des"
printf '@@%%$$CODEPAGE&&%%ENG%%@@\r\n' >"$folder/codepage.dat"
head -c 4096 /dev/urandom >"$folder/setup1.00"
printf '%s\r\n' REGEDIT4 "" '[HKEY_CURRENT_USER\Software\Pakrona Test]' '"Folder"="C:\\Some\\Place"' \
    '"Count"=dword:00000007' >"$folder/reg.lst"
printf '%s\r\n' pkmaint1.dll pkmaint2.ocx >"$folder/sys.lst"
printf 'sys one' >"$folder/sys0.00"
printf 'sys two' >"$folder/sys1.00"
printf '%s\r\n' pkmaint1.ttf pkmaint2.ttf >"$folder/fonts.lst"
printf 'font one' >"$folder/fnt0.00"
printf 'font two' >"$folder/fnt1.00"
printf '%s\r\n' 'D, ,Maint App,a.bin, , ,a.bin,$targetpath,2,Starts, with commas' \
    'P,Maint Firm,Maint Help,a.bin, , , , ,1,The help' >"$folder/shell.ini"

# Windows has both SYSTEM and SYSTEM32; a 64-bit Wine prefix lacks the first.
windows=$(unix_path 'C:\windows')
mkdir -p "$windows/system"

start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 60
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
uid msgbox >/dev/null || fail "no destination question"
expect_rc 0 uid answer yes
expect_rc 0 uid wait "Setup Complete" --timeout 120
expect_rc 0 uid click "Setup Complete" chkViewFolder
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
expect_rc 0 uid click "Setup Complete" optNotToRestart
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
wait_app 20

expect_eq 'C:\Some\Place' "$(reg_value 'HKCU\Software\Pakrona Test' Folder)" "value from reg.lst"
expect_eq '0x7' "$(reg_value 'HKCU\Software\Pakrona Test' Count)" "number from reg.lst"
expect_eq "C:\\pk_data\\$NAME\\Setup.exe -maintain startset C:\\pk_data\\$NAME endset" \
    "$(reg_value "$KEY" UninstallString)" "UninstallString"
expect_eq "C:\\Inst\\$NAME" "$(reg_value "$KEY" InstallLocation)" "InstallLocation"
expect_eq "C:\\Inst\\$NAME" "$(reg_value "$KEY" InstallPath)" "InstallPath"
expect_eq "C:\\pk_data\\$NAME\\unpak.exe,0" "$(reg_value "$KEY" DisplayIcon)" "DisplayIcon"
echo "ok: reg.lst and the Uninstall entry reach the registry with single backslashes"

data=$(unix_path "C:\\pk_data\\$NAME")
for file in unpak.exe codepage.dat shell.ini progn.des files.lst Setup.exe; do
    cmp -s "$folder/$file" "$data/$file" || fail "maintenance copy of $file differs"
done
expect_eq "C:\\$NAME" "$(tr -d '\r' <"$data/c.dat")" "c.dat"
expect_eq "C:\\Inst\\$NAME" "$(tr -d '\r' <"$data/p.dat")" "p.dat"
echo "ok: the maintenance folder holds the package copies, c.dat and p.dat"

for sub in system system32; do
    cmp -s "$folder/sys0.00" "$windows/$sub/pkmaint1.dll" || fail "pkmaint1.dll missing in $sub"
    cmp -s "$folder/sys1.00" "$windows/$sub/pkmaint2.ocx" || fail "pkmaint2.ocx missing in $sub"
done
cmp -s "$folder/sys.lst" "$windows/system/${NAME}_sys.lst" || fail "no ${NAME}_sys.lst"
fonts=$(find "$windows" -maxdepth 1 -iname fonts -print -quit)
cmp -s "$folder/fnt0.00" "$fonts/pkmaint1.ttf" || fail "pkmaint1.ttf missing"
cmp -s "$folder/fnt1.00" "$fonts/pkmaint2.ttf" || fail "pkmaint2.ttf missing"
echo "ok: system files in SYSTEM and SYSTEM32, the list under the program's name, fonts in FONTS"

# link_field LINK FIELD: one field of lnkinfo's report on a link file.
link_field() {
    lnkinfo "$1" | sed -n "s/^[[:space:]]*$2[[:space:]]*: //p" | head -n1
}
# show_command LINK: the show command of the link's header (offset 0x3C); lnkinfo reports it as 0.
show_command() {
    od -An -tu4 -j60 -N4 "$1" | tr -d ' '
}
desktop_link=$(find "$WINEPREFIX/drive_c/users" "$HOME/Desktop" -name 'Maint App.lnk' -print -quit 2>/dev/null)
[ -n "$desktop_link" ] || fail "no desktop link"
expect_eq "C:\\Inst\\$NAME\\a.bin" "$(link_field "$desktop_link" 'Local path')" "desktop link target"
expect_eq "Starts, with commas" "$(link_field "$desktop_link" Description)" "desktop link description"
expect_eq "C:\\Inst\\$NAME" "$(link_field "$desktop_link" 'Working directory')" "desktop link working folder"
expect_eq "3" "$(show_command "$desktop_link")" "desktop link show command"
help_link=$(find "$WINEPREFIX/drive_c/users" -path "*Programs/Maint Firm/Maint Help.lnk" -print -quit)
[ -n "$help_link" ] || fail "no link in the Programs sub-folder"
expect_eq "The help" "$(link_field "$help_link" Description)" "help link description"
expect_eq "7" "$(show_command "$help_link")" "help link show command"
echo "ok: the shortcuts carry target, working folder, description and show command"

# The program list starts the uninstall command; Repair goes back to the wizard with the first folder.
# The words are passed apart so that the command line reads as the unquoted registry command.
start_app "$data" "$data/Setup.exe" -maintain startset 'C:\pk_data\pkg' maint endset
expect_rc 0 uid wait "$NAME - Maintenance" --timeout 60
expect_text "$NAME - Maintenance" lblSetUP "Select Maintenance Action"
expect_rc 0 uid click "$NAME - Maintenance" cmdNext
expect_rc 0 uid wait Welcome --timeout 60
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_text "Select Destination Directory" lblInst "C:\\Inst\\$NAME"
expect_rc 0 uid click "Select Destination Directory" cmdCancel
uid msgbox >/dev/null || fail "no exit question"
expect_rc 0 uid answer yes
wait_app 20
echo "ok: the uninstall command shows the maintenance dialog; Repair returns to the wizard in the same folder"

# With the removal switch no window of Setup appears: it starts the uninstaller and ends.
start_app "$data" "$data/Setup.exe" -maintain -unpak startset 'C:\pk_data\pkg' maint endset
wait_app 30
uid wait "$NAME - Maintenance" --timeout 1 >/dev/null 2>&1 && fail "the maintenance dialog appeared with -unpak"
echo "ok: the removal switch ends Setup without the maintenance dialog"
