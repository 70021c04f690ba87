#!/bin/bash
# registry_import.sh: our registry script reader with the real registry API (regimport_check.exe, built
# on Win32Registry), checked against the tools of the system that nobody here wrote: `reg query` and
# `regedit /e` must see exactly what they saw when the fixtures were made, and for the scripts this system
# writes, our import must leave the same keys as the system's registry editor importing the same file.
. "$(dirname "$0")/lib.sh"

DATA="$(cd "$(dirname "$0")/../../platform/tests/data/registry" && pwd)" || fail "no registry fixtures"
CHECK="$PAKRONA_WIN_BUILD_DIR/platform/win32/tests/regimport_check.exe"
[ -f "$CHECK" ] || fail "missing $CHECK"
FIXTURE_KEY='HKEY_CURRENT_USER\Software\PakronaFixture'
EDGE_KEY='HKEY_CURRENT_USER\Software\PakronaEdge'

# Cyrillic text passes through `reg query` and the registry editor only in a Russian code page.
make_locales

russian() {
    env -u LC_ALL LANG=C.UTF-8 LOCPATH="$LOCALES" LC_CTYPE=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8 "$@"
}

# reg_delete KEY: removes the key if it is there.
reg_delete() {
    wine reg delete "$1" /reg:64 /f >"$TEST_DIR/delete.out" 2>&1 </dev/null
    return 0
}

# reg_query KEY: what `reg query KEY /s` prints, as UTF-8 with LF line ends.
reg_query() {
    russian wine reg query "$1" /reg:64 /s >"$TEST_DIR/query.out" 2>"$TEST_DIR/query.err" </dev/null
    iconv -f CP866 -t UTF-8 "$TEST_DIR/query.out" | tr -d '\r'
}

# regedit_export FILE KEY: the system's registry editor exports the key.
regedit_export() {
    rm -f "$1"
    russian wine regedit /e "$(win_path "$1")" "$2" >"$TEST_DIR/regedit.out" 2>&1 </dev/null
    [ -f "$1" ] || fail "regedit exported nothing for $2"
}

# our_import SCRIPT: imports with regimport_check.exe and prints its summary line.
our_import() {
    local out
    out=$(wine_out "$CHECK" "$(win_path "$1")") || fail "regimport_check failed on $1: $out"
    printf '%s\n' "${out//$'\r'/}"
}

expect_same_file() {
    cmp -s "$1" "$2" || fail "$3: $(basename "$1") differs from $(basename "$2")"
}

# 0. The fixtures themselves: the system's registry editor reads both forms of the fixture key to what
#    `reg query` showed when they were made, and the edge cases to their expected export.
expected_query=$(tr -d '\r' <"$DATA/fixture_query.txt")
for script in fixture_v5.reg fixture_regedit4.reg; do
    reg_delete "$FIXTURE_KEY"
    russian wine regedit /s "$(win_path "$DATA/$script")" >"$TEST_DIR/regedit-import.out" 2>&1 </dev/null
    expect_eq "$expected_query" "$(reg_query "$FIXTURE_KEY")" "reg query after regedit imported $script"
done
reg_delete "$EDGE_KEY"
russian wine regedit /s "$(win_path "$DATA/edge_cases.reg")" >"$TEST_DIR/regedit-import.out" 2>&1 </dev/null
regedit_export "$TEST_DIR/edge.reg" "$EDGE_KEY"
expect_same_file "$TEST_DIR/edge.reg" "$DATA/edge_cases_expected.reg" "edge cases imported by regedit"

# 1. The fixture key in both script forms: reg query, the registry editor's export and our own export
#    (Win32Registry enumerating and reading) all match what the registry editor showed for the original.
for script in fixture_v5.reg fixture_regedit4.reg; do
    reg_delete "$FIXTURE_KEY"
    expect_eq "operations 15, skipped lines 0" "$(our_import "$DATA/$script")" "summary of $script"
    expect_eq "$expected_query" "$(reg_query "$FIXTURE_KEY")" "reg query after importing $script"
    regedit_export "$TEST_DIR/regedit.reg" "$FIXTURE_KEY"
    expect_same_file "$TEST_DIR/regedit.reg" "$DATA/fixture_v5.reg" "regedit /e after importing $script"
    expect_rc 0 wine_out "$CHECK" --export "$(win_path "$TEST_DIR/ours.reg")" 'HKCU\Software\PakronaFixture'
    expect_same_file "$TEST_DIR/ours.reg" "$DATA/fixture_v5.reg" "our export after importing $script"
done

# 2. The edge cases: malformed lines skipped, values deleted, keys deleted, as the registry editor did.
reg_delete "$EDGE_KEY"
expect_eq "operations 38, skipped lines 21" "$(our_import "$DATA/edge_cases.reg")" "summary of edge_cases.reg"
regedit_export "$TEST_DIR/edge.reg" "$EDGE_KEY"
expect_same_file "$TEST_DIR/edge.reg" "$DATA/edge_cases_expected.reg" "edge cases"

# 3. Deleting a whole tree through RegDeleteTreeW.
printf 'REGEDIT4\r\n\r\n[-%s]\r\n' "$FIXTURE_KEY" >"$TEST_DIR/delete.reg"
expect_eq "operations 1, skipped lines 0" "$(our_import "$TEST_DIR/delete.reg")" "summary of the deletion"
russian wine reg query "$FIXTURE_KEY" /reg:64 >"$TEST_DIR/gone.out" 2>&1 </dev/null && fail "$FIXTURE_KEY is still there"

# 4. The scripts this system writes: the registry editor and we must leave the same keys behind.
name="Мой редактор"
uninstall="HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
compare_with_regedit() {
    local script=$1
    shift
    local key i=0
    for key in "$@"; do reg_delete "$key"; done
    russian wine regedit /s "$(win_path "$DATA/$script")" >"$TEST_DIR/regedit-import.out" 2>&1 </dev/null
    for key in "$@"; do
        i=$((i + 1))
        regedit_export "$TEST_DIR/theirs.$i.reg" "$key"
        reg_delete "$key"
    done
    our_import "$DATA/$script" >/dev/null
    i=0
    for key in "$@"; do
        i=$((i + 1))
        regedit_export "$TEST_DIR/ours.$i.reg" "$key"
        expect_same_file "$TEST_DIR/ours.$i.reg" "$TEST_DIR/theirs.$i.reg" "$script, key $key"
        reg_delete "$key"
    done
}
compare_with_regedit package_reg.lst 'HKEY_LOCAL_MACHINE\MyCompany' "HKEY_LOCAL_MACHINE\\Software\\$name" "$uninstall"
compare_with_regedit regdta.reg "$uninstall"
compare_with_regedit PKAssociate.reg 'HKEY_CLASSES_ROOT\.scp' 'HKEY_CLASSES_ROOT\.isp' 'HKEY_CLASSES_ROOT\PKScriptFile'

reg_delete "$EDGE_KEY"
echo "registry import: ok"
