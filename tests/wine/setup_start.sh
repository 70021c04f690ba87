#!/bin/bash
# setup_start.sh: Setup.exe started in package folders that lack required files shows the
# unrecoverable-error box in the package's language, naming the file, and ends on OK; a complete
# package reaches the wizard, whose Cancel asks before it ends Setup.
. "$(dirname "$0")/lib.sh"

SETUP="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/Setup.exe"
RU_TITLE="Установка программ"
EN_TITLE="Setup Launcher"

# package NAME FILE...: a package folder on drive C: with Setup.exe and the named files.
package() {
    local folder
    folder=$(unix_path "C:\\$1")
    shift
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$SETUP" "$folder/Setup.exe"
    local file
    for file in "$@"; do
        printf 'x\r\n' >"$folder/$file"
    done
    printf '%s\n' "$folder"
}

# expect_fatal FOLDER TITLE TEXT: Setup shows exactly this box, ends on OK, and leaves nothing behind.
expect_fatal() {
    local folder=$1 title=$2 text=$3
    local before
    before=$(ls "$folder")
    start_app "$folder" "$folder/Setup.exe"
    local box
    box=$(uid msgbox --timeout 30) || fail "no message box from Setup in $folder"
    expect_eq "$title"$'\n'"$text" "$box" "message box"
    expect_rc 0 uid answer ok
    wait_app 10
    expect_eq "$before" "$(ls "$folder")" "package folder after the fatal error"
    echo "ok: Setup.exe in $(basename "$folder"): \"$title\" box, ${text#*$'\n\n'}" | head -1
    echo "    OK pressed, Setup ended, package folder unchanged"
}

ru_text() {
    printf '%s\n\n%s\n\n%s' \
        "Программа установки обнаружила неустранимую ошибку и не может продолжить работу." \
        "Причина: необходимый файл $1 из установочного дистрибутива не найден, поврежден или имеет неизвестный формат." \
        "Произошло неожиданное исключение 0x00002fc (764) по адресу <не определено>"
}
en_text() {
    printf '%s\n\n%s\n\n%s' \
        "The setup program has encountered an unrecoverable error and fails to continue." \
        "Reason: required file $1 from the installation package is not found, is corrupt or in invalid format." \
        "Caught unexpected exception 0x00002fc (764) at address <not defined>"
}

# No files.lst, no codepage.dat: Russian.
folder=$(package "pkg empty")
expect_fatal "$folder" "$RU_TITLE" "$(ru_text files.lst)"

# No files.lst, the English marker.
folder=$(package "pkg english")
printf '@@%%$$CODEPAGE&&%%ENG%%@@\r\n' >"$folder/codepage.dat"
expect_fatal "$folder" "$EN_TITLE" "$(en_text files.lst)"

# files.lst but no progn.des.
folder=$(package "pkg no progn" files.lst)
expect_fatal "$folder" "$RU_TITLE" "$(ru_text progn.des)"

# Archive marker without the extractor, and no loose payload.
folder=$(package "pkg no payload" files.lst progn.des archi.ini setup.rar)
expect_fatal "$folder" "$RU_TITLE" "$(ru_text setup1.00)"

# A complete package: the wizard proposes the destination; Cancel, then No keeps it, Yes ends it.
folder=$(package "pkg complete" files.lst setup1.00)
printf 'Моя программа\r\nTahoma\r\n' | iconv -f UTF-8 -t CP1251 >"$folder/progn.des"
start_app "$folder" "$folder/Setup.exe"
expect_rc 0 uid wait "Добро пожаловать" --timeout 30
expect_eq "C:\\Program Files\\Моя программа" "$(uid get "Добро пожаловать" lblInst)" "proposed folder"
expect_eq "Добро пожаловать" "$(uid get "Добро пожаловать" lblDataStatus)" "page header"
expect_rc 0 uid click "Добро пожаловать" cmdCancel
expect_eq $'Выход из установки\nВы действительно хотите прервать установку?' "$(uid msgbox)" "exit question"
expect_rc 0 uid answer no
expect_rc 0 uid wait "Добро пожаловать"
expect_rc 0 uid click "Добро пожаловать" cmdCancel
expect_rc 0 uid msgbox >/dev/null
expect_rc 0 uid answer yes
wait_app 10
echo "ok: complete package reaches the wizard; Cancel asks and ends Setup"
