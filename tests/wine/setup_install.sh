#!/bin/bash
# setup_install.sh: Setup.exe installs packages that pakbuild.exe built from scripts (loose and archived,
# English and Russian) driven through its wizard: Full, Typical and Custom with a deselected group, each
# installed file compared byte for byte with its source; an existing destination answered No touches
# nothing; Cancel answered Yes during the copy ends Setup and removes the temporary extraction folder.
# The background window covers the screen and shows its texts over the gradient, or a JPEG or GIF backdrop;
# a broken picture gives its colour. The wizard shows its picture column. A package whose archiving
# failed installs from its loose payload.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/packages.sh"

# Full, English, loose payload.
folder=$(package "pkg full" en 0 64 1 3 2) || exit 1
[ -f "$folder/setup1.00" ] || fail "no loose payload in the package"
[ -e "$folder/setup.rar" ] && fail "the package is archived"
install "$folder" en optAll
expect_eq $'Setup\nDirectory C:\\Inst\\pkg full doesn'"'"$'t exist.\n\nDo you want Setup create it for you?' \
    "$(cat "$TEST_DIR/question.txt")" "destination question"
expect_installed "pkg full" a.bin b.txt docs/manual.txt extras/extra.bin
echo "ok: Full setup (English, loose payload) installs every file byte for byte"

# Typical, Russian, archived, under a Cyrillic name with blanks: the extracted files are moved there; the
# main group and the always-installed group only.
folder=$(package "Пакет обычный" ru 1 5 1 3 2) || exit 1
[ -f "$folder/setup.rar" ] || fail "the package is not archived"
install "$folder" ru optTypical
expect_eq $'Установка\nПапка C:\\Inst\\Пакет обычный не существует.\n\nСоздать папку?' \
    "$(cat "$TEST_DIR/question.txt")" "destination question"
expect_installed "Пакет обычный" a.bin b.txt docs/manual.txt
echo "ok: Typical setup (Russian, archived, Cyrillic folder) installs the main group and the always-installed group"

# Custom, archived, English: the optional group is deselected in the component dialog.
folder=$(package "pkg custom" en 1 2048 1 3 300) || exit 1
install "$folder" en optCustom 2
expect_installed "pkg custom" a.bin b.txt docs/manual.txt
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed: $(ls -A "$(temp_folder)")"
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
expect_colour "white text of the background title" 0 0 500 80 white 5 50
expect_colour "white text of the background's bottom text" 780 920 500 104 white 5 50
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

# Pictures: the wizard's picture column is drawn (the tan of the package in it); the background window's
# backdrop comes from a JPEG or a GIF file, and a file that is no picture gives the colour &H808000.
pictures=$(unix_path 'C:\src\pictures')
mkdir -p "$pictures"
convert -size 64x48 'xc:rgb(200,40,160)' "$pictures/back.jpg"
convert -size 64x48 'xc:rgb(40,200,60)' "$pictures/back.gif"
printf 'no picture' >"$pictures/broken.jpg"
for backdrop in "back.jpg rgb(200,40,160)" "back.gif rgb(40,200,60)" "broken.jpg rgb(0,128,128)"; do
    read -r file colour <<<"$backdrop"
    folder=$(package "pkg ${file/./ }" en 0 1 1 1 1 \
        "[Background]|Pakrona Title|Bottom line|C:\\src\\pictures\\$file") || exit 1
    start_app "$folder" "$folder/Setup.exe"
    expect_rc 0 uid wait Welcome --timeout 60
    expect_colour "backdrop of $file" 0 200 300 600 "$colour" 10 170000
    expect_colour "the wizard's picture column" 0 0 1280 1024 "rgb(214,170,106)" 4 1000
    expect_rc 0 uid click Welcome cmdCancel
    uid msgbox >/dev/null || fail "no exit question"
    expect_rc 0 uid answer yes
    wait_app 20
done
echo "ok: the wizard shows its picture; JPEG and GIF backdrops are drawn, a broken picture gives the colour"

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
[ -z "$(temp_folder)" ] || fail "the temporary extraction folder stayed after Cancel: $(ls -A "$(temp_folder)")"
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
