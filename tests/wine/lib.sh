# tests/wine/lib.sh: helpers for the Wine end-to-end test scripts, which run through winerun.
# Source it; it makes a scratch folder ($TEST_DIR) and ends the programs started with start_app on exit.
# Wine programs write to files, never to pipes: a pipe held by a Wine process can hang its reader.
# shellcheck shell=bash

: "${PAKRONA_WINE_STATE:?run the test through winerun}"
: "${PAKRONA_WIN_BUILD_DIR:?PAKRONA_WIN_BUILD_DIR must name the Windows build tree}"
: "${WINEPREFIX:?run the test through winerun}"

UIDRIVER="$PAKRONA_WIN_BUILD_DIR/tools/uidriver/uidriver.exe"
mkdir -p "$PAKRONA_WINE_STATE/tests"
TEST_DIR=$(mktemp -d "$PAKRONA_WINE_STATE/tests/$(basename "$0" .sh).XXXXXX") || exit 1
APP_PIDS=()
APP_LAST_PID=""
WINE_CALLS=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# expect_eq EXPECTED ACTUAL [WHAT]
expect_eq() {
    if [ "$1" != "$2" ]; then
        {
            echo "FAIL: ${3:-value} differs"
            echo "--- expected"
            printf '%s\n' "$1"
            echo "--- actual"
            printf '%s\n' "$2"
        } >&2
        exit 1
    fi
}

# expect_rc CODE COMMAND ARGS...: runs the command (its output goes on) and checks its exit status.
expect_rc() {
    local want=$1
    shift
    "$@"
    local got=$?
    [ "$got" -eq "$want" ] || fail "exit status $got instead of $want from: $*"
}

# wine_out PROGRAM ARGS...: runs a Windows console program, prints its output and returns its exit status.
wine_out() {
    WINE_CALLS=$((WINE_CALLS + 1))
    local out="$TEST_DIR/wine.$WINE_CALLS.out" err="$TEST_DIR/wine.$WINE_CALLS.err"
    wine "$@" >"$out" 2>"$err" </dev/null
    local rc=$?
    cat "$out"
    cat "$err" >&2
    return $rc
}

# uid COMMAND ARGS...: runs uidriver (see `uid --help`).
uid() {
    wine_out "$UIDRIVER" "$@"
    local rc=$?
    # uidriver explains every failure of its own; a failure without a word came from outside it (once,
    # in a loaded CI run, a 30-second wait ended at once with status 1). Commands that only look are
    # asked again; the others are only reported, since their action may have happened.
    if [ "$rc" -ne 0 ] && [ ! -s "$TEST_DIR/wine.$WINE_CALLS.err" ]; then
        echo "uid: uidriver $1 ended with status $rc and no message" >&2
        case $1 in
        windows | wait | gone | get | controls | items | selection | msgbox)
            wine_out "$UIDRIVER" "$@"
            rc=$?
            ;;
        esac
    fi
    return $rc
}

# expect_text TITLE CONTROL EXPECTED [SECONDS]: waits until the control shows the text; clicks and
# selections reach the program as posted messages, so a change shows a moment later.
expect_text() {
    local deadline=$((SECONDS + ${4:-5})) actual
    while :; do
        actual=$(uid get "$1" "$2" 2>/dev/null)
        [ "$actual" = "$3" ] && return 0
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    expect_eq "$3" "$actual" "text of $2 in '$1'"
}

# expect_pictures TITLE CONTROL...: each picture box of the window shows a bitmap.
expect_pictures() {
    local title=$1 control
    shift
    for control; do
        expect_eq 1 "$(uid pictures "$title" "$control")" "picture of $control in '$title'"
    done
}

# expect_enabled TITLE CONTROL [SECONDS]: waits until the control is enabled; a page whose caption comes
# before its last steps have run shows its buttons disabled until then.
expect_enabled() {
    local deadline=$((SECONDS + ${3:-5})) row
    while :; do
        row=$(uid controls "$1" 2>/dev/null | awk -F'\t' -v name="$2" '$1 == name')
        [ "$(printf '%s\n' "$row" | cut -f4)" = 1 ] && return 0
        [ "$SECONDS" -ge "$deadline" ] && fail "$2 in '$1' did not become enabled"
        sleep 0.2
    done
}

# reg_value KEY NAME [SECONDS]: the value's data as `reg query` shows it, waiting for it to appear (the
# registry editor that imports it is not waited for by the programs that start it).
reg_value() {
    local deadline=$((SECONDS + ${3:-20})) line
    while :; do
        line=$(wine_out reg query "$1" /reg:64 /v "$2" 2>/dev/null | tr -d '\r' | grep -i "^ *$2 ")
        [ -n "$line" ] && break
        [ "$SECONDS" -ge "$deadline" ] && fail "no value $2 under $1"
        sleep 0.5
    done
    printf '%s\n' "$line" | sed -E 's/^ *[^ ]+ +REG_[A-Z_]+ +//'
}

# start_app FOLDER PROGRAM ARGS...: starts a Windows program in the background with FOLDER as its
# current folder; its output goes to $TEST_DIR/app.<pid>.log. Sets APP_LAST_PID.
start_app() {
    local folder=$1
    shift
    local log="$TEST_DIR/app.$((${#APP_PIDS[@]} + 1)).log"
    (cd "$folder" && exec wine "$@") >"$log" 2>&1 </dev/null &
    APP_LAST_PID=$!
    APP_PIDS+=("$APP_LAST_PID")
}

# wait_app [SECONDS]: waits for the program last started with start_app to end; returns its exit status,
# or fails the test when it is still running.
wait_app() {
    local deadline=$((SECONDS + ${1:-10}))
    while kill -0 "$APP_LAST_PID" 2>/dev/null; do
        [ "$SECONDS" -ge "$deadline" ] && fail "the program $APP_LAST_PID did not end"
        sleep 0.1
    done
    wait "$APP_LAST_PID"
}

# win_path UNIX_PATH: the same file as Wine's drive Z: names it.
win_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s\n' "${path//\//\\}"
}

# unix_path 'C:\FOLDER\FILE': a path on the prefix's drive C: as a Linux path.
unix_path() {
    local rest=${1#[Cc]:}
    printf '%s/drive_c%s\n' "$WINEPREFIX" "${rest//\\//}"
}

# reg_text KEY NAME [SECONDS]: the data of a value as `reg query` shows it, run with the Russian code
# pages whatever the test's own (see make_locales; its output is in OEM 866), waiting for the registry
# editor that Setup started without waiting; empty when it does not come.
reg_text() {
    local deadline=$((SECONDS + ${3:-20})) text
    while :; do
        env -u LC_ALL LOCPATH="${LOCALES:?reg_text needs make_locales}" LC_CTYPE=ru_RU.UTF-8 \
            LC_MESSAGES=en_US.UTF-8 wine reg query "$1" /reg:64 /v "$2" >"$TEST_DIR/reg.out" 2>/dev/null </dev/null
        text=$(iconv -f CP866 -t UTF-8 "$TEST_DIR/reg.out" | tr -d '\r' | sed -n "s/^ *$2 \+REG_[A-Z_]\+ \+//p")
        [ -n "$text" ] || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.5
    done
    printf '%s\n' "$text"
}

# windows_folder NAME: the sub-folder of the prefix's Windows folder as a Linux path, whatever the letter
# case on disk.
windows_folder() {
    local windows found
    windows=$(unix_path 'C:\windows')
    found=$(find "$windows" -maxdepth 1 -iname "$1" -type d -print -quit)
    printf '%s\n' "${found:-$windows/$1}"
}

# shot NAME: with PAKRONA_SHOTS set to a folder (./pakrona demo), saves the virtual screen there as NAME.png.
shot() {
    [ -n "${PAKRONA_SHOTS:-}" ] || return 0
    mkdir -p "$PAKRONA_SHOTS"
    sleep 0.3
    import -display "$DISPLAY" -window root "$PAKRONA_SHOTS/$1.png" 2>/dev/null && echo "   screenshot $1.png"
}

# screen_colour_count X Y W H COLOUR FUZZ: how many pixels of that part of the screen lie within FUZZ
# (a percentage) of COLOUR (an ImageMagick colour such as "rgb(0,128,128)").
screen_colour_count() {
    import -display "$DISPLAY" -window root -crop "$3x$4+$1+$2" +repage png:- 2>/dev/null |
        convert - -fuzz "$6%" -fill black +opaque "$5" -fill white -opaque "$5" \
            -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# expect_colour WHAT X Y W H COLOUR FUZZ MIN: waits until at least MIN pixels of that part of the screen
# show COLOUR.
expect_colour() {
    local deadline=$((SECONDS + 10)) count
    while :; do
        count=$(screen_colour_count "$2" "$3" "$4" "$5" "$6" "$7")
        [ "${count:-0}" -ge "$8" ] && return 0
        [ "$SECONDS" -ge "$deadline" ] && fail "$1: ${count:-no} pixels of $6 on the screen, not $8"
        sleep 0.2
    done
}

# ready_to_finish READY DONE LATER: Next on Setup's ready page titled READY, Yes to the destination
# question (kept in $TEST_DIR/question.txt), then on the finish page DONE the folder box cleared, the
# restart page's "later" option (its text LATER) and Finish; waits for Setup to end.
ready_to_finish() {
    expect_rc 0 uid wait "$1"
    expect_rc 0 uid click "$1" cmdCopyFiles
    uid msgbox >"$TEST_DIR/question.txt" || fail "no destination question"
    expect_rc 0 uid answer yes
    expect_rc 0 uid wait "$2" --timeout 120
    expect_rc 0 uid click "$2" chkViewFolder
    expect_rc 0 uid click "$2" cmdCopyFiles
    expect_text "$2" optNotToRestart "$3"
    expect_rc 0 uid click "$2" optNotToRestart
    expect_rc 0 uid click "$2" cmdCopyFiles
    wait_app 20
}

# finish_package READY DONE LATER: Next on Setup's ready page titled READY, Yes to a destination question if
# one comes, then on the finish page DONE, once its steps have run, the folder box cleared (an Explorer
# window would stay open for the scenarios that follow), the restart page's "later" option (its text
# LATER) and Finish; waits for Setup to end.
finish_package() {
    expect_rc 0 uid wait "$1"
    expect_rc 0 uid click "$1" cmdCopyFiles
    uid msgbox >/dev/null && expect_rc 0 uid answer yes
    expect_rc 0 uid wait "$2" --timeout 60
    expect_enabled "$2" cmdCancel 60
    expect_rc 0 uid click "$2" chkViewFolder
    expect_rc 0 uid click "$2" cmdCopyFiles
    expect_text "$2" optNotToRestart "$3"
    expect_rc 0 uid click "$2" optNotToRestart
    expect_rc 0 uid click "$2" cmdCopyFiles
    wait_app 20
}

# install_package FOLDER [TYPE_OPTION]: runs FOLDER's Setup.exe through its English pages with their
# defaults (on the setup type page, the option TYPE_OPTION, for a package with groups), answers Yes to a
# destination question if one comes, and finishes without the folder window or a restart; waits for Setup
# to end.
install_package() {
    start_app "$1" "$1/Setup.exe"
    expect_rc 0 uid wait "Welcome" --timeout 60
    expect_rc 0 uid click "Welcome" cmdCopyFiles
    expect_rc 0 uid wait "Select Destination Directory"
    expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
    if [ -n "${2:-}" ]; then
        expect_rc 0 uid wait "Select Setup Type"
        expect_rc 0 uid click "Select Setup Type" "$2"
        expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
    fi
    finish_package "Ready to Install" "Setup Complete" "Restart computer later."
}

PENDING_KEY='HKLM\System\CurrentControlSet\Control\Session Manager'

# expect_gone_after_restart LINUX_PATH: the path is gone, or the system was asked to delete it at the next
# restart; the restart then takes it.
expect_gone_after_restart() {
    [ -e "$1" ] || return 0
    wine reg query "$PENDING_KEY" /v PendingFileRenameOperations /reg:64 >"$TEST_DIR/pending.out" 2>/dev/null </dev/null
    grep -qi "pk_data" "$TEST_DIR/pending.out" || fail "$1 stays and is not to go at the restart: $(ls -A "$1")"
    echo "   $(ls -A "$1" | tr '\n' ' ')in $1 go at the restart"
    wine_out wineboot -r >/dev/null 2>&1
    [ ! -e "$1" ] || fail "$1 stayed after the restart: $(ls -A "$1")"
}

# make_locales: makes the ru_RU and en_US UTF-8 locales once per test environment, in $LOCALES. Wine
# takes its code pages from LC_CTYPE (ANSI 1251 for files such as REGEDIT4 scripts, OEM 866 for console
# output); LC_MESSAGES=en_US keeps the English "(Default)" of `reg query`.
make_locales() {
    LOCALES="$PAKRONA_WINE_STATE/locale"
    mkdir -p "$LOCALES" || fail "cannot make $LOCALES"
    local locale
    for locale in ru_RU en_US; do
        if [ ! -d "$LOCALES/$locale.UTF-8" ]; then
            localedef -i "$locale" -f UTF-8 "$LOCALES/$locale.UTF-8" >"$TEST_DIR/localedef.log" 2>&1 ||
                fail "cannot make the $locale.UTF-8 locale (Debian package locales): $(cat "$TEST_DIR/localedef.log")"
        fi
    done
}

# russian_code_pages: every Wine program started afterwards runs with the Russian code pages (ANSI 1251,
# OEM 866).
russian_code_pages() {
    make_locales
    unset LC_ALL
    # The shell itself cannot load these locales and would warn; only the Wine programs use them.
    { export LANG=C.UTF-8 LOCPATH="$LOCALES" LC_CTYPE=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8; } 2>/dev/null
}

stop_apps() {
    local pid
    for pid in "${APP_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
    done
}
trap stop_apps EXIT
