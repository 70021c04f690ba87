#!/bin/bash
# setup_silent.sh: deployment without a click, on a machine with the Russian code page and again with the
# Western one: a Russian package "Приложение v. 1.0" installed by Setup.exe /S into a Cyrillic folder with
# /LOG=, checked file by file and line by line; the Uninstall entry's QuietUninstallString run, removing
# everything; a relative folder refused, installing nothing; the package in one file built by pakbuild.exe,
# listed by 7z and bsdtar, run silently with /D=; a truncated copy refused with nothing left; a copy signed
# by osslsigncode verified and installed.
. "$(dirname "$0")/lib.sh"

PAKBUILD="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe"
[ -f "$PAKBUILD" ] || fail "no $PAKBUILD"
UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
NAME="Приложение v. 1.0"
make_locales
unset LC_ALL

# code_page 1251|1252: the ANSI code page of every Wine program started after it.
code_page() {
    local ctype=ru_RU.UTF-8
    [ "$1" = 1252 ] && ctype=en_US.UTF-8
    # The shell itself cannot load these locales and would warn; only the Wine programs use them.
    { export LANG=C.UTF-8 LOCPATH="$LOCALES" LC_CTYPE=$ctype LC_MESSAGES=en_US.UTF-8; } 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -p >/dev/null 2>&1 </dev/null
}

# run_setup FOLDER PROGRAM ARGS...: runs a program to its end (at most two minutes) in FOLDER; returns its
# exit code.
run_setup() {
    start_app "$@"
    wait_app 120
}

# reg_data KEY NAME [SECONDS]: a string value as `reg export` writes it (UTF-16, so that Cyrillic data reads
# alike under every code page), waiting for it to appear; empty when it does not.
reg_data() {
    local deadline=$((SECONDS + ${3:-20})) data
    while :; do
        rm -f "$TEST_DIR/export.reg"
        wine reg export "$1" "$(win_path "$TEST_DIR/export.reg")" /y >/dev/null 2>&1 </dev/null
        data=$(iconv -f UTF-16LE -t UTF-8 "$TEST_DIR/export.reg" 2>/dev/null | tr -d '\r' |
            sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p" | sed 's/\\\\/\\/g')
        [ -n "$data" ] || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.5
    done
    printf '%s\n' "$data"
}

# expect_files DEST: DEST (a Linux path) holds the program's files, each equal to its source.
expect_files() {
    local src file
    src=$(unix_path 'C:\src\silent')
    for file in a.bin b.txt docs/manual.txt extras/extra.bin; do
        cmp -s "$src/$file" "$1/$file" || fail "$1/$file differs from its source"
    done
}

# expect_log LOG LINE...: each line stands in the UTF-8 log (after its time).
expect_log() {
    local log=$1 line
    shift
    [ -f "$log" ] || fail "no log $log"
    for line; do
        grep -qF -- "$line" "$log" || fail "the log lacks '$line': $(cat "$log")"
    done
}

# ---- The package, in a folder and in one file ----
code_page 1251
src=$(unix_path 'C:\src\silent')
rm -rf "$src" "$(unix_path 'C:\pkg\silent')" "$(unix_path 'C:\out')"
mkdir -p "$src/docs" "$src/extras" "$(unix_path 'C:\out')"
head -c 200000 /dev/urandom >"$src/a.bin"
printf 'текст\r\n' | iconv -f UTF-8 -t CP1251 >"$src/b.txt"
head -c 3000 /dev/urandom >"$src/docs/manual.txt"
head -c 90000 /dev/urandom >"$src/extras/extra.bin"
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" "Set Option UseArchiver=" " 1" \
        "Set Option AllFiles="
    printf '%s\r\n%s\r\n' a.bin 'C:\src\silent\a.bin' b.txt 'C:\src\silent\b.txt'
    for line in "[Group]" Name Docs Path '\docs' Desc "Руководство" ModifyFlag 1; do printf '%s\r\n\r\n' "$line"; done
    printf '%s\r\n%s\r\n' manual.txt 'C:\src\silent\docs\manual.txt'
    for line in "[Group]" Name Extras Path '\extras' Desc More ModifyFlag 0; do printf '%s\r\n\r\n' "$line"; done
    printf '%s\r\n%s\r\n' extra.bin 'C:\src\silent\extras\extra.bin'
    printf '%s\r\n' "Set Option DefaultFolder=" "C:\\Inst\\silent" "Set Option DisableFolderChange=" 0 EndScript
} | iconv -f UTF-8 -t CP1251 >"$(unix_path 'C:\src\silent.scp')"
ONE="C:\\out\\$NAME Setup.exe"
wine_out "$PAKBUILD" --lang ru --output 'C:\pkg\silent' --single-file "$ONE" 'C:\src\silent.scp' \
    >"$TEST_DIR/build.txt" || fail "pakbuild.exe failed: $(cat "$TEST_DIR/build.txt")"
grep -qF "Установка в одном файле: $ONE" "$TEST_DIR/build.txt" || fail "no single-file line: $(cat "$TEST_DIR/build.txt")"
pkg=$(unix_path 'C:\pkg\silent')
one=$(unix_path "$ONE")
[ -f "$one" ] || fail "no $one"
echo "ok: pakbuild.exe --single-file wrote $ONE ($(stat -c %s "$one") bytes)"

# ---- The single file's payload, as archivers see it ----
want=$(cd "$pkg" && LC_ALL=C ls | sort)
listed=$(7z l -ba -slt "$one" 2>/dev/null | sed -n 's/^Path = //p' | LC_ALL=C sort)
expect_eq "$want" "$listed" "the files 7z lists in the single file"
mkdir -p "$TEST_DIR/x7z" && (cd "$TEST_DIR/x7z" && 7z x -y "$one" >/dev/null) || fail "7z cannot extract the single file"
for file in $want; do cmp -s "$pkg/$file" "$TEST_DIR/x7z/$file" || fail "7z extracted $file unlike the package's"; done
if bsdtar -tf "$one" >"$TEST_DIR/bsdtar.txt" 2>&1; then
    expect_eq "$want" "$(LC_ALL=C sort "$TEST_DIR/bsdtar.txt")" "the files bsdtar lists in the single file"
    echo "ok: 7z and bsdtar list the package's $(echo "$want" | wc -l) files, 7z extracts them unchanged"
else
    echo "ok: 7z lists and extracts the package's $(echo "$want" | wc -l) files unchanged (bsdtar: $(head -n 1 "$TEST_DIR/bsdtar.txt"))"
fi

for cp in 1251 1252; do
    code_page $cp
    # ---- Setup.exe /S with /D= and /LOG= ----
    dest="C:\\Мои программы\\$NAME"
    log="C:\\out\\журнал $cp.log"
    rm -rf "$(unix_path "$dest")" "$(unix_path "C:\\pk_data\\$NAME")" "$(unix_path "$log")"
    run_setup "$pkg" "$pkg/Setup.exe" /S "/LOG=$log" "/D=$dest"
    expect_eq 0 $? "exit code of Setup.exe /S (code page $cp)"
    expect_files "$(unix_path "$dest")"
    expect_log "$(unix_path "$log")" "destination $dest" "setup type full" "installed $dest\\a.bin" \
        "installed $dest\\b.txt" "installed $dest\\docs\\manual.txt" "installed $dest\\extras\\extra.bin" \
        "Uninstall entry written" "Setup ended with exit code 0"
    [ -z "$(temp_folder 2>/dev/null)" ] || fail "the temporary extraction folder stayed"
    echo "ok: Setup.exe /S /D= /LOG= installed every file into $dest and logged each (code page $cp)"

    # ---- The Uninstall entry's QuietUninstallString ----
    quiet="C:\\pk_data\\$NAME\\Setup.exe -maintain startset C:\\pk_data\\$NAME endset /S"
    expect_eq "$quiet" "$(reg_data "$UNINSTALL\\$NAME" QuietUninstallString)" "QuietUninstallString"
    read -r -a words <<<"${quiet#*Setup.exe }"
    rlog="C:\\out\\удаление $cp.log"
    run_setup "$(unix_path 'C:\windows')" "$(unix_path "C:\\pk_data\\$NAME")/Setup.exe" "${words[@]}" "/LOG=$rlog"
    expect_eq 0 $? "exit code of the QuietUninstallString"
    [ ! -e "$(unix_path "$dest")" ] || fail "the removal left $(find "$(unix_path "$dest")")"
    # What runs during the removal (the uninstaller, and Setup.exe waiting for it) goes at the next restart
    # with its folder, as after the interactive one.
    expect_gone_after_restart "$(unix_path "C:\\pk_data\\$NAME")"
    [ -z "$(reg_data "$UNINSTALL\\$NAME" UninstallString 1)" ] || fail "the Uninstall entry stayed"
    expect_log "$(unix_path "$rlog")" "removing $NAME with its uninstaller" "everything listed was removed" \
        "uninstaller ended with exit code 0" "Setup ended with exit code 0"
    echo "ok: the QuietUninstallString removed the program and its Uninstall entry and returned 0 (code page $cp)"

    # ---- A relative folder is refused ----
    rlog="C:\\out\\отказ $cp.log"
    run_setup "$pkg" "$pkg/Setup.exe" /S "/LOG=$rlog" '/D=Программы\Приложение'
    expect_eq 1 $? "exit code of a relative /D="
    [ ! -e "$pkg/Программы" ] && [ ! -e "$(unix_path "C:\\pk_data\\$NAME")/p.dat" ] || fail "a refused run left files"
    [ -z "$(reg_data "$UNINSTALL\\$NAME" UninstallString 1)" ] || fail "a refused run wrote the Uninstall entry"
    expect_log "$(unix_path "$rlog")" "nothing installed: the destination is not a full path"
    echo "ok: a relative folder ends with exit code 1 and a log line, installing nothing (code page $cp)"

    # ---- The single file, silently, with /D= ----
    dest="C:\\Один файл\\$NAME"
    rm -rf "$(unix_path "$dest")"
    temps_before=$(ls "$(unix_path 'C:\users')"/*/AppData/Local/Temp 2>/dev/null | grep -c '^pk' || true)
    # A relative log lands beside the single file, not in the extraction folder that goes away.
    rm -f "$(unix_path "C:\\out\\один $cp.log")"
    run_setup "$(unix_path 'C:\out')" "$one" /S "/LOG=один $cp.log" "/D=$dest"
    expect_eq 0 $? "exit code of the single file /S"
    expect_files "$(unix_path "$dest")"
    expect_log "$(unix_path "C:\\out\\один $cp.log")" "installed $dest\\a.bin" "Setup ended with exit code 0"
    temps_after=$(ls "$(unix_path 'C:\users')"/*/AppData/Local/Temp 2>/dev/null | grep -c '^pk' || true)
    expect_eq "$temps_before" "$temps_after" "extraction folders left in the temporary folder"
    echo "ok: the single file installed silently into $dest and removed its extraction folder (code page $cp)"
    run_setup "$(unix_path 'C:\windows')" "$(unix_path "C:\\pk_data\\$NAME")/Setup.exe" "${words[@]}"
    expect_eq 0 $? "exit code of the removal after the single file"
done

# ---- A truncated copy is refused before anything is extracted ----
cut="C:\\out\\cut Setup.exe"
head -c $(($(stat -c %s "$one") - 5000)) "$one" >"$(unix_path "$cut")"
dest='C:\Inst\cut'
rm -rf "$(unix_path "$dest")"
run_setup "$(unix_path 'C:\out')" "$(unix_path "$cut")" /S '/LOG=C:\out\cut.log' "/D=$dest"
expect_eq 1 $? "exit code of a truncated single file"
[ ! -e "$(unix_path "$dest")" ] || fail "a truncated single file installed something"
expect_eq "$temps_after" "$(ls "$(unix_path 'C:\users')"/*/AppData/Local/Temp 2>/dev/null | grep -c '^pk' || true)" \
    "extraction folders after the truncated copy"
expect_log "$(unix_path 'C:\out\cut.log')" "launcher: The setup file is damaged or incomplete"
altered="C:\\out\\altered Setup.exe"
cp "$one" "$(unix_path "$altered")"
printf 'X' | dd of="$(unix_path "$altered")" bs=1 seek=$(($(stat -c %s "$one") / 2)) conv=notrunc 2>/dev/null
run_setup "$(unix_path 'C:\out')" "$(unix_path "$altered")" /S "/D=$dest"
expect_eq 1 $? "exit code of an altered single file"
[ ! -e "$(unix_path "$dest")" ] || fail "an altered single file installed something"
echo "ok: a truncated or altered copy ends with exit code 1 and a log line, leaving nothing"

# ---- A signed copy verifies and installs ----
pki="$TEST_DIR/pki"
mkdir -p "$pki"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/root.key" -out "$pki/root.pem" -days 2 \
    -subj "/CN=Pakrona Test Root" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null || fail "openssl could not make the root"
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$pki/leaf.ext"
openssl req -newkey rsa:2048 -nodes -keyout "$pki/leaf.key" -out "$pki/leaf.csr" -subj "/CN=Pakrona Test Publisher" \
    2>/dev/null && openssl x509 -req -in "$pki/leaf.csr" -CA "$pki/root.pem" -CAkey "$pki/root.key" -CAcreateserial \
    -out "$pki/leaf.pem" -days 2 -extfile "$pki/leaf.ext" 2>/dev/null || fail "openssl could not make the signer"
signed="C:\\out\\signed Setup.exe"
osslsigncode sign -certs "$pki/leaf.pem" -key "$pki/leaf.key" -h sha256 -in "$one" -out "$(unix_path "$signed")" \
    >"$TEST_DIR/sign.txt" 2>&1 || fail "osslsigncode could not sign: $(cat "$TEST_DIR/sign.txt")"
osslsigncode verify -CAfile "$pki/root.pem" -in "$(unix_path "$signed")" >"$TEST_DIR/verify.txt" 2>&1 ||
    fail "the signed single file does not verify: $(cat "$TEST_DIR/verify.txt")"
dest='C:\Inst\signed'
rm -rf "$(unix_path "$dest")"
run_setup "$(unix_path 'C:\out')" "$(unix_path "$signed")" /S "/D=$dest"
expect_eq 0 $? "exit code of the signed single file"
expect_files "$(unix_path "$dest")"
run_setup "$(unix_path 'C:\windows')" "$(unix_path "C:\\pk_data\\$NAME")/Setup.exe" "${words[@]}"
echo "ok: signed by osslsigncode, the single file verifies and installs"
