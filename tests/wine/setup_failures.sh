#!/bin/bash
# setup_failures.sh: what Setup.exe could not do is told, never claimed as success: a damaged archive
# stops before the wizard with a clear message; files not installed are named with their cause and give
# exit code 2, and only the system files copied are left for the uninstaller to remove. A file with a
# 252-character name is replaced on a second installation; a Custom setup of 2,000 groups opens its
# component dialog.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/packages.sh"

# A damaged archive stops Setup before the wizard with a clear message and a non-zero exit code; nothing
# is installed.
folder=$(package "pkg damaged" en 1 64 1 3 2) || exit 1
size=$(stat -c %s "$folder/setup.rar")
truncate -s $((size / 2)) "$folder/setup.rar"
start_app "$folder" "$folder/Setup.exe"
text=$(uid msgbox --timeout 60) || fail "no message about the damaged archive"
[[ "$text" == $'Setup Launcher\nSetup cannot extract the files from the archive setup.rar: the archive is damaged'* ]] ||
    fail "message about the damaged archive: $text"
expect_rc 0 uid answer ok
wait_app 20
rc=$?
expect_eq 1 "$rc" "exit code after a damaged archive (refused before copying)"
[ ! -e "$(unix_path 'C:\Inst\pkg damaged')" ] || fail "a damaged archive installed something"
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed after a damaged archive: $(ls -A "$(temp_folder)")"
echo "ok: a damaged archive stops before the wizard with a clear message and exit code 1"

# Files that could not be installed are named with their cause and Setup ends with exit code 2: a missing
# payload file, and a system file whose payload is missing. Only the system file Setup copied is recorded
# in <name>_sys.lst, so the uninstaller (Yes to the shared files) leaves the system's own file of the name.
name="pkg missing"
folder=$(package "$name" ru 0 1 1 1 1) || exit 1
rm "$folder/setup2.00"
printf '%s\r\n' pkok.dll pksys.dll >"$folder/sys.lst"
printf 'ours' >"$folder/sys0.00"
windows=$(unix_path 'C:\windows')
system32=$(find "$windows" -maxdepth 1 -iname system32 -type d | head -1)
system=$(find "$windows" -maxdepth 1 -iname system -type d | head -1)
system=${system:-$windows/system}
mkdir -p "$system"
printf "the system's own" >"$system32/pksys.dll"
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait "Добро пожаловать" --timeout 60
expect_rc 0 uid click "Добро пожаловать" cmdCopyFiles
expect_rc 0 uid wait "Выбор директории установки"
expect_rc 0 uid click "Выбор директории установки" cmdCopyFiles
expect_rc 0 uid wait "Выбор вида установки"
expect_rc 0 uid click "Выбор вида установки" optAll
expect_rc 0 uid click "Выбор вида установки" cmdCopyFiles
expect_rc 0 uid wait "Готовность к установке"
expect_rc 0 uid click "Готовность к установке" cmdCopyFiles
uid msgbox >/dev/null || fail "no destination question"
expect_rc 0 uid answer yes
text=$(uid msgbox --timeout 120) || fail "no message about the files not installed"
for want in "Ошибки установки" "Не удалось установить файлов: 3" \
    'C:\Inst\pkg missing\b.txt - файла нет в установочном пакете' \
    'C:\windows\SYSTEM\pksys.dll - файла нет в установочном пакете'; do
    [[ "${text,,}" == *"${want,,}"* ]] || fail "the message lacks '$want': $text"
done
expect_rc 0 uid answer ok
expect_text "Установка завершена" lblWelcome "$(printf 'Установка завершена с ошибками: не удалось установить файлов: 3.\n\nПрограмма может работать неправильно. Запустите установку еще раз или обратитесь к автору программы.\n\nНажмите Готово для завершения установки.')" 30
expect_rc 0 uid click "Установка завершена" chkViewFolder
expect_rc 0 uid click "Установка завершена" cmdCopyFiles
expect_rc 0 uid wait "Установка завершена"
expect_rc 0 uid click "Установка завершена" optNotToRestart
expect_rc 0 uid click "Установка завершена" cmdCopyFiles
wait_app 20
rc=$?
expect_eq 2 "$rc" "exit code after files not installed"
expect_eq "pkok.dll" "$(tr -d '\r' <"$system/${name}_sys.lst")" "the shared-file list"
echo "ok: files not installed are named with their cause, exit code 2; only copied system files are recorded"

data=$(unix_path "C:\\pk_data\\$name")
start_app "$data" "$data/unpak.exe"
expect_rc 0 uid wait "Удаление программы $name" --timeout 30
expect_rc 0 uid click "Удаление программы $name" cmdCopyFiles
expect_rc 0 uid msgbox --timeout 30 >/dev/null
expect_rc 0 uid answer yes
expect_rc 0 uid wait "Удаление общих системных библиотек" --timeout 30
expect_rc 0 uid click "Удаление общих системных библиотек" cmdYes
expect_rc 0 uid wait "Отчет об удалении" --timeout 60
expect_rc 0 uid click "Отчет об удалении" cmdOK
expect_text "Удаление программы $name" lblDS "Удаление завершено" 30
expect_rc 0 uid click "Удаление программы $name" cmdCopyFiles
wait_app 20
[ ! -e "$system32/pkok.dll" ] || fail "the system file Setup copied was not removed"
expect_eq "the system's own" "$(cat "$system32/pksys.dll")" "the system's file that Setup did not copy"
rm -f "$system32/pksys.dll"
echo "ok: the uninstaller removes the system file Setup copied and leaves the one it did not"

# A file whose name has 252 characters is replaced by a second installation.
long=$(printf 'n%.0s' $(seq 248)).txt
src=$(unix_path 'C:\src\pkg long')
rm -rf "$src"
mkdir -p "$src"
printf 'short' >"$src/a.bin"
printf 'long name' >"$src/$long"
write_script "pkg long" 0 a.bin "[Group]|Docs|\\docs|The manual|1" "$long"
folder=$(build "pkg long" en) || exit 1
install "$folder" en optAll
installed="$(unix_path 'C:\Inst\pkg long')/docs/$long"
cmp -s "$src/$long" "$installed" || fail "the 252-character name was not installed"
printf 'old' >"$installed"
install "$folder" en optAll
expect_eq "long name" "$(cat "$installed")" "the 252-character name after a second installation"
echo "ok: a file with a 252-character name is replaced on a second installation"

# 2,000 groups in a Custom setup: the component dialog opens with every group.
name="pkg groups"
src=$(unix_path "C:\\src\\$name")
rm -rf "$src"
mkdir -p "$src"
printf 'a' >"$src/a.bin"
groups=()
for n in $(seq 2000); do groups+=("[Group]|Group $n|\\g$n|Group number $n|0"); done
write_script "$name" 0 a.bin "${groups[@]}"
folder=$(build "$name" en) || exit 1
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 60
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid wait "Select Setup Type"
expect_rc 0 uid click "Select Setup Type" optCustom
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
expect_rc 0 uid wait "Select components" --timeout 120
expect_eq 2001 "$(uid items "Select components" lstComponents | wc -l)" "entries of the component dialog"
expect_eq "[x] Group 2000" "$(uid items "Select components" lstComponents | tail -n 1)" "last entry"
expect_rc 0 uid click "Select components" cmdCancel
uid msgbox >/dev/null || fail "no exit question"
expect_rc 0 uid answer yes
wait_app 30
echo "ok: a Custom setup of 2,000 groups opens the component dialog with all of them"
