#!/bin/bash
# unpak_removal.sh: an installed program laid out by hand as Setup leaves it (program files with a group
# folder, the maintenance data folder, shortcuts, a shared system file, the Uninstall key); the real
# Unpak.exe, started from the maintenance folder, is driven through its pages; afterwards the program,
# its shortcuts, its maintenance records and its key are gone, the removal log lists every file, and the
# file the user added is still there. A run answered No leaves everything. A file line naming a folder is
# logged and counted and the removal still finishes; a shortcut sub-folder holding a NUL leaves the Desktop.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

UNPAK="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/Unpak.exe"
NAME="Pakrona Demo"
INSTALL="C:\\Program Files\\$NAME"
DATA="C:\\pk_data\\$NAME"
KEY="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$NAME"
SHELL_KEY="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"
CAPTION="Удаление программы $NAME"

[ -f "$UNPAK" ] || fail "no Unpak.exe in the Windows build"

# crlf_cp1251 LINE...: the lines as a package file writes them.
crlf_cp1251() {
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1251
}

# shell_folder VALUE: the current user's shell folder, as the uninstaller reads it.
shell_folder() {
    wine_out reg query "$SHELL_KEY" /reg:64 /v "$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'
}

# ensure_shell_folder VALUE FALLBACK: makes sure the value exists and prints it.
ensure_shell_folder() {
    local folder
    folder=$(shell_folder "$1")
    if [ -z "$folder" ] || [[ "$folder" != [Cc]:* ]]; then
        folder=$2
        expect_rc 0 wine_out reg add "$SHELL_KEY" /reg:64 /v "$1" /t REG_SZ /d "$folder" /f >/dev/null
    fi
    mkdir -p "$(unix_path "$folder")"
    printf '%s\n' "$folder"
}

# lay_out: the installed program.
lay_out() {
    local install data
    install=$(unix_path "$INSTALL")
    data=$(unix_path "$DATA")
    rm -rf "$install" "$data"
    mkdir -p "$install/Tools/Bin" "$data"
    for file in app.exe readme.txt unpak.exe Tools/Bin/tool.dll user.txt; do
        printf 'x\r\n' >"$install/$file"
    done
    cp "$UNPAK" "$data/unpak.exe"
    cp "$UNPAK" "$data/Setup.exe"
    # shellcheck disable=SC2016 # the marker is literal text
    crlf_cp1251 '@@%$$CODEPAGE&&%RUS%@@' >"$data/codepage.dat"
    crlf_cp1251 "$NAME" "Tahoma" >"$data/progn.des"
    crlf_cp1251 app.exe readme.txt unpak.exe "[Group]" Name Tools Path '\Tools\Bin' Desc 'Инструменты' \
        ModifyFlag 1 tool.dll >"$data/files.lst"
    crlf_cp1251 "D, ,$NAME,app.exe,$INSTALL, , , ,0, " "P,$NAME,$NAME,app.exe,$INSTALL, , , ,0, " >"$data/shell.ini"
    crlf_cp1251 'C:\pkg' >"$data/c.dat"
    crlf_cp1251 "$INSTALL" >"$data/p.dat"
    printf 'lnk' >"$(unix_path "$DESKTOP\\$NAME.lnk")"
    mkdir -p "$(unix_path "$PROGRAMS\\$NAME")"
    printf 'lnk' >"$(unix_path "$PROGRAMS\\$NAME\\$NAME.lnk")"
    mkdir -p "$SYSTEM"
    crlf_cp1251 pkdemo.dll >"$SYSTEM/$NAME"_sys.lst
    printf 'not a dll' >"$SYSTEM32/pkdemo.dll"
    expect_rc 0 wine_out reg add "$KEY" /reg:64 /v UninstallString /t REG_SZ \
        /d "$DATA\\Setup.exe -maintain startset $DATA endset" /f >/dev/null
    expect_rc 0 wine_out reg add "$KEY" /reg:64 /v InstallLocation /t REG_SZ /d "$INSTALL" /f >/dev/null
}

# wait_box TITLE: waits for the question-and-report box and prints its text.
wait_box() {
    expect_rc 0 uid wait "$1" --timeout 30
    uid get "$1" txtText
}

DESKTOP=$(ensure_shell_folder Desktop 'C:\users\Public\Desktop')
PROGRAMS=$(ensure_shell_folder Programs 'C:\users\Public\Programs')
WINDOWS=$(unix_path 'C:\windows')
SYSTEM=$(find "$WINDOWS" -maxdepth 1 -iname system -type d | head -1)
SYSTEM=${SYSTEM:-$WINDOWS/system}
SYSTEM32=$(find "$WINDOWS" -maxdepth 1 -iname system32 -type d | head -1)
LOG="$WINDOWS/delete_$NAME.log"
rm -f "$LOG"

# The confirmation answered No: nothing changes, the log stays empty.
lay_out
start_app "$(unix_path "$DATA")" "$(unix_path "$DATA")/unpak.exe"
expect_rc 0 uid wait "$CAPTION" --timeout 30
expect_eq "Добро пожаловать" "$(uid get "$CAPTION" lblDS)" "welcome title"
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
expect_eq $'Подтверждение Удаления Файла\nВы действительно хотите удалить программу '"$NAME"' с вашего компьютера?' \
    "$(uid msgbox --timeout 30)" "confirmation"
expect_rc 0 uid answer no
wait_app 20
[ -f "$(unix_path "$INSTALL")/app.exe" ] || fail "No removed a program file"
[ -f "$(unix_path "$DATA")/p.dat" ] || fail "No removed p.dat"
expect_rc 0 wine_out reg query "$KEY" /reg:64 >/dev/null
[ -f "$LOG" ] && [ ! -s "$LOG" ] || fail "No left no empty removal log"
echo "ok: No to the confirmation leaves the program, its data and its key, and an empty log"

# The removal, Yes to the shared files.
start_app "$(unix_path "$DATA")" "$(unix_path "$DATA")/unpak.exe"
expect_rc 0 uid wait "$CAPTION" --timeout 30
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
expect_rc 0 uid msgbox --timeout 30 >/dev/null
expect_rc 0 uid answer yes
text=$(wait_box "Удаление общих системных библиотек")
[[ "$text" == *$'Список: \npkdemo.dll'* ]] || fail "shared-files question without the list: $text"
expect_rc 0 uid click "Удаление общих системных библиотек" cmdYes
report=$(wait_box "Отчет об удалении")
[[ "$report" == *"<Uninstall Start "*"Удаление файла app.exe"*"Удаление файла tool.dll"*"<Uninstall Complete "* ]] ||
    fail "full log report: $report"
expect_rc 0 uid click "Отчет об удалении" cmdOK
expect_text "$CAPTION" lblDS "Удаление завершено" 30
expect_eq "Готово&>" "$(uid get "$CAPTION" cmdCopyFiles)" "finish button"
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
wait_app 20
echo "ok: Unpak.exe went through welcome, confirmation, shared files, report and finish pages"

install=$(unix_path "$INSTALL")
for gone in app.exe readme.txt Tools; do
    [ ! -e "$install/$gone" ] || fail "$gone is still in the installation folder"
done
[ -f "$install/user.txt" ] || fail "the file the user added was removed"
[ -f "$install/unpak.exe" ] || fail "unpak.exe in the file list is never deleted"
expect_eq "unpak.exe" "$(ls "$(unix_path "$DATA")")" "maintenance folder after the removal"
[ ! -e "$(unix_path "$DESKTOP\\$NAME.lnk")" ] || fail "desktop shortcut left"
[ ! -e "$(unix_path "$PROGRAMS\\$NAME")" ] || fail "Programs shortcut folder left"
[ ! -e "$SYSTEM32/pkdemo.dll" ] || fail "shared file left"
[ ! -e "$SYSTEM/${NAME}_sys.lst" ] || fail "shared-file list left"
wine_out reg query "$KEY" /reg:64 >/dev/null 2>&1 && fail "the Uninstall key is still there"
expect_eq "Удаление файла app.exe
Удаление файла readme.txt
Удаление файла unpak.exe
Удаление файла tool.dll
Удаление серверов регистрации и системных файлов
Удаление служебных файлов" "$(iconv -f CP1251 -t UTF-8 "$LOG" | tr -d '\r')" "removal log"
echo "ok: program files, group folders, shortcuts, shared file, maintenance records and Uninstall key are gone;"
echo "    the log lists every file; user.txt stays"

# A file line that names a folder cannot be deleted: it is logged and counted and the removal goes on to
# its end. A shortcut line whose sub-folder is "sub\.." and a NUL is refused: cut at the NUL it named the
# Desktop folder itself.
lay_out
data=$(unix_path "$DATA")
crlf_cp1251 app.exe locked readme.txt >"$data/files.lst"
printf 'D,sub\\..\0x,Gone,app.exe, , , , ,0, \r\n' >>"$data/shell.ini"
mkdir -p "$install/locked"
printf 'x' >"$install/locked/inside.txt"
rm -f "$LOG"
start_app "$data" "$data/unpak.exe"
expect_rc 0 uid wait "$CAPTION" --timeout 30
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
expect_rc 0 uid msgbox --timeout 30 >/dev/null
expect_rc 0 uid answer yes
wait_box "Удаление общих системных библиотек" >/dev/null
expect_rc 0 uid click "Удаление общих системных библиотек" cmdNo
report=$(wait_box "Отчет об удалении")
[[ "$report" == "При удалении программа обнаружила 1 ошибку."* ]] || fail "error report: $report"
expect_rc 0 uid click "Отчет об удалении" cmdOK
expect_text "$CAPTION" lblDS "Удаление завершено" 30
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
wait_app 20
[ ! -e "$install/app.exe" ] && [ ! -e "$install/readme.txt" ] || fail "the removal stopped at the folder line"
[ -f "$install/locked/inside.txt" ] || fail "the folder named by a file line was emptied"
expect_eq "Удаление файла app.exe
Крит. Ошибка: Нет разрешения на удаление файла locked
Удаление файла locked
Удаление файла readme.txt
Удаление серверов регистрации и системных файлов
Удаление служебных файлов" "$(iconv -f CP1251 -t UTF-8 "$LOG" | tr -d '\r')" "removal log with a folder line"
wine_out reg query "$KEY" /reg:64 >/dev/null 2>&1 && fail "the Uninstall key is still there"
[ ! -e "$(unix_path "$DESKTOP\\$NAME.lnk")" ] || fail "desktop shortcut left"
[ -d "$(unix_path "$DESKTOP")" ] || fail "the Desktop folder itself was removed"
[ -f "$SYSTEM32/pkdemo.dll" ] && [ -f "$SYSTEM/${NAME}_sys.lst" ] || fail "No to the shared files removed them"
echo "ok: a folder line is logged and counted and the removal finishes; a NUL sub-folder leaves the Desktop"
