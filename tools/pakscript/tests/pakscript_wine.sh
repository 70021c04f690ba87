#!/bin/bash
# tools/pakscript/tests/pakscript_wine.sh: pakscript.exe under Wine gives the same bytes as the native
# program's expected outputs (Windows-1251 from fmt, UTF-8 JSON from show) and exit code 2 for a missing file.
# shellcheck source=/dev/null
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

PAKSCRIPT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakscript.exe"
SCRIPTS="$PAKRONA_SOURCE_DIR/script/tests/data/Scripts"
EXPECTED="$PAKRONA_SOURCE_DIR/tools/pakscript/tests/data"

# The Wine path of a host path, through the Z: drive.
wine_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# check COMMAND SCRIPT EXPECTED_FILE
check() {
    local out="$TEST_DIR/$1-$2.out"
    wine "$PAKSCRIPT" "$1" "$(wine_path "$SCRIPTS/$2")" >"$out" 2>"$TEST_DIR/$1-$2.err" </dev/null
    local rc=$?
    [ "$rc" -eq 0 ] || fail "pakscript.exe $1 $2 exited with $rc: $(cat "$TEST_DIR/$1-$2.err")"
    cmp "$out" "$3" || fail "pakscript.exe $1 $2 differs from $(basename "$3")"
    echo "ok: $1 $2"
}

saved="$TEST_DIR/writer-form.fmt"
head -c -2 "$SCRIPTS/writer-form.scp" >"$saved"
check fmt writer-form.scp "$saved"
check fmt other-tool.scp "$EXPECTED/other-tool.fmt"
check show writer-form.scp "$EXPECTED/writer-form.json"
check show other-tool.scp "$EXPECTED/other-tool.json"

wine "$PAKSCRIPT" show "$(wine_path "$TEST_DIR/missing.scp")" >"$TEST_DIR/missing.out" 2>"$TEST_DIR/missing.err" </dev/null
rc=$?
expect_eq 2 "$rc" "exit code for a missing script"
grep -q "^pakscript: cannot read the script: " "$TEST_DIR/missing.err" || fail "no message for a missing script"
[ ! -s "$TEST_DIR/missing.out" ] || fail "output for a missing script"
echo "ok: missing script"
