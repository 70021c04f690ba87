#!/bin/bash
# setup_install.sh: Setup.exe installs test packages (loose and archived, English and Russian) driven
# through its wizard: Full, Typical and Custom with a deselected group, each installed file compared
# byte for byte; an existing destination answered No touches nothing; Cancel answered Yes during the
# copy ends Setup and removes the temporary extraction folder.
. "$(dirname "$0")/lib.sh"

# The builder's password, as the Windows build compiled it into Setup.exe.
PASSWORD=$(sed -n 's/.*kArchivePassword = "\([A-Za-z0-9]*\)".*/\1/p' "$PAKRONA_WIN_BUILD_DIR/generated/ArchivePassword.h")
[ -n "$PASSWORD" ] || fail "no archive password in the Windows build tree"
TOOLS="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
SETUP="$TOOLS/Setup.exe"

# package NAME LANG SIZE...: a package folder C:\NAME with Setup.exe, installing into C:\Inst\NAME:
# main files a.bin and b.txt, group Docs (\docs, always installed) with manual.txt, group Extras
# (\extras, optional) with extra.bin. SIZE gives the payload sizes in KiB, in that order.
package() {
    local name=$1 lang=$2
    shift 2
    local folder
    folder=$(unix_path "C:\\$name")
    rm -rf "$folder" "$(unix_path "C:\\Inst\\$name")"
    mkdir -p "$folder"
    cp "$SETUP" "$folder/Setup.exe"
    printf '%s\r\n' a.bin b.txt "[Group]" Name Docs Path '\docs' Desc "The manual" ModifyFlag 1 manual.txt \
        "[Group]" Name Extras Path '\extras' Desc "More files" ModifyFlag 0 extra.bin >"$folder/files.lst"
    {
        printf '%s\r\n' "$name" "" 0
        for _ in $(seq 4 23); do printf '\r\n'; done
        printf '%s\r\n' "C:\\Inst\\$name" ""
    } | iconv -f UTF-8 -t CP1251 >"$folder/progn.des"
    [ "$lang" = en ] && printf '@@%%$$CODEPAGE&&%%ENG%%@@\r\n' >"$folder/codepage.dat"
    local n=1 size
    for size in "$@"; do
        head -c "$((size * 1024))" /dev/urandom >"$folder/setup$n.00"
        n=$((n + 1))
    done
    printf '%s\n' "$folder"
}

# archive FOLDER: packs the payload into setup.rar with the build's Rar.exe and password, as the
# builder does, and leaves only the archive, archi.ini and UnRAR.exe in the package.
archive() {
    local folder=$1 win
    win=$(win_path "$folder")
    mkdir -p "$folder/loose"
    expect_rc 0 wine_out "$TOOLS/Rar.exe" -y -m5 "-hp$PASSWORD" a "$win\\setup.rar" "$win\\setup*.00" >/dev/null
    mv "$folder"/setup*.00 "$folder/loose/"
    cp "$TOOLS/UnRAR.exe" "$folder/UnRAR.exe"
    printf '[Archive]\r\n' >"$folder/archi.ini"
}

# payload FOLDER N: where payload N of a package lies for the comparison.
payload() {
    if [ -d "$1/loose" ]; then printf '%s\n' "$1/loose/setup$2.00"; else printf '%s\n' "$1/setup$2.00"; fi
}

# expect_installed FOLDER NAME PAIR...: the destination holds exactly these files, each PAIR being
# "relative path=payload number", compared byte for byte.
expect_installed() {
    local folder=$1 dest
    dest=$(unix_path "C:\\Inst\\$2")
    shift 2
    local want="" pair
    for pair in "$@"; do
        want+="${pair%%=*}"$'\n'
        cmp -s "$(payload "$folder" "${pair#*=}")" "$dest/${pair%%=*}" || fail "$dest/${pair%%=*} differs"
    done
    expect_eq "${want%$'\n'}" "$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)" "installed files"
}

temp_folder() {
    find "$WINEPREFIX/drive_c" -maxdepth 6 -name '~PK400SET_tmp' -print -quit
}

# install FOLDER LANG OPTION [DESELECT]: runs the wizard to the end with the setup type OPTION; with
# DESELECT, unticks that entry in the component dialog.
install() {
    local folder=$1 lang=$2 option=$3 deselect=$4
    local welcome=Welcome dest="Select Destination Directory" type="Select Setup Type" ready="Ready to Install"
    local done="Setup Complete" components="Select components"
    if [ "$lang" = ru ]; then
        welcome="Добро пожаловать" dest="Выбор директории установки" type="Выбор вида установки"
        ready="Готовность к установке" done="Установка завершена" components="Выбор компонентов"
    fi
    start_app "$folder" "$folder/Setup.exe"
    expect_rc 0 uid wait "$welcome" --timeout 60
    expect_rc 0 uid click "$welcome" cmdCopyFiles
    expect_rc 0 uid wait "$dest"
    expect_rc 0 uid click "$dest" cmdCopyFiles
    expect_rc 0 uid wait "$type"
    expect_rc 0 uid click "$type" "$option"
    expect_rc 0 uid click "$type" cmdCopyFiles
    if [ -n "$deselect" ]; then
        expect_rc 0 uid wait "$components"
        expect_rc 0 uid check "$components" lstComponents "$deselect" 0
        expect_rc 0 uid click "$components" cmdSetIt
    fi
    expect_rc 0 uid wait "$ready"
    expect_rc 0 uid click "$ready" cmdCopyFiles
    uid msgbox >"$TEST_DIR/question.txt" || fail "no destination question"
    expect_rc 0 uid answer yes
    expect_rc 0 uid wait "$done" --timeout 120
    expect_rc 0 uid click "$done" chkViewFolder
    expect_rc 0 uid click "$done" cmdCopyFiles
    expect_text "$done" optNotToRestart "$([ "$lang" = ru ] && echo "Перезагрузить компьютер позже." || echo "Restart computer later.")"
    expect_rc 0 uid click "$done" optNotToRestart
    expect_rc 0 uid click "$done" cmdCopyFiles
    wait_app 20
}

# Full, English, loose payload.
folder=$(package "pkg full" en 64 1 3 2)
install "$folder" en optAll
expect_eq $'Setup\nDirectory C:\\Inst\\pkg full doesn'"'"$'t exist.\n\nDo you want Setup create it for you?' \
    "$(cat "$TEST_DIR/question.txt")" "destination question"
expect_installed "$folder" "pkg full" a.bin=1 b.txt=2 docs/manual.txt=3 extras/extra.bin=4
echo "ok: Full setup (English, loose payload) installs every file byte for byte"

# Typical, Russian: the main group and the always-installed group only.
folder=$(package "pkg typical" ru 5 1 3 2)
install "$folder" ru optTypical
expect_installed "$folder" "pkg typical" a.bin=1 b.txt=2 docs/manual.txt=3
echo "ok: Typical setup (Russian) installs the main group and the always-installed group"

# Custom, archived, English: the optional group is deselected in the component dialog.
folder=$(package "pkg custom" en 2048 1 3 300)
archive "$folder"
install "$folder" en optCustom 2
expect_installed "$folder" "pkg custom" a.bin=1 b.txt=2 docs/manual.txt=3
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed: $(temp_folder)"
echo "ok: Custom setup (archived package) without the deselected group; temporary folder removed"

# An existing destination answered No: Setup ends and nothing changes there.
folder=$(package "pkg exists" en 1 1 1 1)
dest=$(unix_path 'C:\Inst\pkg exists')
mkdir -p "$dest"
printf 'keep' >"$dest/a.bin"
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 60
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
expect_eq $'Setup\nDirectory C:\\Inst\\pkg exists already exists. It can contain useful information.\n\nOwerwrite all?' \
    "$(uid msgbox)" "overwrite question"
expect_rc 0 uid answer no
wait_app 20
expect_eq "a.bin" "$(ls "$dest")" "destination after No"
expect_eq "keep" "$(cat "$dest/a.bin")" "existing file after No"
echo "ok: an existing destination answered No ends Setup and touches nothing"

# Cancel during the copy of an archived package: Yes ends Setup and removes the temporary folder. Many
# small files keep the walk going long enough for the click, whatever the speed of the disk.
folder=$(package "pkg cancel" en 1 1 1 1)
rm "$folder"/setup*.00
count=4000
for n in $(seq "$count"); do
    printf 'file%s.txt\r\n' "$n"
    printf '%s' "$n" >"$folder/setup$n.00"
done >"$folder/files.lst"
archive "$folder"
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 120
[ -n "$(temp_folder)" ] || fail "no temporary extraction folder while Setup runs"
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
uid msgbox >/dev/null || fail "no destination question"
expect_rc 0 uid answer yes
expect_rc 0 uid wait "pkg cancel Setup"
expect_rc 0 uid click "pkg cancel Setup" cmdCancel
expect_eq $'Exit Setup\nDo you really want to exit the Setup program?' "$(uid msgbox)" "exit question"
expect_rc 0 uid answer yes
wait_app 30
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed after Cancel"
[ ! -e "$(unix_path 'C:\Inst\pkg cancel')/file$count.txt" ] || fail "the copy went on after Cancel"
echo "ok: Cancel answered Yes during the copy ends Setup and removes the temporary folder"
