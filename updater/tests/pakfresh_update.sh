#!/bin/bash
# pakfresh_update.sh: Pakfresh.exe under Wine with the real WinHTTP and trust provider against a loopback
# HTTP server that serves a date stamp and an update.exe signed with osslsigncode by certificates made
# here, whose root the test trusts in the prefix: equal stamps, no local stamp, server down, a 404, a
# tampered, a foreign, an unsigned and an untrusted program, an empty served stamp, a program older than
# the installed Pakstudio.exe, the good run and the run after it.
. "$(dirname "$0")/../../tests/wine/lib.sh"
. "$(dirname "$0")/../../tests/wine/updater.sh"

command -v osslsigncode >/dev/null || fail "osslsigncode is missing (./pakrona deps)"

UP_TO_DATE=$'Pakrona Nuvator\nНа вашем компьютере уже установлена последняя версия Pakrona\n\nОбратитесь за обновлением позднее (0x0000038)'
NO_STAMP=$'Pakrona Nuvator\nОшибка получения данных\n\nПереустановите программу или обратитесь к разработчику (0x0000027)'
OLDER=$'Pakrona Nuvator\nЗагруженная программа обновления старше установленной версии Pakrona. Программа не запущена и удалена.\n\nПовторите попытку позднее или обратитесь к разработчику.'

# ---- Certificates: a root trusted in the prefix, the publisher, another publisher, an untrusted root ----
pki="$TEST_DIR/pki"
mkdir -p "$pki"
root_ca() {
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/$1.key" -out "$pki/$1.pem" -days 2 -subj "/CN=$2" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null ||
        fail "openssl could not make the root $2"
}
signer() { # NAME COMMON_NAME ROOT
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$pki/leaf.ext"
    openssl req -newkey rsa:2048 -nodes -keyout "$pki/$1.key" -out "$pki/$1.csr" -subj "/CN=$2" 2>/dev/null &&
        openssl x509 -req -in "$pki/$1.csr" -CA "$pki/$3.pem" -CAkey "$pki/$3.key" -CAcreateserial \
            -out "$pki/$1.pem" -days 2 -extfile "$pki/leaf.ext" 2>/dev/null || fail "openssl could not make $2"
}
root_ca root "Pakrona Test Root"
root_ca stranger "Untrusted Test Root"
signer good "$publisher" root
signer other "Someone Else" root
signer untrusted "$publisher" stranger

# A certificate in the registry store is a serialized element: property 32 (the certificate), 1, size, DER.
openssl x509 -in "$pki/root.pem" -outform DER -out "$pki/root.der"
thumb=$(openssl x509 -in "$pki/root.der" -inform DER -noout -fingerprint -sha1 | sed 's/.*=//; s/://g')
blob=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(); print((struct.pack("<III",32,1,len(d))+d).hex())' "$pki/root.der")
root_key="HKLM\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\$thumb"
wine_out reg add "$root_key" /reg:64 /v Blob /t REG_BINARY /d "$blob" /f >/dev/null || fail "could not trust the test root"
remove_root() { wine reg delete "$root_key" /reg:64 /f >/dev/null 2>&1 </dev/null; }

# ---- The programs served as update.exe ----
payload="$PAKRONA_WIN_BUILD_DIR/tests/wine/fixtures/marker_app.exe"
sign() { # OUT SIGNER [PROGRAM]
    osslsigncode sign -certs "$pki/$2.pem" -key "$pki/$2.key" -h sha256 -in "${3:-$payload}" -out "$TEST_DIR/$1" \
        >/dev/null || fail "osslsigncode could not sign with $2"
}
sign good.exe good
sign other.exe other
sign untrusted.exe untrusted
cp "$payload" "$TEST_DIR/unsigned.exe"
# One byte of the code changed after signing.
cp "$TEST_DIR/good.exe" "$TEST_DIR/tampered.exe"
printf '\x90' | dd of="$TEST_DIR/tampered.exe" bs=1 seek=1100 conv=notrunc status=none
osslsigncode verify -CAfile "$pki/root.pem" -in "$TEST_DIR/good.exe" >/dev/null 2>&1 || fail "the good program does not verify"
! osslsigncode verify -CAfile "$pki/root.pem" -in "$TEST_DIR/tampered.exe" >/dev/null 2>&1 || fail "the tampered program verifies"

trap 'stop_server; stop_apps; remove_root' EXIT
serve() { # STAMP_TEXT PROGRAM_FILE (none: no update.exe on the server)
    printf '%s' "$1" >"$docs/Pakronix-datestamp.txt"
    rm -f "$docs/update.exe"
    [ "$2" = none ] || cp "$TEST_DIR/$2" "$docs/update.exe"
}

# ---- Pakfresh in a tool folder with a blank and Cyrillic letters ----
tool=$(unix_path 'C:\Pakrona 4.0 Обновление')
rm -rf "$tool"
mkdir -p "$tool"
cp "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/Pakfresh.exe" "$tool/"
local_stamp() { printf '%s' "$1" >"$tool/Pakronix-datestamp.txt"; }
expect_stamp() { # BYTES WHAT
    printf '%s' "$1" | cmp -s - "$tool/Pakronix-datestamp.txt" || fail "$2: the local stamp is $(od -c "$tool/Pakronix-datestamp.txt")"
}

# run_to_box WHAT EXPECTED_BOX: presses Next and expects the box, then the program's end on OK.
run_to_box() {
    run_updater "$tool" "$1" "$2"
    [ ! -e "$tool/update-started.txt" ] || fail "$1: update.exe was started"
    echo "ok: $1: \"$(printf '%s' "$2" | sed -n 2p)\""
}

start_server

local_stamp $'  14.12.2026 \r\n'
serve "14.12.2026" good.exe
run_to_box "equal stamps, blanks at the ends" "$UP_TO_DATE"
[ ! -e "$tool/update.exe" ] || fail "update.exe fetched although the stamps are equal"

rm -f "$tool/Pakronix-datestamp.txt"
run_to_box "no local stamp" "$NO_STAMP"
local_stamp ""
run_to_box "an empty local stamp" "$NO_STAMP"

local_stamp $'01.12.2026\r\n'
serve "14.12.2026" none
run_to_box "update.exe missing on the server (404)" "$FAILED"
expect_stamp $'01.12.2026\r\n' "after the 404"
[ ! -e "$tool/update.exe" ] && [ ! -e "$tool/update.exe.part" ] || fail "a 404 left a file behind"

for bad in tampered other unsigned untrusted; do
    serve "14.12.2026" "$bad.exe"
    run_to_box "update.exe $bad" "$NOT_AUTHENTIC"
    [ ! -e "$tool/update.exe" ] || fail "the $bad update.exe was not deleted"
    expect_stamp $'01.12.2026\r\n' "after the $bad program"
done

# A served stamp that is empty would, stored, end every later run with 0x0000027: a failed download.
serve $' \r\n' good.exe
run_to_box "an empty stamp on the server" "$FAILED"
expect_stamp $'01.12.2026\r\n' "after the empty stamp"

# An older program of the same publisher, beside an installed Pakstudio.exe of a later version: refused.
cp "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/Pakstudio.exe" "$tool/"
# The support library: a program file of ours whose version (4.0.0.0) is older than Pakstudio.exe's.
sign older.exe good "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/msvbvm60.dll"
serve "14.12.2026" older.exe
run_to_box "update.exe older than the installed Pakstudio.exe" "$OLDER"
[ ! -e "$tool/update.exe" ] || fail "the older update.exe was not deleted"
expect_stamp $'01.12.2026\r\n' "after the older program"
rm -f "$tool/Pakstudio.exe"

stop_server
run_to_box "server down" "$FAILED"
start_server

# The good run: a stamp of several lines, the program started from the stored bytes, the finished page.
serve $'14.12.2026\r\nbuild 4.0.512' good.exe
start_app "$tool" "$tool/Pakfresh.exe"
expect_rc 0 uid wait "$WIZARD" --timeout 30
expect_eq "Вас приветствует мастер Pakrona Nuvator" "$(uid get "$WIZARD" lblCaption)" "welcome heading"
shot pakfresh-1-welcome
expect_rc 0 uid click "$WIZARD" cmdNext
expect_text "$WIZARD" cmdCancel "&Готово" 60
shot pakfresh-2-finished
expect_eq "Pakrona Nuvator - завершено" "$(uid get "$WIZARD" lblCaption)" "finished heading"
expect_eq "Загрузка завершена" "$(uid get "$WIZARD" lblStatus)" "status line"
expect_eq "Загрузка завершена" "$(uid get "$WIZARD" lblCurrentAction)" "action line"
for _ in $(seq 50); do
    [ -e "$tool/update-started.txt" ] && break
    sleep 0.1
done
[ -e "$tool/update-started.txt" ] || fail "update.exe was not started"
cmp -s "$tool/update.exe" "$TEST_DIR/good.exe" || fail "the stored update.exe differs from the served one"
[ ! -e "$tool/update.exe.part" ] || fail "the partial download was left"
expect_stamp $'14.12.2026\r\nbuild 4.0.512\r\n' "after the good run"
expect_rc 0 uid click "$WIZARD" cmdCancel
wait_app 15
echo "ok: the good update.exe was stored byte for byte, started, and the stamp stored"
rm -f "$tool/update-started.txt"

run_to_box "a second run after the update" "$UP_TO_DATE"
