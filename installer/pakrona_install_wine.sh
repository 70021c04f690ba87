#!/bin/bash
# pakrona_install_wine.sh PACKAGE: Pakrona's own package, built by the build with pakbuild, installs
# Pakrona with its Setup.exe into C:\Program Files\Pakrona 4.0 (the folder the authoring tool works from):
# the tool folder's programs, help file and date stamp byte for byte, the uninstall entry, the script file
# types for all users, and an installed Pakstudio.exe that starts. A standard user, whom Wine cannot make
# (no UAC, no ACLs), is modelled by making the installed folder immutable (chattr +i holds even for root):
# Pakstudio opens a script named on its command line, registers the file types for the user and writes
# nothing beside itself; the installed updater gets past its date stamp to the download, where it cannot
# store update.exe. Writable again, as for the updater's elevated run on Windows, it downloads update.exe
# from the loopback server and refuses it unsigned. The program list's uninstall command then removes
# Pakrona through Unpak.exe.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"
. "$PAKRONA_SOURCE_DIR/tests/wine/updater.sh"

PACKAGE=${1:?usage: pakrona_install_wine.sh PACKAGE}
BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
NAME="Pakrona 4.0"
DEST=$(unix_path "C:\\Program Files\\$NAME")
KEY="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$NAME"
[ -f "$PACKAGE/Setup.exe" ] || fail "no Setup.exe in $PACKAGE"
[ -f "$PACKAGE/setup.rar" ] || fail "no setup.rar in $PACKAGE"

rm -rf "$DEST" "$(unix_path "C:\\pk_data\\$NAME")"
wine_out reg delete "$KEY" /reg:64 /f >/dev/null 2>&1

echo "== Setup.exe of Pakrona's own package"
start_app "$PACKAGE" "$PACKAGE/Setup.exe"
expect_rc 0 uid wait "Добро пожаловать" --timeout 60
expect_rc 0 uid click "Добро пожаловать" cmdCopyFiles
expect_rc 0 uid wait "Выбор директории установки"
expect_eq "C:\\Program Files\\$NAME" "$(uid get "Выбор директории установки" lblInst)" "proposed folder"
expect_rc 0 uid click "Выбор директории установки" cmdCopyFiles
finish_package "Готовность к установке" "Установка завершена" "Перезагрузить компьютер позже."

for file in Pakstudio.exe Setup.exe Unpak.exe UnRAR.exe Rar.exe msvbvm60.dll pakbuild.exe pakscript.exe pakst.chm \
    Pakfresh.exe Pakronix-datestamp.txt Launcher.exe; do
    cmp -s "$BUILT/$file" "$DEST/$file" || fail "$file was not installed as built"
done
echo "   installed: $(cd "$DEST" && ls | tr '\n' ' ')"
reg_value "$KEY" UninstallString >/dev/null || fail "no uninstall entry"
echo "   uninstall entry: $(reg_value "$KEY" UninstallString)"

echo "== the installed Pakstudio.exe starts"
start_app "$DEST" "$DEST/Pakstudio.exe"
expect_rc 0 uid wait "$NAME" --timeout 30
expect_text "$NAME" "lblLink(0)" "Создать новый пустой скрипт"
expect_rc 0 uid close "$NAME"
wait_app 20
echo "   ok"

# default_value KEY: the type and data of the key's default value as `reg query` shows them.
default_value() {
    wine_out reg query "$1" /reg:64 /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) \+//p'
}

echo "== the package registered the script file types for all users"
MACHINE='HKLM\Software\Classes'
for key in .scp .isp; do
    expect_eq "REG_SZ    PKScriptFile" "$(default_value "$MACHINE\\$key")" "$MACHINE\\$key"
done
expect_eq 'REG_EXPAND_SZ    "%ProgramFiles%\Pakrona 4.0\Pakstudio.exe" %1' \
    "$(default_value "$MACHINE\\PKScriptFile\\shell\\open\\command")" "open command for all users"
echo "   $MACHINE\\.scp and .isp: PKScriptFile"

echo "== a standard user: the installed folder immutable"
SETTINGS='HKCU\Software\Pakrona\Pakronix'
CLASSES='HKCU\Software\Classes'
wine_out reg delete "$SETTINGS" /reg:64 /f >/dev/null 2>&1
for key in .scp .isp PKScriptFile; do
    wine_out reg delete "$CLASSES\\$key" /reg:64 /f >/dev/null 2>&1
done
SCRIPTS=$(unix_path 'C:\Мои скрипты')
mkdir -p "$SCRIPTS"
printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "Демо Программа" EndScript |
    iconv -f UTF-8 -t CP1251 >"$SCRIPTS/демо 1.scp"
listing=$(cd "$DEST" && ls -l --time-style=full-iso)
chattr +i "$DEST" || fail "cannot make $DEST immutable"
trap 'chattr -i "$DEST"; stop_server; stop_apps' EXIT
( : >"$DEST/probe" ) 2>/dev/null && fail "the immutable folder took a file"
# Separate words: Wine joins them with blanks and no quotes, as the registered open command passes a path.
start_app "$DEST" "$DEST/Pakstudio.exe" 'C:\Мои' 'скрипты\демо' '1.scp'
SCRIPT_WIN='C:\Мои скрипты\демо 1.scp'
expect_rc 0 uid wait "$SCRIPT_WIN" --timeout 30
expect_text "$SCRIPT_WIN" txtProgName "Демо Программа"
uid msgbox --timeout 1 >/dev/null 2>&1 && fail "Pakstudio showed a message box"
expect_rc 0 uid close "$NAME"
wait_app 20
for key in .scp .isp; do
    expect_eq "REG_SZ    PKScriptFile" "$(default_value "$CLASSES\\$key")" "$CLASSES\\$key"
done
expect_eq 'REG_SZ    "C:\Program Files\Pakrona 4.0\Pakstudio.exe" %1' \
    "$(default_value "$CLASSES\\PKScriptFile\\shell\\open\\command")" "open command for the user"
expect_eq "$listing" "$(cd "$DEST" && ls -l --time-style=full-iso)" "the installed folder after Pakstudio"
echo "   opened $SCRIPT_WIN; $CLASSES\\.scp and .isp: PKScriptFile; nothing written beside Pakstudio.exe"

echo "== the installed updater: date stamp, then the download"
printf '%s' "$(date +%F)-next" >"$docs/Pakronix-datestamp.txt"
cp "$PAKRONA_WIN_BUILD_DIR/tests/wine/fixtures/marker_app.exe" "$docs/update.exe"
start_server
# Not elevated (Wine ignores the manifest): past the installed stamp to the download, which it cannot store.
run_updater "$DEST" "the read-only updater" "$FAILED"
grep -q 'GET /updates/Pakronix/Pakronix-datestamp.txt ' "$TEST_DIR/server.log" || fail "the updater fetched no stamp"
expect_eq "$listing" "$(cd "$DEST" && ls -l --time-style=full-iso)" "the installed folder after the updater"
chattr -i "$DEST"
trap 'stop_server; stop_apps' EXIT
echo "   read-only: past the date stamp to the download, which it could not store"
# The manifest asks for administrator rights, which Windows grants through the consent prompt.
7z x -so "$DEST/Pakfresh.exe" '.rsrc/MANIFEST/1' 2>/dev/null | grep -q 'level="requireAdministrator"' ||
    fail "Pakfresh.exe does not ask for administrator rights"
run_updater "$DEST" "the writable updater" "$NOT_AUTHENTIC"
grep -q 'GET /updates/Pakronix/update.exe ' "$TEST_DIR/server.log" || fail "the updater never fetched update.exe"
cmp -s "$BUILT/Pakronix-datestamp.txt" "$DEST/Pakronix-datestamp.txt" || fail "the stamp changed without an update"
stop_server
echo "   writable, as for the elevated updater: update.exe downloaded, refused unsigned and removed"

echo "== the program list's uninstall command removes Pakrona with Unpak.exe"
DATA=$(unix_path "C:\\pk_data\\$NAME")
command=$(reg_value "$KEY" UninstallString)
read -ra words <<<"${command#*Setup.exe }"
start_app "$DATA" "$DATA/Setup.exe" "${words[@]}"
MAINTENANCE="$NAME - Настройка"
expect_rc 0 uid wait "$MAINTENANCE" --timeout 60
expect_rc 0 uid click "$MAINTENANCE" cmdDel2
expect_rc 0 uid click "$MAINTENANCE" cmdNext
CAPTION="Удаление программы $NAME"
expect_rc 0 uid wait "$CAPTION" --timeout 60
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
uid msgbox --timeout 30 >/dev/null || fail "no confirmation"
expect_rc 0 uid answer yes
expect_rc 0 uid wait "Отчет об удалении" --timeout 60
expect_rc 0 uid click "Отчет об удалении" cmdOK
expect_text "$CAPTION" lblDS "Удаление завершено" 30
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
expect_rc 0 uid gone "$CAPTION" --timeout 20
for file in Pakstudio.exe Setup.exe UnRAR.exe Rar.exe msvbvm60.dll pakbuild.exe pakscript.exe pakst.chm Pakfresh.exe; do
    [ ! -e "$DEST/$file" ] || fail "$file is still installed"
done
# A file-list entry named unpak.exe is taken for the uninstaller itself, which the removal always keeps.
expect_eq "Unpak.exe" "$(ls "$DEST")" "left in the tool folder"
echo "   removed: every file of the tool folder but Unpak.exe"
