# tests/wine/steps.sh: Setup's wizard pages and the program list's uninstall command driven by language,
# for the scenarios that install, repair and remove. Source it after lib.sh.
# shellcheck shell=bash

UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
ELSEWHERE=$(unix_path 'C:\windows')

# first_line FILE: the first line of a Windows-1251 data file, as UTF-8.
first_line() {
    iconv -f CP1251 -t UTF-8 "$1" | tr -d '\r' | head -n 1
}

# Captions of the wizard pages by language.
captions() {
    if [ "$1" = ru ]; then
        WELCOME_PAGE="Добро пожаловать" DEST_PAGE="Выбор директории установки" TYPE_PAGE="Выбор вида установки"
        READY_PAGE="Готовность к установке" DONE_PAGE="Установка завершена" LATER="Перезагрузить компьютер позже."
    else
        WELCOME_PAGE=Welcome DEST_PAGE="Select Destination Directory" TYPE_PAGE="Select Setup Type"
        READY_PAGE="Ready to Install" DONE_PAGE="Setup Complete" LATER="Restart computer later."
    fi
}

# to_destination LANG: from the welcome page of the running Setup to the destination page.
to_destination() {
    captions "$1"
    expect_rc 0 uid wait "$WELCOME_PAGE" --timeout 60
    expect_rc 0 uid click "$WELCOME_PAGE" cmdCopyFiles
    expect_rc 0 uid wait "$DEST_PAGE"
}

# from_destination LANG [GROUPS]: Next on the destination page (and, for a package with GROUPS, on the
# setup type page), then on the ready page, Yes to the destination question, and the finish and restart
# pages to the end of Setup.
from_destination() {
    captions "$1"
    expect_rc 0 uid click "$DEST_PAGE" cmdCopyFiles
    if [ -n "${2:-}" ]; then
        expect_rc 0 uid wait "$TYPE_PAGE"
        expect_rc 0 uid click "$TYPE_PAGE" cmdCopyFiles
    fi
    ready_to_finish "$READY_PAGE" "$DONE_PAGE" "$LATER"
}

# maintain NAME: starts the program's uninstall command, as the registry holds it, in C:\windows.
maintain() {
    local command words
    command=$(reg_text "$UNINSTALL\\$1" UninstallString)
    expect_eq "C:\\pk_data\\$1\\Setup.exe -maintain startset C:\\pk_data\\$1 endset" "$command" "UninstallString"
    read -ra words <<<"${command#*Setup.exe }"
    start_app "$ELSEWHERE" "$(unix_path "C:\\pk_data\\$1")/Setup.exe" "${words[@]}"
}

# remove NAME LANG [SHARED]: Remove in the maintenance dialog started by maintain, then the uninstaller's
# pages to the end; with SHARED, the shared-files question must come, its text is kept in
# $TEST_DIR/shared.txt and Yes is the answer. The report's text is kept in $TEST_DIR/report.txt. The
# uninstall command (Setup) must last as long as the removal, so that the program list refreshes after it.
remove() {
    local name=$1 maintenance="$1 - Maintenance" window="$1 Uninstall" report="Uninstall Report"
    local finished="Removal Complete" shared="Shared System Files Removal"
    if [ "$2" = ru ]; then
        maintenance="$name - Настройка" window="Удаление программы $name" report="Отчет об удалении"
        finished="Удаление завершено" shared="Удаление общих системных библиотек"
    fi
    expect_rc 0 uid wait "$maintenance" --timeout 60
    expect_rc 0 uid click "$maintenance" cmdDel2
    expect_rc 0 uid click "$maintenance" cmdNext
    expect_rc 0 uid wait "$window" --timeout 60
    expect_rc 0 uid click "$window" cmdCopyFiles
    uid msgbox --timeout 30 >/dev/null || fail "no confirmation"
    expect_rc 0 uid answer yes
    if [ -n "${3:-}" ]; then
        expect_rc 0 uid wait "$shared" --timeout 60
        uid get "$shared" txtText | tr -d '\r' >"$TEST_DIR/shared.txt"
        expect_rc 0 uid click "$shared" cmdYes
    fi
    expect_rc 0 uid wait "$report" --timeout 60
    uid get "$report" txtText | tr -d '\r' >"$TEST_DIR/report.txt"
    expect_rc 0 uid click "$report" cmdOK
    expect_text "$window" lblDS "$finished" 30
    kill -0 "$APP_LAST_PID" 2>/dev/null || fail "the uninstall command ended before the removal"
    expect_rc 0 uid click "$window" cmdCopyFiles
    expect_rc 0 uid gone "$window" --timeout 20
    wait_app 20 >/dev/null
}
