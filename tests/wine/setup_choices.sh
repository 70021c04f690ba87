#!/bin/bash
# setup_choices.sh: what users name and choose installs and uninstalls, on a machine with the Russian code
# page: a Russian package named "Приложение v. 1.0" in a Cyrillic package folder, installed into a
# Cyrillic folder, then repaired and removed through the program list's uninstall command started in
# another folder; an English package installed at the root of a spare drive and removed from there, its
# maintenance dialog in English; a package with a fixed folder, whose Browse button is disabled.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/steps.sh"
. "$(dirname "$0")/packages.sh"

# Every Wine program of this test runs with the Russian code pages.
russian_code_pages

# expect_installed TAG FOLDER: FOLDER (a Linux path) holds a.bin and b.txt as in C:\src\TAG.
expect_installed() {
    local file
    for file in a.bin b.txt; do
        cmp -s "$(unix_path "C:\\src\\$1")/$file" "$2/$file" || fail "$2/$file differs from its source"
    done
}

# 1. A Russian package with the default program name, Cyrillic package folder and destination.
NAME="Приложение v. 1.0"
PACKAGE="C:\\Дистрибутивы\\$NAME"
DEST="C:\\Программы\\$NAME"
dest=$(unix_path "$DEST")
data=$(unix_path "C:\\pk_data\\$NAME")
rm -rf "$dest" "$data"
named_package ru "$NAME" ru "$PACKAGE" "$DEST" 0
start_app "$(unix_path "$PACKAGE")" "$(unix_path "$PACKAGE")/Setup.exe"
to_destination ru
expect_eq "$DEST" "$(uid get "$DEST_PAGE" lblInst)" "proposed folder"
from_destination ru
expect_installed ru "$dest"
expect_eq "$PACKAGE" "$(first_line "$data/c.dat")" "c.dat"
expect_eq "$DEST" "$(first_line "$data/p.dat")" "p.dat"
expect_eq "$DEST" "$(reg_text "$UNINSTALL\\$NAME" InstallLocation)" "InstallLocation"
echo "ok: $NAME installed into $DEST; c.dat, p.dat and the Uninstall entry name both folders"

printf 'испорчен' >"$dest/b.txt"
maintain "$NAME"
expect_rc 0 uid wait "$NAME - Настройка" --timeout 60
expect_text "$NAME - Настройка" lblSetUP "Выбор действия настройки"
expect_rc 0 uid click "$NAME - Настройка" cmdNext
to_destination ru
expect_eq "$DEST" "$(uid get "$DEST_PAGE" lblInst)" "folder of the repair"
from_destination ru
expect_installed ru "$dest"
echo "ok: Repair through the uninstall command started in C:\\windows found the package and the folder"

maintain "$NAME"
remove "$NAME" ru
[ ! -e "$dest" ] || fail "the installation folder stayed: $(ls -A "$dest")"
expect_gone_after_restart "$data"
[ -z "$(reg_text "$UNINSTALL\\$NAME" UninstallString 0)" ] || fail "the Uninstall entry stayed"
echo "ok: Remove through the uninstall command removed the files, the records and the Uninstall entry"

# 2. An English package installed at the root of a spare drive, and removed from there.
for letter in p q r s t u v w x y; do
    [ -e "$WINEPREFIX/dosdevices/$letter:" ] || break
done
DRIVE="${letter^^}:"
root="$TEST_DIR/drive"
mkdir -p "$root"
printf 'mine' >"$root/user.txt"
# Wine lists (GetLogicalDrives) only the drives its server found when it started.
restart_wineserver() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1 </dev/null
    bash "$(dirname "$0")/wine-env.sh" keep-desktop
}
ln -s "$root" "$WINEPREFIX/dosdevices/$letter:" || fail "cannot map drive $DRIVE"
trap 'stop_apps; rm -f "$WINEPREFIX/dosdevices/$letter:"; restart_wineserver' EXIT
restart_wineserver
NAME="Root App"
data=$(unix_path "C:\\pk_data\\$NAME")
rm -rf "$data"
named_package root "$NAME" en "C:\\pkg\\$NAME" "C:\\Inst\\$NAME" 0
start_app "$(unix_path "C:\\pkg\\$NAME")" "$(unix_path "C:\\pkg\\$NAME")/Setup.exe"
to_destination en
expect_rc 0 uid click "$DEST_PAGE" cmdBrowse
expect_rc 0 uid wait "Select folder"
line=$(uid items "Select folder" drvDisks | grep -n "^[* ] $DRIVE\$" | cut -d: -f1)
[ -n "$line" ] || fail "no drive $DRIVE in the folder dialog"
expect_rc 0 uid select "Select folder" drvDisks $((line - 1))
expect_text "Select folder" txtPath "$DRIVE\\"
expect_rc 0 uid click "Select folder" cmdOK
expect_rc 0 uid gone "Select folder"
expect_text "$DEST_PAGE" lblInst "$DRIVE"
from_destination en
expect_installed root "$root"
expect_eq "$DRIVE" "$(first_line "$data/p.dat")" "p.dat"
echo "ok: installed at the root of $DRIVE (p.dat: $DRIVE)"

maintain "$NAME"
expect_rc 0 uid wait "$NAME - Maintenance" --timeout 60
expect_text "$NAME - Maintenance" lblSetUP "Select Maintenance Action"
echo "ok: the uninstall command started in C:\\windows shows the English maintenance dialog"
remove "$NAME" en
expect_eq "user.txt" "$(ls -A "$root")" "the drive after the removal"
echo "ok: the removal took the program's files from the root of $DRIVE and left the rest"

# 3. A package whose folder is fixed: Browse is disabled.
NAME="Fixed App"
named_package fixed "$NAME" en "C:\\pkg\\$NAME" "C:\\Inst\\$NAME" 1
start_app "$(unix_path "C:\\pkg\\$NAME")" "$(unix_path "C:\\pkg\\$NAME")/Setup.exe"
to_destination en
expect_eq 0 "$(uid controls "$DEST_PAGE" | awk -F'\t' '$1 == "cmdBrowse"' | cut -f4)" "cmdBrowse enabled"
expect_rc 0 uid click "$DEST_PAGE" cmdCancel
uid msgbox >/dev/null || fail "no exit question"
expect_rc 0 uid answer yes
wait_app 20
echo "ok: a package with a fixed folder shows Browse disabled"
