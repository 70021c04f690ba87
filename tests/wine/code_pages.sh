#!/bin/bash
# code_pages.sh: a Russian package installed and removed on a Western system (ANSI code page 1252, as on
# English, German or French Windows) and on a Russian one (1251). The package carries a registry value
# with Cyrillic data and its program-list entry. Every registry script reaches the system's registry
# editor in UTF-16, so under both code pages `reg query` finds the Uninstall key "Демо Программа" with its
# UninstallString, DisplayName and InstallLocation, and the value's data, all as written; the program
# list's uninstall command then removes the program and lasts until the removal has ended.
. "$(dirname "$0")/lib.sh"

PAKBUILD="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe"
[ -f "$PAKBUILD" ] || fail "no $PAKBUILD"
make_locales
unset LC_ALL
. "$(dirname "$0")/steps.sh"

NAME="Демо Программа"
PACKAGE="C:\\Дистрибутивы\\$NAME"
DEST="C:\\Мои программы\\$NAME"
VALUE_KEY="HKCU\\Software\\$NAME"
pkg=$(unix_path "$PACKAGE")
dest=$(unix_path "$DEST")
data=$(unix_path "C:\\pk_data\\$NAME")
src=$(unix_path 'C:\src\demo')

rm -rf "$src" "$pkg"
mkdir -p "$src"
head -c 3000 /dev/urandom >"$src/demo.bin"
printf 'справка\r\n' | iconv -f UTF-8 -t CP1251 >"$src/справка.txt"
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" "Set Option AutoReg=" " 1" \
        "Set Option UseArchiver=" " 0" "Set Option AllFiles=" demo.bin 'C:\src\demo\demo.bin' справка.txt \
        'C:\src\demo\справка.txt' "Set Option WinRegEntries=" "[HKEY_CURRENT_USER\\Software\\$NAME]" \
        '"Город"="Москва"' \
        "Set Option DefaultFolder=" "$DEST" EndScript
} | iconv -f UTF-8 -t CP1251 >"$(unix_path 'C:\src\demo.scp')"
wine_out "$PAKBUILD" --lang ru --output "$PACKAGE" 'C:\src\demo.scp' >"$TEST_DIR/build.txt" ||
    fail "pakbuild.exe failed: $(cat "$TEST_DIR/build.txt")"
tail -n 1 "$TEST_DIR/build.txt" | grep -q '^0 Ошибок, ' || fail "pakbuild.exe counted errors: $(tail -n 1 "$TEST_DIR/build.txt")"

for code_page in 1252:en_US 1251:ru_RU; do
    # Every Wine program started from here on runs with this system code page (Wine takes it from
    # LC_CTYPE); reg_text reads the registry with the Russian one, for its output only.
    { export LANG=C.UTF-8 LOCPATH="$LOCALES" LC_CTYPE="${code_page#*:}.UTF-8" LC_MESSAGES=en_US.UTF-8; } 2>/dev/null
    echo "== code page ${code_page%%:*}"
    rm -rf "$dest" "$data"
    wine_out reg delete "$UNINSTALL\\$NAME" /reg:64 /f >/dev/null 2>&1
    wine_out reg delete "$VALUE_KEY" /reg:64 /f >/dev/null 2>&1

    start_app "$pkg" "$pkg/Setup.exe"
    to_destination ru
    expect_eq "$DEST" "$(uid get "$DEST_PAGE" lblInst)" "proposed folder"
    from_destination ru
    cmp -s "$src/справка.txt" "$dest/справка.txt" || fail "справка.txt was not installed"

    expect_eq "C:\\pk_data\\$NAME\\Setup.exe -maintain startset C:\\pk_data\\$NAME endset" \
        "$(reg_text "$UNINSTALL\\$NAME" UninstallString)" "UninstallString"
    expect_eq "$NAME" "$(reg_text "$UNINSTALL\\$NAME" DisplayName)" "DisplayName"
    expect_eq "$DEST" "$(reg_text "$UNINSTALL\\$NAME" InstallLocation)" "InstallLocation"
    expect_eq "Москва" "$(reg_text "$VALUE_KEY" "Город")" "the package's value"
    echo "   $UNINSTALL\\$NAME: UninstallString, DisplayName and InstallLocation as written"

    maintain "$NAME"
    remove "$NAME" ru
    [ ! -e "$dest" ] || fail "the installation folder stayed: $(ls -A "$dest")"
    [ -z "$(reg_text "$UNINSTALL\\$NAME" UninstallString 0)" ] || fail "the Uninstall entry stayed"
    echo "   removed through the uninstall command, which ended after the removal"
done
