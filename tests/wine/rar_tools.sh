#!/bin/bash
# rar_tools.sh: Rar.exe and UnRAR.exe under Wine, started as Pakstudio and Setup start them (the command
# line word for word, its first word in the program-name slot), their archives checked with 7z and their
# extracted files with cmp; compressed archives unpacked by UnRAR.exe, bsdtar and unar; then the exit codes
# of a wrong password, a damaged archive and bad input.
. "$(dirname "$0")/lib.sh"

command -v 7z >/dev/null || fail "7z (Debian package p7zip-full) is needed"

TOOLS="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
RAWSTART="$PAKRONA_WIN_BUILD_DIR/tools/rar/rawstart.exe"
RAR=$(win_path "$TOOLS/Rar.exe")
UNRAR=$(win_path "$TOOLS/UnRAR.exe")
PASSWORD=Zq8Rt5Yw2Np7K # a password of the build's form, for this test only

# raw PROGRAM LINE: starts PROGRAM (a Windows path) with LINE as its whole command line, as CreateProcess
# callers do; prints the program's output and returns its exit status.
raw() {
    local file="$TEST_DIR/line.$WINE_CALLS.txt"
    printf '%s' "$2" >"$file"
    wine_out "$RAWSTART" "$1" "$(win_path "$file")" >"$TEST_DIR/last.out" 2>&1
    local rc=$?
    cat "$TEST_DIR/last.out"
    grep -q "$PASSWORD" "$TEST_DIR/last.out" && fail "the password shows in the output"
    return $rc
}

# paths_in ARCHIVE: the entry names 7z lists, one a line.
paths_in() {
    7z l -slt "-p$PASSWORD" "$1" </dev/null | sed -n 's/^Path = //p' | tail -n +2
}

# A package folder with blanks and Cyrillic letters in its path.
PKG_WIN='C:\Пакет программы\Output'
PKG=$(unix_path "$PKG_WIN")
mkdir -p "$PKG"
head -c 1500000 /dev/urandom >"$PKG/setup1.00"
printf 'второй файл\r\n' >"$PKG/setup2.00"
: >"$PKG/setup3.00"
printf 'not payload' >"$PKG/readme.txt"
mkdir -p "$TEST_DIR/sources"
cp "$PKG"/setup*.00 "$TEST_DIR/sources/"

# Pakstudio's archiving step.
BUILD_LINE="-y -m5 -hp$PASSWORD a \"$PKG_WIN\\setup.rar\" \"$PKG_WIN\\setup*.00\""
expect_rc 0 raw "$RAR" "$BUILD_LINE"
expect_eq $'setup1.00\nsetup2.00\nsetup3.00' "$(paths_in "$PKG/setup.rar")" "entries after the first build"
7z t "-p$PASSWORD" "$PKG/setup.rar" </dev/null >"$TEST_DIR/7z-test.txt" 2>&1 || fail "7z t failed: $(cat "$TEST_DIR/7z-test.txt")"
7z l -pWrongPassword1 "$PKG/setup.rar" </dev/null >/dev/null 2>&1 && fail "7z listed the hidden names with a wrong password"
7z t -pWrongPassword1 "$PKG/setup.rar" </dev/null >/dev/null 2>&1 && fail "7z accepted a wrong password"
echo "ok: Rar.exe with the builder's command line; 7z lists and tests the archive"

# A second build: setup2.00 changes, setup3.00 is gone, setup4.00 is new; the archive keeps setup3.00.
printf 'second build\r\n' >"$PKG/setup2.00"
cp "$PKG/setup2.00" "$TEST_DIR/sources/setup2.00"
rm "$PKG/setup3.00"
head -c 70000 /dev/urandom >"$PKG/setup4.00"
cp "$PKG/setup4.00" "$TEST_DIR/sources/"
expect_rc 0 raw "$RAR" "$BUILD_LINE"
expect_eq $'setup1.00\nsetup2.00\nsetup3.00\nsetup4.00' "$(paths_in "$PKG/setup.rar")" "entries after the second build"
leftovers=$(find "$PKG" -name '~rar*')
expect_eq "" "$leftovers" "temporary files in the package folder"
echo "ok: adding replaces entries of the same name and keeps the others"

# 7-Zip extracts what we wrote.
7z x "-p$PASSWORD" "-o$TEST_DIR/by7z" "$PKG/setup.rar" </dev/null >/dev/null 2>&1 || fail "7z x failed"
for name in setup1.00 setup2.00 setup3.00 setup4.00; do
    cmp "$TEST_DIR/sources/$name" "$TEST_DIR/by7z/$name" || fail "7z extracted a different $name"
done

# Setup's payload extraction, into the temporary extraction folder.
TMP_WIN='C:\windows\temp\~PK400SET_tmp'
TMP_DIR=$(unix_path "$TMP_WIN")
rm -rf "$TMP_DIR"
mkdir -p "$TMP_DIR"
printf 'leftover from an earlier run' >"$TMP_DIR/setup2.00"
SETUP_LINE="-y -hp$PASSWORD -y e \"$PKG_WIN\\setup.rar\" \"$TMP_WIN\""
expect_rc 0 raw "$UNRAR" "$SETUP_LINE"
expect_eq $'setup1.00\nsetup2.00\nsetup3.00\nsetup4.00' "$(ls "$TMP_DIR")" "extracted files"
for name in setup1.00 setup2.00 setup3.00 setup4.00; do
    cmp "$TEST_DIR/sources/$name" "$TMP_DIR/$name" || fail "UnRAR.exe extracted a different $name"
done
echo "ok: UnRAR.exe with Setup's command line extracts every file, overwriting"

# A wrong password: exit code 11, nothing written.
rm -rf "$TMP_DIR"
mkdir -p "$TMP_DIR"
expect_rc 11 raw "$UNRAR" "-y -hpWrongPassword1 -y e \"$PKG_WIN\\setup.rar\" \"$TMP_WIN\""
expect_eq "" "$(ls -A "$TMP_DIR")" "folder after a wrong password"
echo "ok: a wrong password gives exit code 11 and no files"

# A damaged archive: exit code 3, and the damaged file is not left behind, not even partly.
cp "$PKG/setup.rar" "$TEST_DIR/damaged.rar"
printf '\x5a' | dd of="$TEST_DIR/damaged.rar" bs=1 seek=700000 conv=notrunc status=none
expect_rc 3 raw "$UNRAR" "-y -hp$PASSWORD -y e \"$(win_path "$TEST_DIR/damaged.rar")\" \"$TMP_WIN\""
[ -e "$TMP_DIR/setup1.00" ] && fail "the damaged setup1.00 was left in the folder"
expect_eq "" "$(find "$TMP_DIR" -name '~rar*')" "temporary files after the damage"
cmp "$TEST_DIR/sources/setup4.00" "$TMP_DIR/setup4.00" || fail "the undamaged setup4.00 is wrong"
echo "ok: a damaged archive gives exit code 3 and no partial file"

# Compression: files that shrink and random bytes that are stored (in a solid archive after the stream),
# packed by Rar.exe at -m5 with hidden headers and at -m1 plainly, each also solid (-s, the builder's line);
# UnRAR.exe unpacks them all, bsdtar and unar the plain ones (7-Zip has no RAR codec here).
CPK_WIN='C:\Пакет программы\Сжатие данных'
CPK=$(unix_path "$CPK_WIN")
mkdir -p "$CPK"
for i in $(seq 1 30000); do printf 'строка %d: установка программы "Приложение v. 1.0"\r\n' "$i"; done >"$CPK/setup1.00"
cp "$TOOLS/UnRAR.exe" "$CPK/setup2.00"
head -c 5000 /dev/zero >"$CPK/setup3.00"
head -c 200000 /dev/urandom >"$CPK/setup4.00"
for run in 5 1 5s 1s; do
    level=${run%s}
    solid=""
    [ "$run" != "$level" ] && solid="-s"
    protect="-hp$PASSWORD"
    [ "$level" = 1 ] && protect=""
    expect_rc 0 raw "$RAR" "-y -m$level $solid $protect a \"$CPK_WIN\packed$run.rar\" \"$CPK_WIN\setup*.00\""
    listing=$(7z l -slt "-p$PASSWORD" "$CPK/packed$run.rar" </dev/null)
    grep -q "Method = v6:m$level" <<<"$listing" || fail "no -m$level entry in packed$run.rar"
    [ -z "$solid" ] || grep -q "Characteristics = Solid" <<<"$listing" || fail "packed$run.rar is not solid"
    grep -q "Packed Size = 200000" <<<"$listing" || fail "the random setup4.00 is not stored in packed$run.rar"
    [ "$(stat -c %s "$CPK/packed$run.rar")" -lt $(( $(cat "$CPK"/setup*.00 | wc -c) / 2 )) ] ||
        fail "packed$run.rar did not shrink to half"
    rm -rf "$TMP_DIR"
    mkdir -p "$TMP_DIR"
    expect_rc 0 raw "$UNRAR" "-y $protect e \"$CPK_WIN\packed$run.rar\" \"$TMP_WIN\""
    for name in setup1.00 setup2.00 setup3.00 setup4.00; do
        cmp "$CPK/$name" "$TMP_DIR/$name" || fail "UnRAR.exe unpacked a different $name from packed$run.rar"
    done
done
if command -v bsdtar >/dev/null && command -v unar >/dev/null; then
    for run in 1 1s; do
        mkdir -p "$TEST_DIR/bybsdtar$run"
        bsdtar -xf "$CPK/packed$run.rar" -C "$TEST_DIR/bybsdtar$run" || fail "bsdtar failed on packed$run.rar"
        unar -q -f -D -o "$TEST_DIR/byunar$run" "$CPK/packed$run.rar" >/dev/null ||
            fail "unar failed on packed$run.rar"
        for name in setup1.00 setup2.00 setup3.00 setup4.00; do
            cmp "$CPK/$name" "$TEST_DIR/bybsdtar$run/$name" || fail "bsdtar unpacked a different $name"
            cmp "$CPK/$name" "$TEST_DIR/byunar$run/$name" || fail "unar unpacked a different $name"
        done
    done
fi
echo "ok: Rar.exe compresses at -m5 and -m1, solid too, and stores random bytes; UnRAR.exe, bsdtar and unar unpack byte for byte"

# Bad input: the usage and exit code 7; no command after the program-name slot.
expect_rc 7 raw "$UNRAR" "-y"
grep -q "usage: unrar" "$TEST_DIR/last.out" || fail "no usage text"
expect_rc 7 raw "$RAR" "-y -m5 -hp a"
echo "ok: bad command lines give the usage and exit code 7"
