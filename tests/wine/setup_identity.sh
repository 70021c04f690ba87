#!/bin/bash
# setup_identity.sh: one program, one set of records, and nothing left behind. A package named "Victim3."
# installed over an installed "Victim3" is the same program: one Uninstall entry whose command works, and
# its removal leaves nothing of either installation and touches nothing else. A Russian program installed
# with a group left out is removed with a clean report, under the Russian and the Western code page, and
# its maintenance folder goes (the running uninstaller's own file at the next restart). A destination in
# the Windows folder is refused in both languages.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/steps.sh"
. "$(dirname "$0")/packages.sh"
make_locales

# uninstall_entries PATTERN: the names of the Uninstall keys that match the extended regular expression.
uninstall_entries() {
    wine reg query "$UNINSTALL" /reg:64 >"$TEST_DIR/keys.out" 2>/dev/null </dev/null
    iconv -f CP866 -t UTF-8 "$TEST_DIR/keys.out" | tr -d '\r' | sed -n 's/^.*\\Uninstall\\//p' |
        grep -E "$1" | sort
}

# 1. "Victim3" and then "Victim3.": one program.
data=$(unix_path 'C:\pk_data\Victim3')
dest=$(unix_path 'C:\Inst\Victim3')
rm -rf "$data" "$dest" "$(unix_path 'C:\pk_data\Victim3.')"
mkdir -p "$(unix_path 'C:\pk_data\Other program')" "$(unix_path 'C:\Inst')"
printf 'other' >"$(unix_path 'C:\pk_data\Other program')/files.lst"
printf 'mine' >"$(unix_path 'C:\Inst')/user.txt"
others=$(ls -A "$(unix_path 'C:\Inst')")
named_package v3 "Victim3" en 'C:\pkg\v3' 'C:\Inst\Victim3' 0
named_package v3dot "Victim3." en 'C:\pkg\v3dot' 'C:\Inst\Victim3' 0
install_package "$(unix_path 'C:\pkg\v3')"
expect_eq "Victim3" "$(uninstall_entries '^Victim3')" "Uninstall entries after Victim3"
install_package "$(unix_path 'C:\pkg\v3dot')"
expect_eq "Victim3" "$(uninstall_entries '^Victim3')" "Uninstall entries after Victim3."
[ -f "$data/Setup.exe" ] || fail "the command of the entry Victim3 points to a missing Setup.exe"
cmp -s "$(unix_path 'C:\src\v3dot')/a.bin" "$dest/a.bin" || fail "Victim3. did not reinstall Victim3"
echo "ok: Victim3. installed over Victim3 is one program with one working Uninstall entry"

maintain Victim3
remove "Victim3." en
grep -q '<Uninstall Complete' "$TEST_DIR/report.txt" || fail "not a clean report: $(cat "$TEST_DIR/report.txt")"
[ ! -e "$dest" ] || fail "files of Victim3 stayed: $(ls -A "$dest")"
expect_eq "" "$(uninstall_entries '^Victim3')" "Uninstall entries after the removal"
[ -f "$(unix_path 'C:\windows')/delete_Victim3.log" ] || fail "no removal log delete_Victim3.log"
expect_gone_after_restart "$data"
expect_eq "$others" "$(ls -A "$(unix_path 'C:\Inst')")" "C:\\Inst after the removal"
expect_eq "files.lst" "$(ls -A "$(unix_path 'C:\pk_data\Other program')")" "another program's data"
echo "ok: its removal left nothing of either installation and touched nothing else"

# 2. A Russian package installed with a group left out, removed with a clean report, under both code
# pages.
unset LC_ALL
for ctype in ru_RU.UTF-8 en_US.UTF-8; do
    NAME="Приложение v. 1.0"
    # The shell itself cannot load these locales and would warn; only the Wine programs use them.
    { export LANG=C.UTF-8 LOCPATH="$LOCALES" LC_CTYPE=$ctype LC_MESSAGES=en_US.UTF-8; } 2>/dev/null
    data=$(unix_path "C:\\pk_data\\$NAME")
    rm -rf "$data"
    package "$NAME" ru 0 1 1 1 1 >/dev/null
    install "$(unix_path "C:\\pkg\\$NAME")" ru optCustom 2
    expect_installed "$NAME" a.bin b.txt docs/manual.txt
    maintain "$NAME"
    remove "$NAME" ru
    grep -q '<Uninstall Complete' "$TEST_DIR/report.txt" || fail "not a clean report: $(cat "$TEST_DIR/report.txt")"
    [ ! -e "$(unix_path "C:\\Inst\\$NAME")" ] || fail "the installation folder stayed"
    expect_gone_after_restart "$data"
    echo "ok: $NAME without its optional group removed with a clean report ($ctype)"
done

# 3. A destination in the Windows folder, refused in both languages.
for lang in ru en; do
    named_package "win$lang" "Windows $lang" "$lang" "C:\\pkg\\win$lang" '$windir\App' 0
    start_app "$(unix_path "C:\\pkg\\win$lang")" "$(unix_path "C:\\pkg\\win$lang")/Setup.exe"
    welcome=Welcome page="Select Destination Directory" refusal="The program cannot be installed into the Windows folder "
    if [ "$lang" = ru ]; then
        welcome="Добро пожаловать" page="Выбор директории установки"
        refusal="Программу нельзя установить в папку Windows "
    fi
    expect_rc 0 uid wait "$welcome" --timeout 60
    expect_rc 0 uid click "$welcome" cmdCopyFiles
    expect_rc 0 uid wait "$page"
    expect_rc 0 uid click "$page" cmdCopyFiles
    uid msgbox --timeout 10 >"$TEST_DIR/refusal.txt" || fail "no refusal of C:\\windows\\App"
    grep -qF "$refusal" "$TEST_DIR/refusal.txt" || fail "not the refusal: $(cat "$TEST_DIR/refusal.txt")"
    expect_rc 0 uid answer ok
    expect_rc 0 uid wait "$page"
    expect_rc 0 uid click "$page" cmdCancel
    uid msgbox >/dev/null || fail "no exit question"
    expect_rc 0 uid answer yes
    wait_app 20
    [ ! -e "$(windows_folder App)" ] || fail "Setup made C:\\windows\\App"
    echo "ok: the destination C:\\windows\\App is refused ($lang)"
done
