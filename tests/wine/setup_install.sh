#!/bin/bash
# setup_install.sh: Setup.exe installs packages that pakbuild.exe built from scripts (loose and archived,
# English and Russian) driven through its wizard: Full, Typical and Custom with a deselected group, each
# installed file compared byte for byte with its source; an existing destination answered No touches
# nothing; Cancel answered Yes during the copy ends Setup and removes the temporary extraction folder.
# The background window covers the screen and shows its texts over the gradient. A package whose archiving
# failed installs from its loose payload.
# A damaged archive stops before the wizard; files not installed are named and give exit code 2, and
# only the system files copied are left for the uninstaller; a 252-character name is replaced on a
# second installation; a Custom setup of 2,000 groups opens its component dialog.
. "$(dirname "$0")/lib.sh"

PAKBUILD="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe"
[ -f "$PAKBUILD" ] || fail "no $PAKBUILD"

# write_script NAME ARCHIVE ENTRY...: writes the script C:\src\NAME.scp (Windows-1251, CRLF) of the
# program NAME, installing into C:\Inst\NAME, with its payload archived when ARCHIVE is 1. An ENTRY is
# a file of the source folder C:\src\NAME, given by its path there and installed under its own name, a
# group "[Group]|NAME|PATH|DESC|ALWAYS", or "[Background]|TITLE|BOTTOM": a background window with the
# blue gradient and these two texts in white.
write_script() {
    local name=$1 archive=$2
    shift 2
    local entry group groupName groupPath groupDesc groupFlag title bottom background=()
    {
        printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "$name" \
            "Set Option UseArchiver=" " $archive" "Set Option AllFiles="
        for entry in "$@"; do
            if [[ $entry == "[Background]|"* ]]; then
                IFS='|' read -r _ title bottom <<<"$entry"
                background=("Set Option WindowType*EXWINDTYPE=" 1 0 "&H00808000&" "$name background" "$bottom"
                    Tahoma 14 0 0 0 "&H00FFFFFF&" "$title" Tahoma 28 1 0 0 "&H00FFFFFF&" 1 "&H00000000&" "")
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

# expect_white_text WHAT X Y W H: waits until that part of the screen (pixels) shows white text.
expect_white_text() {
    local deadline=$((SECONDS + 10)) count
    while :; do
        count=$(import -display "$DISPLAY" -window root -crop "$4x$5+$2+$3" +repage png:- 2>/dev/null |
            convert - -fuzz 5% -fill black +opaque white -fill white -opaque white \
                -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
        [ "${count:-0}" -ge 50 ] && return 0
        [ "$SECONDS" -ge "$deadline" ] && fail "no white text of the $1 on the screen (${count:-no} white pixels)"
        sleep 0.2
    done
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
        expect_rc 0 uid check "$components" lstComponents "$deselect" 0
        expect_rc 0 uid click "$components" cmdSetIt
    fi
    ready_to_finish "$ready" "$done" \
        "$([ "$lang" = ru ] && echo "Перезагрузить компьютер позже." || echo "Restart computer later.")"
}

# Full, English, loose payload.
folder=$(package "pkg full" en 0 64 1 3 2) || exit 1
[ -f "$folder/setup1.00" ] || fail "no loose payload in the package"
[ -e "$folder/setup.rar" ] && fail "the package is archived"
install "$folder" en optAll
expect_eq $'Setup\nDirectory C:\\Inst\\pkg full doesn'"'"$'t exist.\n\nDo you want Setup create it for you?' \
    "$(cat "$TEST_DIR/question.txt")" "destination question"
expect_installed "pkg full" a.bin b.txt docs/manual.txt extras/extra.bin
echo "ok: Full setup (English, loose payload) installs every file byte for byte"

# Typical, Russian, archived: the main group and the always-installed group only.
folder=$(package "pkg typical" ru 1 5 1 3 2) || exit 1
[ -f "$folder/setup.rar" ] || fail "the package is not archived"
install "$folder" ru optTypical
expect_eq $'Установка\nПапка C:\\Inst\\pkg typical не существует.\n\nСоздать папку?' \
    "$(cat "$TEST_DIR/question.txt")" "destination question"
expect_installed "pkg typical" a.bin b.txt docs/manual.txt
echo "ok: Typical setup (Russian, archived) installs the main group and the always-installed group"

# Custom, archived, English: the optional group is deselected in the component dialog.
folder=$(package "pkg custom" en 1 2048 1 3 300) || exit 1
install "$folder" en optCustom 2
expect_installed "pkg custom" a.bin b.txt docs/manual.txt
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed: $(temp_folder)"
echo "ok: Custom setup (archived package) without the deselected group; temporary folder removed"

# An existing destination answered No: Setup ends and nothing changes there. The package has a
# background window: maximised over the 1280x1024 screen, with its title at the top left and its second
# text at the bottom right, both drawn over the gradient.
folder=$(package "pkg exists" en 0 1 1 1 1 "[Background]|Pakrona Title|Bottom line") || exit 1
dest=$(unix_path 'C:\Inst\pkg exists')
mkdir -p "$dest/sub one" "$dest/sub two"
printf 'keep' >"$dest/a.bin"
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 60
expect_white_text "background title" 0 0 500 80
expect_white_text "background's bottom text" 780 920 500 104
echo "ok: the background window shows its texts over the gradient"
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
# The folder dialog lists the destination's folders and its drive; a Cancel keeps the destination.
expect_rc 0 uid click "Select Destination Directory" cmdBrowse
expect_rc 0 uid wait "Select folder"
expect_eq $'  [..]\n  sub one\n  sub two' "$(uid items "Select folder" dirFolders)" "folders in the folder dialog"
uid items "Select folder" drvDisks | grep -q '^[* ] C:$' || fail "no drive C: in the folder dialog"
expect_rc 0 uid select "Select folder" dirFolders 2
expect_eq 'C:\Inst\pkg exists\sub two' "$(uid get "Select folder" txtPath)" "path after choosing a folder"
expect_rc 0 uid click "Select folder" cmdCancel
expect_rc 0 uid gone "Select folder"
expect_eq 'C:\Inst\pkg exists' "$(uid get "Select Destination Directory" lblInst)" "destination after Cancel"
echo "ok: the folder dialog lists the destination's folders and Cancel keeps the destination"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
expect_eq $'Setup\nDirectory C:\\Inst\\pkg exists already exists. It can contain useful information.\n\nOwerwrite all?' \
    "$(uid msgbox)" "overwrite question"
expect_rc 0 uid answer no
wait_app 20
expect_eq $'a.bin\nsub one\nsub two' "$(ls "$dest")" "destination after No"
expect_eq "keep" "$(cat "$dest/a.bin")" "existing file after No"
echo "ok: an existing destination answered No ends Setup and touches nothing"

# Cancel during the copy of an archived package: Yes ends Setup and removes the temporary folder. Many
# small files keep the walk going long enough for the click, whatever the speed of the disk.
name="pkg cancel"
src=$(unix_path "C:\\src\\$name")
rm -rf "$src"
mkdir -p "$src"
count=4000
for n in $(seq "$count"); do printf '%s' "$n" >"$src/file$n.txt"; done
mapfile -t files < <(seq -f 'file%g.txt' "$count")
write_script "$name" 1 "${files[@]}"
folder=$(build "$name" en) || exit 1
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 120
[ -n "$(temp_folder)" ] || fail "no temporary extraction folder while Setup runs"
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid wait "Ready to Install"
expect_rc 0 uid click "Ready to Install" cmdCopyFiles
uid msgbox >/dev/null || fail "no destination question"
expect_rc 0 uid answer yes
expect_rc 0 uid wait "$name Setup"
expect_rc 0 uid click "$name Setup" cmdCancel
expect_eq $'Exit Setup\nDo you really want to exit the Setup program?' "$(uid msgbox)" "exit question"
expect_rc 0 uid answer yes
wait_app 30
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed after Cancel"
[ ! -e "$(unix_path "C:\\Inst\\$name")/file$count.txt" ] || fail "the copy went on after Cancel"
echo "ok: Cancel answered Yes during the copy ends Setup and removes the temporary folder"

# An archiving that failed (UnRAR.exe standing in for Rar.exe refuses the "a" command): the build keeps
# the loose payload and writes no archi.ini, and Setup installs the package unarchived.
name="pkg unarchived"
tools=$(unix_path 'C:\tools failing')
rm -rf "$tools"
mkdir -p "$tools"
for file in Setup.exe Unpak.exe msvbvm60.dll UnRAR.exe; do cp "$(dirname "$PAKBUILD")/$file" "$tools/$file"; done
cp "$(dirname "$PAKBUILD")/UnRAR.exe" "$tools/Rar.exe"
src=$(unix_path "C:\\src\\$name")
rm -rf "$src"
mkdir -p "$src/docs"
for file in a.bin b.txt docs/manual.txt; do head -c 5000 /dev/urandom >"$src/$file"; done
write_script "$name" 1 a.bin b.txt "[Group]|Docs|\\docs|The manual|1" docs/manual.txt
folder=$(unix_path "C:\\pkg\\$name")
rm -rf "$folder"
wine_out "$PAKBUILD" --lang en --tool-dir 'C:\tools failing' --output "C:\\pkg\\$name" "C:\\src\\$name.scp" \
    >"$TEST_DIR/build-unarchived.txt"
expect_eq 1 "$?" "pakbuild.exe exit status after the failed archiving"
grep -qx 'Файлы установки оставлены без архивации.' "$TEST_DIR/build-unarchived.txt" ||
    fail "no unarchived line: $(cat "$TEST_DIR/build-unarchived.txt")"
[ -e "$folder/archi.ini" ] && fail "archi.ini announces an archive that is not there"
[ -f "$folder/setup3.00" ] || fail "the loose payload is gone"
install "$folder" en optAll
expect_installed "$name" a.bin b.txt docs/manual.txt
echo "ok: a package whose archiving failed installs from its loose payload"

# A damaged archive stops Setup before the wizard with a clear message and a non-zero exit code; nothing
# is installed.
folder=$(package "pkg damaged" en 1 64 1 3 2) || exit 1
size=$(stat -c %s "$folder/setup.rar")
truncate -s $((size / 2)) "$folder/setup.rar"
start_app "$folder" "$folder/Setup.exe"
text=$(uid msgbox --timeout 60) || fail "no message about the damaged archive"
[[ "$text" == $'Setup Launcher\nSetup cannot extract the files from the archive setup.rar: the archive is damaged'* ]] ||
    fail "message about the damaged archive: $text"
expect_rc 0 uid answer ok
wait_app 20
rc=$?
expect_eq 2 "$rc" "exit code after a damaged archive"
[ ! -e "$(unix_path 'C:\Inst\pkg damaged')" ] || fail "a damaged archive installed something"
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed after a damaged archive"
echo "ok: a damaged archive stops before the wizard with a clear message and exit code 2"

# Files that could not be installed are named with their cause and Setup ends with exit code 2: a missing
# payload file, and a system file whose payload is missing. Only the system file Setup copied is recorded
# in <name>_sys.lst, so the uninstaller (Yes to the shared files) leaves the system's own file of the name.
name="pkg missing"
folder=$(package "$name" ru 0 1 1 1 1) || exit 1
rm "$folder/setup2.00"
printf '%s\r\n' pkok.dll pksys.dll >"$folder/sys.lst"
printf 'ours' >"$folder/sys0.00"
windows=$(unix_path 'C:\windows')
system32=$(find "$windows" -maxdepth 1 -iname system32 -type d | head -1)
system=$(find "$windows" -maxdepth 1 -iname system -type d | head -1)
system=${system:-$windows/system}
mkdir -p "$system"
printf "the system's own" >"$system32/pksys.dll"
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait "Добро пожаловать" --timeout 60
expect_rc 0 uid click "Добро пожаловать" cmdCopyFiles
expect_rc 0 uid wait "Выбор директории установки"
expect_rc 0 uid click "Выбор директории установки" cmdCopyFiles
expect_rc 0 uid wait "Выбор вида установки"
expect_rc 0 uid click "Выбор вида установки" optAll
expect_rc 0 uid click "Выбор вида установки" cmdCopyFiles
expect_rc 0 uid wait "Готовность к установке"
expect_rc 0 uid click "Готовность к установке" cmdCopyFiles
uid msgbox >/dev/null || fail "no destination question"
expect_rc 0 uid answer yes
text=$(uid msgbox --timeout 120) || fail "no message about the files not installed"
for want in "Ошибки установки" "Не удалось установить файлов: 3" \
    'C:\Inst\pkg missing\b.txt - файла нет в установочном пакете' \
    'C:\windows\SYSTEM\pksys.dll - файла нет в установочном пакете'; do
    [[ "${text,,}" == *"${want,,}"* ]] || fail "the message lacks '$want': $text"
done
expect_rc 0 uid answer ok
expect_text "Установка завершена" lblWelcome "$(printf 'Установка завершена с ошибками: не удалось установить файлов: 3.\n\nПрограмма может работать неправильно. Запустите установку еще раз или обратитесь к автору программы.\n\nНажмите Готово для завершения установки.')" 30
expect_rc 0 uid click "Установка завершена" chkViewFolder
expect_rc 0 uid click "Установка завершена" cmdCopyFiles
expect_rc 0 uid wait "Установка завершена"
expect_rc 0 uid click "Установка завершена" optNotToRestart
expect_rc 0 uid click "Установка завершена" cmdCopyFiles
wait_app 20
rc=$?
expect_eq 2 "$rc" "exit code after files not installed"
expect_eq "pkok.dll" "$(tr -d '\r' <"$system/${name}_sys.lst")" "the shared-file list"
echo "ok: files not installed are named with their cause, exit code 2; only copied system files are recorded"

data=$(unix_path "C:\\pk_data\\$name")
start_app "$data" "$data/unpak.exe"
expect_rc 0 uid wait "Удаление программы $name" --timeout 30
expect_rc 0 uid click "Удаление программы $name" cmdCopyFiles
expect_rc 0 uid msgbox --timeout 30 >/dev/null
expect_rc 0 uid answer yes
expect_rc 0 uid wait "Удаление общих системных библиотек" --timeout 30
expect_rc 0 uid click "Удаление общих системных библиотек" cmdYes
expect_rc 0 uid wait "Отчет об удалении" --timeout 60
expect_rc 0 uid click "Отчет об удалении" cmdOK
expect_text "Удаление программы $name" lblDS "Удаление завершено" 30
expect_rc 0 uid click "Удаление программы $name" cmdCopyFiles
wait_app 20
[ ! -e "$system32/pkok.dll" ] || fail "the system file Setup copied was not removed"
expect_eq "the system's own" "$(cat "$system32/pksys.dll")" "the system's file that Setup did not copy"
rm -f "$system32/pksys.dll"
echo "ok: the uninstaller removes the system file Setup copied and leaves the one it did not"

# A file whose name has 252 characters is replaced by a second installation.
long=$(printf 'n%.0s' $(seq 248)).txt
src=$(unix_path 'C:\src\pkg long')
rm -rf "$src"
mkdir -p "$src"
printf 'short' >"$src/a.bin"
printf 'long name' >"$src/$long"
write_script "pkg long" 0 a.bin "[Group]|Docs|\\docs|The manual|1" "$long"
folder=$(build "pkg long" en) || exit 1
install "$folder" en optAll
installed="$(unix_path 'C:\Inst\pkg long')/docs/$long"
cmp -s "$src/$long" "$installed" || fail "the 252-character name was not installed"
printf 'old' >"$installed"
install "$folder" en optAll
expect_eq "long name" "$(cat "$installed")" "the 252-character name after a second installation"
echo "ok: a file with a 252-character name is replaced on a second installation"

# 2,000 groups in a Custom setup: the component dialog opens with every group.
name="pkg groups"
src=$(unix_path "C:\\src\\$name")
rm -rf "$src"
mkdir -p "$src"
printf 'a' >"$src/a.bin"
groups=()
for n in $(seq 2000); do groups+=("[Group]|Group $n|\\g$n|Group number $n|0"); done
write_script "$name" 0 a.bin "${groups[@]}"
folder=$(build "$name" en) || exit 1
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait Welcome --timeout 60
expect_rc 0 uid click Welcome cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid wait "Select Setup Type"
expect_rc 0 uid click "Select Setup Type" optCustom
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
expect_rc 0 uid wait "Select components" --timeout 120
expect_eq 2001 "$(uid items "Select components" lstComponents | wc -l)" "entries of the component dialog"
expect_eq "[x] Group 2000" "$(uid items "Select components" lstComponents | tail -n 1)" "last entry"
expect_rc 0 uid click "Select components" cmdCancel
uid msgbox >/dev/null || fail "no exit question"
expect_rc 0 uid answer yes
wait_app 30
echo "ok: a Custom setup of 2,000 groups opens the component dialog with all of them"
