# tests/wine/packages.sh: packages built by pakbuild.exe from scripts, and Setup.exe driven through its
# wizard, for the Setup scenarios. Source it after lib.sh.
# shellcheck shell=bash

PAKBUILD="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe"
[ -f "$PAKBUILD" ] || fail "no $PAKBUILD"

# write_script NAME ARCHIVE ENTRY...: writes the script C:\src\NAME.scp (Windows-1251, CRLF) of the
# program NAME, installing into C:\Inst\NAME, with its payload archived when ARCHIVE is 1. An ENTRY is
# a file of the source folder C:\src\NAME, given by its path there and installed under its own name, a
# group "[Group]|NAME|PATH|DESC|ALWAYS", or "[Background]|TITLE|BOTTOM[|PICTURE]": a background window
# with the blue gradient (or the picture file PICTURE) and these two texts in white.
write_script() {
    local name=$1 archive=$2
    shift 2
    local entry group groupName groupPath groupDesc groupFlag title bottom picture background=()
    {
        printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$name" \
            "Set Option UseArchiver=" " $archive" "Set Option AllFiles="
        for entry in "$@"; do
            if [[ $entry == "[Background]|"* ]]; then
                IFS='|' read -r _ title bottom picture <<<"$entry"
                background=("Set Option WindowType*EXWINDTYPE=" 1 0 "&H00808000&" "$name background" "$bottom"
                    Tahoma 14 0 0 0 "&H00FFFFFF&" "$title" Tahoma 28 1 0 0 "&H00FFFFFF&" 1 "&H00000000&" "$picture")
            elif [[ $entry == "[Group]|"* ]]; then
                IFS='|' read -r _ groupName groupPath groupDesc groupFlag <<<"$entry"
                for group in "[Group]" Name "$groupName" Path "$groupPath" Desc "$groupDesc" \
                    ModifyFlag "$groupFlag"; do
                    printf '%s\r\n\r\n' "$group"
                done
            else
                printf '%s\r\n%s\r\n' "${entry##*/}" "C:\\src\\$name\\${entry//\//\\}"
            fi
        done
        [ ${#background[@]} -eq 0 ] || printf '%s\r\n' "${background[@]}"
        printf '%s\r\n' "Set Option DefaultFolder=" "C:\\Inst\\$name" "Set Option DisableFolderChange=" 0 \
            EndScript
    } | iconv -f UTF-8 -t CP1251 >"$(unix_path "C:\\src\\$name.scp")"
}

# build NAME LANG: pakbuild.exe builds the package C:\pkg\NAME from C:\src\NAME.scp in the language LANG.
build() {
    local out
    out=$(unix_path "C:\\pkg\\$1")
    rm -rf "$out" "$(unix_path "C:\\Inst\\$1")"
    wine_out "$PAKBUILD" --lang "$2" --output "C:\\pkg\\$1" "C:\\src\\$1.scp" >"$TEST_DIR/build-$1.txt" ||
        fail "pakbuild.exe failed for $1: $(cat "$TEST_DIR/build-$1.txt")"
    tail -n 1 "$TEST_DIR/build-$1.txt" | grep -q '^0 Ошибок, ' ||
        fail "pakbuild.exe counted errors for $1: $(tail -n 1 "$TEST_DIR/build-$1.txt")"
    printf '%s\n' "$out"
}

# package NAME LANG ARCHIVE SIZE1..SIZE4 [ENTRY...]: sources and package of the usual program: main
# files a.bin and b.txt, group Docs (\docs, always installed) with docs/manual.txt, group Extras
# (\extras, optional) with extras/extra.bin; the SIZEs give their sizes in KiB, in that order; further
# ENTRYs go to write_script. Prints the package folder.
package() {
    local name=$1 lang=$2 archive=$3 src file
    shift 3
    src=$(unix_path "C:\\src\\$name")
    rm -rf "$src"
    mkdir -p "$src/docs" "$src/extras"
    for file in a.bin b.txt docs/manual.txt extras/extra.bin; do
        head -c "$(($1 * 1024))" /dev/urandom >"$src/$file"
        shift
    done
    write_script "$name" "$archive" a.bin b.txt "[Group]|Docs|\\docs|The manual|1" docs/manual.txt \
        "[Group]|Extras|\\extras|More files|0" extras/extra.bin "$@"
    build "$name" "$lang"
}

# expect_installed NAME FILE...: the destination C:\Inst\NAME holds exactly these files (paths relative
# to it), each equal byte for byte to the source file of the same relative path in C:\src\NAME.
expect_installed() {
    local src dest want="" file
    src=$(unix_path "C:\\src\\$1")
    dest=$(unix_path "C:\\Inst\\$1")
    shift
    for file in "$@"; do
        want+="$file"$'\n'
        cmp -s "$src/$file" "$dest/$file" || fail "$dest/$file differs from its source"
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
        # The window shows before its list is filled.
        for _ in $(seq 50); do
            [ "$(uid items "$components" lstComponents 2>/dev/null | wc -l)" -gt "$deselect" ] && break
            sleep 0.2
        done
        expect_rc 0 uid check "$components" lstComponents "$deselect" 0
        expect_rc 0 uid click "$components" cmdSetIt
    fi
    ready_to_finish "$ready" "$done" \
        "$([ "$lang" = ru ] && echo "Перезагрузить компьютер позже." || echo "Restart computer later.")"
}

# named_package TAG NAME LANG OUTPUT FOLDER FIXED: sources C:\src\TAG (a.bin, b.txt) and the script of the
# program NAME proposing FOLDER (fixed when FIXED is 1), built by pakbuild.exe into OUTPUT, loose payload.
named_package() {
    local tag=$1 name=$2 lang=$3 output=$4 folder=$5 fixed=$6 src file
    src=$(unix_path "C:\\src\\$tag")
    rm -rf "$src" "$(unix_path "$output")"
    mkdir -p "$src"
    head -c 3000 /dev/urandom >"$src/a.bin"
    printf 'текст\r\n' | iconv -f UTF-8 -t CP1251 >"$src/b.txt"
    {
        printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$name" \
            "Set Option UseArchiver=" " 0" "Set Option AllFiles="
        for file in a.bin b.txt; do printf '%s\r\n%s\r\n' "$file" "C:\\src\\$tag\\$file"; done
        printf '%s\r\n' "Set Option DefaultFolder=" "$folder" "Set Option DisableFolderChange=" "$fixed" EndScript
    } | iconv -f UTF-8 -t CP1251 >"$(unix_path "C:\\src\\$tag.scp")"
    wine_out "$PAKBUILD" --lang "$lang" --output "$output" "C:\\src\\$tag.scp" >"$TEST_DIR/build-$tag.txt" ||
        fail "pakbuild.exe failed for $tag: $(cat "$TEST_DIR/build-$tag.txt")"
    tail -n 1 "$TEST_DIR/build-$tag.txt" | grep -q '^0 Ошибок, ' ||
        fail "pakbuild.exe counted errors for $tag: $(tail -n 1 "$TEST_DIR/build-$tag.txt")"
}
