#!/bin/bash
# pakrona_install_wine.sh PACKAGE: Pakrona's own package, built by the build with pakbuild, installs
# Pakrona with its Setup.exe into C:\Program Files\Pakrona 4.0 (the folder the authoring tool works from):
# the tool folder's programs and help file byte for byte, the uninstall entry, and an installed
# Pakstudio.exe that starts. The program list's uninstall command then removes it through Unpak.exe.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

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
    Pakfresh.exe; do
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
