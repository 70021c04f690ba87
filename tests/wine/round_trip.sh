#!/bin/bash
# round_trip.sh: the road of one installation under Wine. pakbuild.exe builds an archived package from a
# script with a main group and two program groups; the real Setup.exe installs it through every wizard
# page (Full setup) and the installed files are compared byte for byte with their sources; then the
# uninstall command of the registry starts maintenance mode, Remove runs Unpak.exe through its pages,
# and the program files, the maintenance data and the Uninstall key are gone while a file the user
# added stays. With PAKRONA_SHOTS set to a folder, a screenshot of each page is saved there.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

TOOLS="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
NAME="Pakrona Sample"
SRC=$(unix_path 'C:\demo-src')
DEST=$(unix_path "C:\\Program Files\\$NAME")
PACKAGE=$(unix_path "C:\\demo-out")

shot() {
    [ -n "${PAKRONA_SHOTS:-}" ] || return 0
    mkdir -p "$PAKRONA_SHOTS"
    sleep 0.3
    import -display "$DISPLAY" -window root "$PAKRONA_SHOTS/$1.png" 2>/dev/null && echo "   screenshot $1.png"
}

# The demo program's files.
rm -rf "$SRC" "$DEST" "$PACKAGE"
mkdir -p "$SRC/docs" "$SRC/samples"
head -c 700000 /dev/urandom >"$SRC/demo.exe"
printf 'Pakrona demo\r\n' >"$SRC/readme.txt"
printf 'Руководство\r\n' | iconv -f UTF-8 -t CP1251 >"$SRC/docs/manual.txt"
head -c 5000 /dev/urandom >"$SRC/samples/sample1.dat"
head -c 9000 /dev/urandom >"$SRC/samples/sample2.dat"

# The script: main files, a "Docs" group always installed, a "Samples" group.
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" \
        "Set Option UseArchiver=" " 1" "Set Option AllFiles=" \
        demo.exe 'C:\demo-src\demo.exe' readme.txt 'C:\demo-src\readme.txt' \
        "[Group]" "" Name "" "Документация" "" Path "" '\docs' "" Desc "" "Руководство" "" ModifyFlag "" 1 "" \
        manual.txt 'C:\demo-src\docs\manual.txt' \
        "[Group]" "" Name "" "Samples" "" Path "" '\samples' "" Desc "" "Sample data" "" ModifyFlag "" 0 "" \
        sample1.dat 'C:\demo-src\samples\sample1.dat' sample2.dat 'C:\demo-src\samples\sample2.dat' \
        EndScript
} | iconv -f UTF-8 -t CP1251 >"$SRC/demo.scp"
echo "== pakbuild.exe builds the package from C:\\demo-src\\demo.scp"
wine_out "$TOOLS/pakbuild.exe" --lang en --output 'C:\demo-out' 'C:\demo-src\demo.scp' >"$TEST_DIR/build.txt"
rc=$?
sed 's/^/   /' "$TEST_DIR/build.txt"
[ "$rc" -eq 0 ] || fail "pakbuild.exe exit status $rc"
[ -f "$PACKAGE/setup.rar" ] || fail "no setup.rar in the package"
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
expect_rc 0 uid click "Select Setup Type" optAll
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
page "Ready to Install" 4-ready
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
uid msgbox >"$TEST_DIR/question.txt" || fail "no destination question"
echo "   question: $(tail -n +2 "$TEST_DIR/question.txt" | tr '\n' ' ')"
expect_rc 0 uid answer yes
page "Setup Complete" 5-finish
expect_rc 0 uid click "Setup Complete" chkViewFolder
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
expect_text "Setup Complete" optNotToRestart "Restart computer later."
shot 6-restart
expect_rc 0 uid click "Setup Complete" optNotToRestart
expect_rc 0 uid click "Setup Complete" cmdCopyFiles
wait_app 20

for file in demo.exe readme.txt docs/manual.txt samples/sample1.dat samples/sample2.dat; do
    cmp -s "$SRC/$file" "$DEST/$file" || fail "$file was not installed as built"
done
echo "   installed byte for byte: $(cd "$DEST" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')"
echo "ok: built with pakbuild.exe, installed with Setup.exe"

KEY="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$NAME"
# uninstall_command: the UninstallString once the registry editor that Setup started has imported it.
uninstall_command() {
    local deadline=$((SECONDS + 30)) line
    while :; do
        line=$(wine_out reg query "$KEY" /v UninstallString 2>/dev/null | tr -d '\r' | grep -i '^ *UninstallString ')
        [ -n "$line" ] && break
        [ "$SECONDS" -ge "$deadline" ] && fail "no UninstallString under $KEY"
        sleep 0.5
    done
    printf '%s\n' "$line" | sed -E 's/^ *[^ ]+ +REG_[A-Z_]+ +//'
}
command=$(uninstall_command)
echo "== the program list's uninstall command: $command"
printf 'my notes\r\n' >"$DEST/user-notes.txt"
DATA=$(unix_path "C:\\pk_data\\$NAME")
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
# Until the finish page: the report box, when it comes, closes with OK.
deadline=$((SECONDS + 120))
while [ "$(uid get "$CAPTION" lblDS 2>/dev/null)" != "Removal Complete" ]; do
    if uid wait "Uninstall Report" --timeout 1 >/dev/null 2>&1; then
        shot 9-report
        expect_rc 0 uid click "Uninstall Report" cmdOK
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "the removal did not reach its finish page"
done
shot 10-removed
expect_rc 0 uid click "$CAPTION" cmdCopyFiles
expect_rc 0 uid gone "$CAPTION" --timeout 20

for file in demo.exe readme.txt docs/manual.txt samples/sample1.dat samples/sample2.dat; do
    [ ! -e "$DEST/$file" ] || fail "$file is still installed"
done
[ -f "$DEST/user-notes.txt" ] || fail "the file the user added was removed"
[ ! -e "$DATA/p.dat" ] || fail "the maintenance data stayed"
wine_out reg query "$KEY" >/dev/null 2>&1 && fail "the Uninstall key stayed"
echo "   left in the installation folder: $(cd "$DEST" && find . -type f | sed 's|^\./||' | tr '\n' ' ')"
echo "ok: the uninstall command removed the program, its maintenance data and its Uninstall key"
