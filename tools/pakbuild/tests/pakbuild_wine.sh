#!/bin/bash
# pakbuild_wine.sh: pakbuild.exe of the Windows build under Wine builds an archived package with the tool
# folder's Setup.exe, Unpak.exe, UnRAR.exe and Rar.exe; the archive is listed by 7z and tested by unar with
# the password the build compiled in, and the payload inside compared with its sources; a failing archiver
# leaves an unarchived package.
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

TOOLS="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
PAKBUILD="$TOOLS/pakbuild.exe"
[ -f "$PAKBUILD" ] || fail "no $PAKBUILD"
[ -f "$TOOLS/Rar.exe" ] || fail "no Rar.exe in the tool folder"
PASSWORD=$(sed -n 's/.*kArchivePassword = "\([A-Za-z0-9]*\)".*/\1/p' "$PAKRONA_WIN_BUILD_DIR/generated/ArchivePassword.h")
[ -n "$PASSWORD" ] || fail "no archive password in the Windows build"

mkdir -p "$TEST_DIR/src"
head -c 300000 /dev/urandom >"$TEST_DIR/src/program.bin"
printf 'readme\r\n' >"$TEST_DIR/src/readme.txt"
# An archived script of the two source files, the second one installed under the name $1.
archived_script() {
    printf 'Pakrona 4 Script File\r\n\r\n'
    printf 'Set Option MainWindowTitle=\r\nDemo\r\n'
    printf 'Set Option UseArchiver=\r\n1\r\n'
    printf 'Set Option AllFiles=\r\nprogram.bin\r\n%s\r\n%s\r\n%s\r\n' \
        "$(win_path "$TEST_DIR/src/program.bin")" "$1" "$(win_path "$TEST_DIR/src/readme.txt")"
    printf 'EndScript\r\n'
}
SCRIPT="$TEST_DIR/demo.scp"
archived_script readme.txt >"$SCRIPT"

OUT="$TEST_DIR/out folder"
wine_out "$PAKBUILD" --output "$(win_path "$OUT")" "$(win_path "$SCRIPT")" >"$TEST_DIR/messages.txt"
rc=$?
cat "$TEST_DIR/messages.txt"
[ "$rc" -eq 0 ] || fail "pakbuild.exe exit status $rc"
grep -q "$PASSWORD" "$TEST_DIR/messages.txt" && fail "the password shows in the messages"
grep -q '^Adding' "$TEST_DIR/messages.txt" && fail "the archiver's output is mixed into the messages"
grep -qx 'Архивация данных завершена.' "$TEST_DIR/messages.txt" || fail "no archiving line"
tail -n 1 "$TEST_DIR/messages.txt" | grep -q '^0 Ошибок, [0-9]* Предупреждений$' || fail "summary counts errors"
[ -f "$OUT/setup.rar" ] || fail "no setup.rar"
[ -f "$OUT/archi.ini" ] || fail "no archi.ini"
[ -f "$OUT/Setup.exe" ] || fail "no Setup.exe"
[ -e "$OUT/setup1.00" ] && fail "loose payload left"
echo "ok: pakbuild.exe built an archived package"

# 7-Zip here has no RAR codec: it reads the encrypted headers, and unar checks and unpacks the solid data.
command -v 7z >/dev/null || fail "7z (Debian package p7zip-full) is needed"
command -v unar >/dev/null || fail "unar (Debian package unar) is needed"
7z l -slt "-p$PASSWORD" "$OUT/setup.rar" </dev/null >"$TEST_DIR/7z-list.txt" 2>&1 || fail "7z l failed"
expect_eq "setup1.00 setup2.00" "$(sed -n 's/^Path = //p' "$TEST_DIR/7z-list.txt" | tail -n +2 | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" \
    "the entries 7z lists"
lsar -t -p "$PASSWORD" "$OUT/setup.rar" </dev/null >"$TEST_DIR/lsar-test.txt" 2>&1 ||
    fail "lsar -t failed: $(cat "$TEST_DIR/lsar-test.txt")"
unar -q -f -D -p "$PASSWORD" -o "$TEST_DIR/x" "$OUT/setup.rar" </dev/null >/dev/null 2>&1 || fail "unar failed"
cmp "$TEST_DIR/x/setup1.00" "$TEST_DIR/src/program.bin" || fail "setup1.00 differs"
cmp "$TEST_DIR/x/setup2.00" "$TEST_DIR/src/readme.txt" || fail "setup2.00 differs"
echo "ok: 7z lists the archive and unar tests and unpacks it with the build's password"

# An archiver that fails (UnRAR.exe standing in for Rar.exe refuses the "a" command): the package keeps
# its loose payload and no archi.ini, so that Setup installs it unarchived; a file name that Setup would
# skip is warned.
FAILING="$TEST_DIR/failing tools"
mkdir -p "$FAILING"
for f in Setup.exe Unpak.exe msvbvm60.dll UnRAR.exe; do cp "$TOOLS/$f" "$FAILING/$f"; done
cp "$TOOLS/UnRAR.exe" "$FAILING/Rar.exe"
archived_script '..\evil.txt' >"$TEST_DIR/failing.scp"
OUT2="$TEST_DIR/unarchived"
wine_out "$PAKBUILD" --tool-dir "$(win_path "$FAILING")" --output "$(win_path "$OUT2")" \
    "$(win_path "$TEST_DIR/failing.scp")" >"$TEST_DIR/messages2.txt"
rc=$?
cat "$TEST_DIR/messages2.txt"
[ "$rc" -eq 1 ] || fail "pakbuild.exe exit status $rc, expected 1 (the failed archiving counts)"
grep -q "^Ошибка архивации: программа Rar.exe завершилась с кодом [1-9]" "$TEST_DIR/messages2.txt" ||
    fail "no archiving failure line"
grep -qx 'Файлы установки оставлены без архивации.' "$TEST_DIR/messages2.txt" || fail "no unarchived line"
grep -qxF "Предупреждение: недопустимое имя файла '..\\evil.txt', программа установки пропустит этот файл" \
    "$TEST_DIR/messages2.txt" || fail "no warning for the unsafe file name"
tail -n 1 "$TEST_DIR/messages2.txt" | grep -qx '1 Ошибок, 1 Предупреждений' || fail "summary"
[ -e "$OUT2/archi.ini" ] && fail "archi.ini announces an archive that is not there"
[ -e "$OUT2/setup.rar" ] && fail "setup.rar left"
cmp "$OUT2/setup1.00" "$TEST_DIR/src/program.bin" || fail "setup1.00 not kept"
cmp "$OUT2/setup2.00" "$TEST_DIR/src/readme.txt" || fail "setup2.00 not kept"
echo "ok: a failed archiving leaves the loose payload and no archi.ini"
