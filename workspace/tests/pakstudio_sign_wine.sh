#!/bin/bash
# pakstudio_sign_wine.sh: Pakstudio.exe under Wine builds a signed package. With signing chosen in its
# settings (certificate file and time stamp server, as the options dialog stores them), F5 asks the
# certificate's password in its password box after the language window; the compile messages name each
# signed program, osslsigncode verifies them against the test root, and the password is stored nowhere.
# A cancelled password box builds the package unsigned, with a counted warning for each program.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
[ -f "$BUILT/Pakstudio.exe" ] || fail "no Pakstudio.exe in the tool folder"
command -v osslsigncode >/dev/null || fail "osslsigncode is missing (./pakrona deps)"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
NAME="Подписанное приложение"
SRC=$(unix_path 'C:\Подпись')
SCRIPT_WIN='C:\Подпись\подписанный.scp'
PACKAGE=$(unix_path "C:\\$NAME.install")
FRAME="Pakrona 4.0"
SETTINGS='HKCU\Software\Pakrona\Pakronix'
PASSWORD_BOX="Подпись дистрибутива"
# Wine's PKCS#12 import takes ASCII passwords only.
PASSWORD="studio pass 7"

rm -rf "$TOOLS" "$SRC" "$PACKAGE"
mkdir -p "$(dirname "$TOOLS")" "$SRC"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete "$SETTINGS" /reg:64 /f >/dev/null 2>&1

pki="$TEST_DIR/pki"
mkdir -p "$pki"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/root.key" -out "$pki/root.pem" -days 2 \
    -subj "/CN=Pakrona Studio Test Root" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign" 2>/dev/null || fail "openssl could not make the root"
printf 'keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$pki/leaf.ext"
openssl req -newkey rsa:2048 -nodes -keyout "$pki/good.key" -out "$pki/good.csr" -subj "/CN=Studio Publisher" 2>/dev/null &&
    openssl x509 -req -in "$pki/good.csr" -CA "$pki/root.pem" -CAkey "$pki/root.key" -CAcreateserial \
        -out "$pki/good.pem" -days 2 -extfile "$pki/leaf.ext" 2>/dev/null &&
    openssl pkcs12 -export -inkey "$pki/good.key" -in "$pki/good.pem" -certfile "$pki/root.pem" \
        -out "$SRC/подпись.pfx" -passout "pass:$PASSWORD" || fail "openssl could not make the certificate file"

head -c 100000 /dev/urandom >"$SRC/program.bin"
{
    printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" \
        "Set Option UseArchiver=" " 1" "Set Option AllFiles=" program.bin 'C:\Подпись\program.bin' EndScript
} | iconv -f UTF-8 -t CP1251 >"$SRC/подписанный.scp"
wine_out reg add "$SETTINGS\\SIGNING" /reg:64 /v SIGN /d 1 /f >/dev/null
wine_out reg add "$SETTINGS\\SIGNING" /reg:64 /v CERTIFICATE /d 'C:\Подпись\подпись.pfx' /f >/dev/null
wine_out reg add "$SETTINGS\\SIGNING" /reg:64 /v TIMESTAMP /d "" /f >/dev/null

# build_with ANSWER: F5 in the script's window, the language window, then the password box answered by
# typing the password (ANSWER "type") or with Cancel; the compile messages in $TEST_DIR/messages.txt.
build_with() {
    start_app "$TOOLS" "$TOOLS/Pakstudio.exe" "$SCRIPT_WIN"
    expect_rc 0 uid wait "$SCRIPT_WIN" --timeout 30
    expect_rc 0 uid key "$SCRIPT_WIN" F5
    expect_rc 0 uid wait "Выбор языка установки"
    expect_rc 0 uid click "Выбор языка установки" cmdYes
    expect_rc 0 uid wait "$PASSWORD_BOX" --timeout 20
    if [ "$1" = type ]; then
        expect_rc 0 uid set "$PASSWORD_BOX" txtPassword "$PASSWORD"
        expect_rc 0 uid click "$PASSWORD_BOX" cmdOK
    else
        expect_rc 0 uid click "$PASSWORD_BOX" cmdCancel
    fi
    expect_text "$SCRIPT_WIN" lblCompileState "Статус: Компиляция завершена" 90
    uid items "Компиляция" lstCommands >"$TEST_DIR/messages.txt" || fail "no compile messages"
    # One item a line, indented.
    sed -i 's/^ *//; s/\r$//' "$TEST_DIR/messages.txt"
    expect_rc 0 uid close "$FRAME"
    wait_app 20
}

build_with type
for program in Setup.exe Unpak.exe UnRAR.exe; do
    grep -qx "Подписан файл $program" "$TEST_DIR/messages.txt" || fail "no line for the signed $program"
    osslsigncode verify -CAfile "$pki/root.pem" -in "$PACKAGE/$program" >/dev/null 2>&1 ||
        fail "osslsigncode does not verify the package's $program"
    osslsigncode verify -CAfile "$pki/root.pem" -in "$TOOLS/$program" >/dev/null 2>&1 &&
        fail "the tool folder's $program was signed"
done
tail -n 1 "$TEST_DIR/messages.txt" | grep -qx '0 Ошибок, 0 Предупреждений' || fail "summary: $(tail -n 1 "$TEST_DIR/messages.txt")"
grep -qF "$PASSWORD" "$TEST_DIR/messages.txt" && fail "the password shows in the compile messages"
wine reg export "$SETTINGS" "$(win_path "$TEST_DIR/settings.reg")" /y /reg:64 >/dev/null 2>&1 </dev/null ||
    fail "could not export the settings"
iconv -f UTF-16LE -t UTF-8 "$TEST_DIR/settings.reg" | grep -qF "$PASSWORD" && fail "the password is in the settings"
echo "ok: Pakstudio asked the password in its box and signed Setup.exe, Unpak.exe and UnRAR.exe"

build_with cancel
grep -qxF "Предупреждение 'C310': файл Setup.exe не подписан (пароль сертификата не введен)" \
    "$TEST_DIR/messages.txt" || fail "no warning for the unsigned Setup.exe: $(grep C310 "$TEST_DIR/messages.txt")"
tail -n 1 "$TEST_DIR/messages.txt" | grep -qx '0 Ошибок, 3 Предупреждений' || fail "summary: $(tail -n 1 "$TEST_DIR/messages.txt")"
cmp -s "$PACKAGE/Setup.exe" "$TOOLS/Setup.exe" || fail "the unsigned Setup.exe differs from the tool folder's"
echo "ok: a cancelled password box builds the package unsigned, with a warning for each program"
