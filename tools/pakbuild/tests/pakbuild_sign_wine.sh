#!/bin/bash
# pakbuild_sign_wine.sh: pakbuild.exe --sign under Wine signs the package's Setup.exe, Unpak.exe and
# UnRAR.exe with a certificate file made by openssl, through the system's cryptography: osslsigncode
# verifies them against the test root, and so does the system's trust check (WinVerifyTrust with the
# test root trusted in the prefix); the tool folder's programs stay unsigned; the signed package installs
# and its maintenance copies keep their signatures; it is removed as before. A wrong password, a missing
# certificate file and an expired certificate are told by name and leave the package whole and unsigned.
# With --timestamp the signatures carry a time stamp of a test authority on the loopback.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"
. "$PAKRONA_SOURCE_DIR/tests/wine/steps.sh"

TOOLS="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
PAKBUILD="$TOOLS/pakbuild.exe"
VERIFY="$PAKRONA_WIN_BUILD_DIR/tests/wine/fixtures/verify_signature.exe"
PUBLISHER="Pakrona Sign Test Publisher"
# Wine's PKCS#12 import takes ASCII passwords only; the native tests sign with a Cyrillic one.
PASSWORD="test pass 1"
NAME="Приложение v. 1.0"
DATA=$(unix_path "C:\\pk_data\\$NAME")
command -v osslsigncode >/dev/null || fail "osslsigncode is missing (./pakrona deps)"
# The Wine programs run with the Russian code pages, as a Russian user's do.
russian_code_pages
[ -f "$VERIFY" ] || fail "no $VERIFY"

# ---- Certificates: a root trusted in the prefix, the publisher, an expired publisher ----
pki="$TEST_DIR/pki"
mkdir -p "$pki"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/root.key" -out "$pki/root.pem" -days 2 \
    -subj "/CN=Pakrona Sign Test Root" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null || fail "openssl could not make the root"
signer() { # NAME DAYS
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$pki/leaf.ext"
    openssl req -newkey rsa:2048 -nodes -keyout "$pki/$1.key" -out "$pki/$1.csr" -subj "/CN=$PUBLISHER" 2>/dev/null &&
        openssl x509 -req -in "$pki/$1.csr" -CA "$pki/root.pem" -CAkey "$pki/root.key" -CAcreateserial \
            -out "$pki/$1.pem" -days "$2" -extfile "$pki/leaf.ext" 2>/dev/null &&
        openssl pkcs12 -export -inkey "$pki/$1.key" -in "$pki/$1.pem" -certfile "$pki/root.pem" \
            -out "$pki/$1.pfx" -passout "pass:$PASSWORD" || fail "openssl could not make $1"
}
signer good 2
signer expired -1
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n' >"$pki/tsa.ext"
openssl req -newkey rsa:2048 -nodes -keyout "$pki/tsa.key" -out "$pki/tsa.csr" -subj "/CN=Test TSA" 2>/dev/null &&
    openssl x509 -req -in "$pki/tsa.csr" -CA "$pki/root.pem" -CAkey "$pki/root.key" -CAcreateserial \
        -out "$pki/tsa.pem" -days 2 -extfile "$pki/tsa.ext" 2>/dev/null || fail "openssl could not make the authority"
printf '%s\r\n' "$PASSWORD" >"$pki/password.txt"
printf 'not the password\r\n' >"$pki/wrong.txt"

openssl x509 -in "$pki/root.pem" -outform DER -out "$pki/root.der"
thumb=$(openssl x509 -in "$pki/root.der" -inform DER -noout -fingerprint -sha1 | sed 's/.*=//; s/://g')
blob=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(); print((struct.pack("<III",32,1,len(d))+d).hex())' "$pki/root.der")
root_key="HKLM\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\$thumb"
wine_out reg add "$root_key" /reg:64 /v Blob /t REG_BINARY /d "$blob" /f >/dev/null || fail "could not trust the test root"
trap 'stop_apps; wine reg delete "$root_key" /reg:64 /f >/dev/null 2>&1 </dev/null' EXIT

# ---- An archived English package of a program and a text, in a folder with blanks and Cyrillic ----
src="$TEST_DIR/src"
mkdir -p "$src"
cp "$PAKRONA_WIN_BUILD_DIR/tests/wine/fixtures/marker_app.exe" "$src/app.exe"
printf 'readme\r\n' >"$src/readme.txt"
SCRIPT="$TEST_DIR/signed.scp"
{
    printf 'Pakrona 4 Script File\r\n\r\n'
    printf 'Set Option MainWindowTitle=\r\n%s\r\n' "$NAME"
    printf 'Set Option UseArchiver=\r\n1\r\n'
    printf 'Set Option AllFiles=\r\napp.exe\r\n%s\r\nreadme.txt\r\n%s\r\n' "$(win_path "$src/app.exe")" \
        "$(win_path "$src/readme.txt")"
    printf 'EndScript\r\n'
} | iconv -f UTF-8 -t CP1251 >"$SCRIPT"
OUT_WIN='C:\Пакеты с подписью\Приложение'
OUT=$(unix_path "$OUT_WIN")
rm -rf "$OUT" "$DATA"
PROGRAMS="Setup.exe Unpak.exe UnRAR.exe"

# build CERT PASSWORD_FILE [OPTION...]: pakbuild.exe --sign into $OUT, its messages in $TEST_DIR/messages.txt.
build() {
    local certificate=$1 password=$2
    shift 2
    wine_out "$PAKBUILD" --lang en --output "$OUT_WIN" --sign "$(win_path "$pki/$certificate")" \
        --sign-password-file "$(win_path "$pki/$password")" "$@" "$(win_path "$SCRIPT")" >"$TEST_DIR/messages.txt"
}
verified_by_both() { # FILE WHAT
    osslsigncode verify -CAfile "$pki/root.pem" -in "$1" >"$TEST_DIR/osslsigncode.txt" 2>&1 ||
        fail "$2: osslsigncode does not verify it: $(tail -n 3 "$TEST_DIR/osslsigncode.txt")"
    wine_out "$VERIFY" "$(win_path "$1")" "$PUBLISHER" >/dev/null || fail "$2: the system's trust check refuses it"
}

build good.pfx password.txt
rc=$?
cat "$TEST_DIR/messages.txt"
[ "$rc" -eq 0 ] || fail "pakbuild.exe --sign exit status $rc"
grep -qF "$PASSWORD" "$TEST_DIR/messages.txt" && fail "the password shows in the messages"
for program in $PROGRAMS; do
    grep -qx "Подписан файл $program" "$TEST_DIR/messages.txt" || fail "no line for the signed $program"
    verified_by_both "$OUT/$program" "the package's $program"
    [ ! -e "$OUT/$program.signing" ] || fail "$program.signing left"
    osslsigncode verify -CAfile "$pki/root.pem" -in "$TOOLS/$program" >/dev/null 2>&1 &&
        fail "the tool folder's $program was signed"
done
tail -n 1 "$TEST_DIR/messages.txt" | grep -qx '0 Ошибок, 0 Предупреждений' || fail "summary"
echo "ok: pakbuild.exe --sign: $PROGRAMS verified by osslsigncode and by the system's trust check"

python3 "$PAKRONA_SOURCE_DIR/platform/tests/data/timestamp_authority.py" "$pki" 120 >/dev/null 2>&1 &
for _ in $(seq 100); do [ -s "$pki/tsa.port" ] && break; sleep 0.1; done
[ -s "$pki/tsa.port" ] || fail "the test time stamp authority did not start"
build good.pfx password.txt --timestamp "http://127.0.0.1:$(cat "$pki/tsa.port")/" || fail "a build with --timestamp failed: $(grep C310 "$TEST_DIR/messages.txt")"
for program in $PROGRAMS; do
    osslsigncode verify -CAfile "$pki/root.pem" -TSA-CAfile "$pki/root.pem" -in "$OUT/$program" 2>&1 |
        grep -q 'Timestamp Server Signature verification: ok' || fail "$program carries no valid time stamp"
    verified_by_both "$OUT/$program" "the time-stamped $program"
done
echo "ok: --timestamp: the signatures carry the authority's time stamp"

build good.pfx password.txt --timestamp "http://127.0.0.1:1/"
[ $? -eq 1 ] || fail "an unreachable time stamp authority did not fail the build"
grep -qF "Предупреждение 'C310': файл Setup.exe не подписан (time stamp: " "$TEST_DIR/messages.txt" ||
    fail "no warning for the unreachable authority: $(grep C310 "$TEST_DIR/messages.txt")"
cmp -s "$OUT/Setup.exe" "$TOOLS/Setup.exe" || fail "an unreachable authority left Setup.exe changed"
echo "ok: an unreachable time stamp authority: $(grep -m1 C310 "$TEST_DIR/messages.txt")"

build good.pfx password.txt || fail "the signed rebuild failed"
install_package "$OUT"
cmp "$(unix_path "C:\\Program Files\\$NAME\\app.exe")" "$src/app.exe" || fail "app.exe not installed"
for program in Setup.exe unpak.exe; do
    verified_by_both "$DATA/$program" "the maintenance copy $program"
done
echo "ok: the signed package installs; the maintenance copies of Setup.exe and unpak.exe keep their signatures"

maintain "$NAME"
remove "$NAME" en
[ ! -e "$(unix_path "C:\\Program Files\\$NAME\\app.exe")" ] || fail "app.exe stayed"
[ -z "$(reg_text "$UNINSTALL\\$NAME" UninstallString 0)" ] || fail "the Uninstall entry stayed"
echo "ok: the signed package is removed as before"

# ---- Refused keys: told by name, the package whole and unsigned ----
refused() { # CERT PASSWORD_FILE REASON WHAT
    rm -rf "$OUT"
    build "$1" "$2"
    rc=$?
    [ "$rc" -eq 1 ] || fail "$4: exit status $rc, not 1"
    for program in $PROGRAMS; do
        grep -qF "Предупреждение 'C310': файл $program не подписан ($3" "$TEST_DIR/messages.txt" ||
            fail "$4: no warning for $program: $(grep C310 "$TEST_DIR/messages.txt")"
        cmp -s "$OUT/$program" "$TOOLS/$program" || fail "$4: the package's $program was changed"
        [ ! -e "$OUT/$program.signing" ] || fail "$4: $program.signing left"
    done
    tail -n 1 "$TEST_DIR/messages.txt" | grep -qx '0 Ошибок, 3 Предупреждений' || fail "$4: summary"
    [ -f "$OUT/setup.rar" ] || fail "$4: no setup.rar"
    echo "ok: $4: $(grep -m1 C310 "$TEST_DIR/messages.txt")"
}
refused good.pfx wrong.txt "wrong password for the certificate file '" "a wrong password"
refused none.pfx password.txt "the certificate file '" "a missing certificate file"
refused expired.pfx password.txt "the certificate '$PUBLISHER' expired on " "an expired certificate"
