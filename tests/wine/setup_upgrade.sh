#!/bin/bash
# setup_upgrade.sh: a program's next version installed over the installed one, on a machine with the
# Russian code page, the program named "Приложение v. 1.0" in a Cyrillic folder. The first package
# (main.txt, bin\app.exe, doc\manual.txt, a shared file and a link to the manual), then the next one
# (main.txt, bin\new.dll, another shared file and a link to main.txt), which proposes the installed folder
# rather than its own; the removal through the Uninstall entry then leaves nothing of either version but
# the file the user added, and its report counts no error. Then the next version with its folder fixed
# elsewhere: it removes the installed version first, and its own entry removes it completely.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/steps.sh"

PAKBUILD="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe"
[ -f "$PAKBUILD" ] || fail "no $PAKBUILD"

russian_code_pages

NAME="Приложение v. 1.0"
FIRST="C:\\Мои программы\\$NAME"
OTHER="C:\\Другая папка\\$NAME"
first=$(unix_path "$FIRST")
other=$(unix_path "$OTHER")
data=$(unix_path "C:\\pk_data\\$NAME")
SYSTEM=$(windows_folder system)
mkdir -p "$SYSTEM"
SYSTEM32=$(windows_folder system32)
DESKTOP=$(reg_text 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Desktop)
[ -n "$DESKTOP" ] || fail "no Desktop shell folder"
MANUAL_LINK=$(unix_path "$DESKTOP\\Руководство.lnk")
MAIN_LINK=$(unix_path "$DESKTOP\\Приложение.lnk")

# version TAG FOLDER FIXED FILE...: sources C:\src\TAG and the package C:\pkg\TAG of the program, proposing
# FOLDER (fixed when FIXED is 1). A FILE is "main.txt", "bin/NAME" (group Программа, \bin) or "doc/NAME"
# (group Документация, \doc); "sys:NAME" is a shared file, "link:NAME:TARGET" a desktop link to a file of
# the main folder (TARGET) or of a group ("doc/manual.txt").
version() {
    local tag=$1 folder=$2 fixed=$3 src entry name target where file group="" files=() system=() links=()
    shift 3
    src=$(unix_path "C:\\src\\$tag")
    rm -rf "$src" "$(unix_path "C:\\pkg\\$tag")"
    mkdir -p "$src"
    for entry; do
        case $entry in
        sys:*) system+=("${entry#sys:}" "C:\\src\\$tag\\${entry#sys:}") ;;
        link:*)
            IFS=: read -r _ name target <<<"$entry"
            where=" " file=$target
            [[ $target == */* ]] && where=${target%/*} file=${target#*/}
            links+=("D, ,$name,$file,$where, , ,\$targetpath,0,$name")
            continue
            ;;
        bin/*)
            [ "$group" = bin ] || files+=("[Group]" "" Name "" "Программа" "" Path "" '\bin' "" Desc "" "Файлы" "" ModifyFlag "" 1 "")
            group=bin
            files+=("${entry#*/}" "C:\\src\\$tag\\${entry#*/}")
            ;;
        doc/*)
            [ "$group" = doc ] || files+=("[Group]" "" Name "" "Документация" "" Path "" '\doc' "" Desc "" "Руководство" "" ModifyFlag "" 1 "")
            group=doc
            files+=("${entry#*/}" "C:\\src\\$tag\\${entry#*/}")
            ;;
        *) files+=("$entry" "C:\\src\\$tag\\$entry") ;;
        esac
        printf '%s %s\r\n' "$tag" "$entry" >"$src/${entry##*[/:]}"
    done
    {
        printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$NAME" \
            "Set Option UseArchiver=" " 1" "Set Option AllFiles=" "${files[@]}"
        [ ${#system[@]} -eq 0 ] || printf '%s\r\n' "Set Option SystemFiles=" "${system[@]}"
        [ ${#links[@]} -eq 0 ] || printf '%s\r\n' "Set Option ShortcutList=" "${links[@]}"
        printf '%s\r\n' "Set Option DefaultFolder=" "$folder" "Set Option DisableFolderChange=" "$fixed" EndScript
    } | iconv -f UTF-8 -t CP1251 >"$(unix_path "C:\\src\\$tag.scp")"
    wine_out "$PAKBUILD" --lang ru --output "C:\\pkg\\$tag" "C:\\src\\$tag.scp" >"$TEST_DIR/build-$tag.txt" ||
        fail "pakbuild.exe failed for $tag: $(cat "$TEST_DIR/build-$tag.txt")"
    tail -n 1 "$TEST_DIR/build-$tag.txt" | grep -q '^0 Ошибок, ' ||
        fail "pakbuild.exe counted errors for $tag: $(tail -n 1 "$TEST_DIR/build-$tag.txt")"
}

# install TAG FOLDER: runs the package's Setup.exe, which must propose FOLDER, through all its pages.
install() {
    local package
    package=$(unix_path "C:\\pkg\\$1")
    start_app "$package" "$package/Setup.exe"
    to_destination ru
    expect_eq "$2" "$(uid get "$DEST_PAGE" lblInst)" "proposed folder for $1"
    from_destination ru groups
}

# record: the maintenance folder's file list, one line each.
record() {
    iconv -f CP1251 -t UTF-8 "$data/files.lst" | tr -d '\r'
}

# expect_removed_cleanly: the removal's report is the full log without an error, after the shared-files
# question named both versions' shared files; the links, shared files, their list and the entry are gone.
expect_removed_cleanly() {
    grep -q '<Uninstall Start' "$TEST_DIR/report.txt" || fail "the removal reported errors: $(cat "$TEST_DIR/report.txt")"
    grep -q 'Файл .* не найден' "$TEST_DIR/report.txt" && fail "the removal missed files: $(cat "$TEST_DIR/report.txt")"
    for dll in upgone.dll upgtwo.dll; do
        grep -qx "$dll" "$TEST_DIR/shared.txt" || fail "$dll not in the shared-files question: $(cat "$TEST_DIR/shared.txt")"
        [ ! -e "$SYSTEM32/$dll" ] || fail "the shared file $dll stayed"
    done
    [ ! -e "$SYSTEM/${NAME}_sys.lst" ] || fail "the shared-file list stayed"
    [ ! -e "$MANUAL_LINK" ] && [ ! -e "$MAIN_LINK" ] || fail "a link stayed"
    [ -z "$(reg_text "$UNINSTALL\\$NAME" UninstallString 0)" ] || fail "the Uninstall entry stayed"
}

rm -rf "$first" "$other" "$data" "$(unix_path 'C:\Мои программы')" "$(unix_path 'C:\Другая папка')"
rm -f "$MANUAL_LINK" "$MAIN_LINK" "$SYSTEM32"/upg*.dll "$SYSTEM/${NAME}_sys.lst"
version one "$FIRST" 0 main.txt bin/app.exe doc/manual.txt sys:upgone.dll "link:Руководство:doc/manual.txt"
version two "C:\\Program Files\\$NAME" 0 main.txt bin/new.dll sys:upgtwo.dll "link:Приложение:main.txt"

echo "== the first version, then the next one over it"
install one "$FIRST"
printf 'мои заметки\r\n' >"$first/notes.txt"
install two "$FIRST"
grep -q 'уже существует' "$TEST_DIR/question.txt" || fail "no overwrite question: $(cat "$TEST_DIR/question.txt")"
cmp -s "$(unix_path 'C:\src\two')/main.txt" "$first/main.txt" || fail "main.txt is not the next version's"
[ -f "$first/bin/new.dll" ] && [ -f "$first/bin/app.exe" ] && [ -f "$first/doc/manual.txt" ] || fail "files missing"
bin=$(printf '%s\n' "[Group]" Name "Программа" Path '\bin' Desc "Файлы" ModifyFlag 1)
doc=$(printf '%s\n' "[Group]" Name "Документация" Path '\doc' Desc "Руководство" ModifyFlag 1)
expect_eq "$(printf '%s\n' main.txt "$bin" new.dll "$bin" app.exe "$doc" manual.txt)" "$(record)" \
    "the record after the next version"
[ -f "$MANUAL_LINK" ] && [ -f "$MAIN_LINK" ] || fail "a link is missing"
expect_eq "upgtwo.dll
upgone.dll" "$(tr -d '\r' <"$SYSTEM/${NAME}_sys.lst")" "shared-file list"
echo "ok: the next version went into $FIRST; the record keeps bin\\app.exe and doc\\manual.txt, the"
echo "    first version's link and shared file"

maintain "$NAME"
remove "$NAME" ru shared
expect_removed_cleanly
expect_eq "notes.txt" "$(ls -A "$first")" "the installation folder after the removal"
echo "ok: removed through the Uninstall entry: nothing of either version stays but notes.txt; no error"

echo "== the first version, then the next one with its folder fixed elsewhere"
version three "$OTHER" 1 main.txt bin/new.dll sys:upgtwo.dll "link:Приложение:main.txt"
install one "$FIRST"
[ -f "$MANUAL_LINK" ] || fail "no link to the manual"
install three "$OTHER"
expect_eq "notes.txt" "$(ls -A "$first")" "the first version's folder after the next one went elsewhere"
[ ! -e "$MANUAL_LINK" ] || fail "the first version's link stayed"
[ -f "$other/main.txt" ] && [ -f "$other/bin/new.dll" ] && [ -f "$MAIN_LINK" ] || fail "the next version is missing"
expect_eq "$OTHER" "$(first_line "$data/p.dat")" "p.dat"
echo "ok: installing into $OTHER removed the first version from $FIRST first (notes.txt stays)"

maintain "$NAME"
remove "$NAME" ru shared
expect_removed_cleanly
[ ! -e "$other" ] || fail "the folder of the next version stayed: $(ls -A "$other")"
echo "ok: the next version's own entry removed it completely, with the first version's shared file"
