# tests/wine/updater.sh: Pakfresh.exe against the loopback update server of the Wine tests, on the
# address the Windows build gave Pakfresh. Source it after lib.sh: it sets `server`, `publisher` and
# `port` from the build, waits for the port (test runs of other trees on this machine use it too), and
# serves $docs (/updates/Pakronix/ under $www) between start_server and stop_server.
# shellcheck shell=bash

cache="$PAKRONA_WIN_BUILD_DIR/CMakeCache.txt"
server=$(sed -n 's/^PAKRONA_UPDATE_SERVER:STRING=//p' "$cache")
publisher=$(sed -n 's/^PAKRONA_UPDATE_PUBLISHER:STRING=//p' "$cache")
port=${server#http://127.0.0.1:}
case "$port" in
'' | *[!0-9]*) fail "the Windows build's PAKRONA_UPDATE_SERVER ($server) is no http://127.0.0.1:PORT test address" ;;
esac

# The port is fixed in the build: test runs of other trees on this machine wait for each other.
exec 9>"/tmp/pakrona-update-server-$port.lock"
flock -w 240 9 || fail "port $port stays taken by another test run"

www="$TEST_DIR/www"
docs="$www/updates/Pakronix"
mkdir -p "$docs"
SERVER_PID=""
start_server() {
    (cd "$www" && exec timeout 280 python3 -m http.server "$port" --bind 127.0.0.1) >"$TEST_DIR/server.log" 2>&1 &
    SERVER_PID=$!
    for _ in $(seq 50); do
        curl -s -o /dev/null "http://127.0.0.1:$port/" && return 0
        sleep 0.1
    done
    fail "the test server did not start on port $port"
}
stop_server() {
    [ -n "$SERVER_PID" ] || return 0
    kill "$SERVER_PID" 2>/dev/null
    wait "$SERVER_PID" 2>/dev/null
    SERVER_PID=""
}

WIZARD="Pakrona Nuvator Wizard"
FAILED=$'Pakrona Nuvator\nУстановка обновлений Pakrona завершена с ошибками\n\nПрограмма загрузки вернула код выхода 0x0000086'
NOT_AUTHENTIC=$'Pakrona Nuvator\nЗагруженная программа обновления не прошла проверку подлинности: у нее нет действительной цифровой подписи ожидаемого издателя. Программа не запущена и удалена.\n\nПовторите попытку позднее или обратитесь к разработчику.'

# run_updater FOLDER WHAT EXPECTED_BOX: runs FOLDER's Pakfresh.exe, presses Next and expects the box,
# then the program's end on OK.
run_updater() {
    start_app "$1" "$1/Pakfresh.exe"
    expect_rc 0 uid wait "$WIZARD" --timeout 30
    expect_rc 0 uid click "$WIZARD" cmdNext
    local box
    box=$(uid msgbox --timeout 60) || fail "$2: no message box"
    expect_eq "$3" "$box" "$2: message box"
    expect_rc 0 uid answer ok
    wait_app 15 || fail "$2: Pakfresh ended with an error"
}
