#!/bin/bash
# wine-env.sh start|stop|keep-desktop: the shared Wine test environment (prefix, Xvfb display, persistent
# wineserver, a program keeping the desktop in use) kept under $PAKRONA_WINE_STATE; `start` writes
# $PAKRONA_WINE_STATE/env, which tests/wine/winerun sources.
set -u

state="${PAKRONA_WINE_STATE:?PAKRONA_WINE_STATE must name the state folder}"

die() {
    echo "wine-env: $*" >&2
    exit 1
}

# Ends what a previous start left behind: its wineserver (through the prefix) and its Xvfb (by pid).
stop_env() {
    if [ -f "$state/env" ]; then
        (
            # shellcheck source=/dev/null
            . "$state/env"
            if [ -d "$WINEPREFIX" ]; then
                timeout 30 wineserver -k >/dev/null 2>&1
                timeout 30 wineserver -w >/dev/null 2>&1
            fi
        )
    fi
    if [ -f "$state/xvfb.pid" ]; then
        local pid
        pid=$(cat "$state/xvfb.pid")
        # Only signal the pid if it is still our Xvfb, not a recycled number.
        if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$pid" 2>/dev/null
            # An ended Xvfb may stay a zombie until its parent, long gone, is replaced by the reaper.
            for _ in $(seq 50); do
                case "$(ps -o stat= -p "$pid" 2>/dev/null)" in
                "" | Z*) break ;;
                esac
                sleep 0.1
            done
            kill -9 "$pid" 2>/dev/null
        fi
    fi
    rm -rf "$state"
}

# The variables every Wine command of the tests runs with; written to the env file as exports.
write_env() {
    cat >"$state/env" <<EOF
export WINEPREFIX='$state/prefix'
export WINEARCH=win64
export WINEDEBUG='-all,err+module'
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export HOME='$state/home'
export XDG_CONFIG_HOME='$state/home/.config'
export XDG_DATA_HOME='$state/home/.local/share'
export XDG_CACHE_HOME='$state/home/.cache'
export XDG_RUNTIME_DIR='$state/home/.run'
export LANG=C.UTF-8
export LC_ALL=C.UTF-8
export DISPLAY=':$1'
unset WAYLAND_DISPLAY
export PAKRONA_WINE_STATE='$state'
EOF
}

start_xvfb() {
    local fifo="$state/displayfd"
    mkfifo "$fifo" || die "cannot make $fifo"
    # setsid and no inherited pipes: CTest waits for every holder of its output pipe to exit.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$fifo" </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    local display=""
    read -r -t 30 display <"$fifo"
    rm -f "$fifo"
    [ -n "$display" ] || die "Xvfb did not report a display (see $state/xvfb.log)"
    echo "$display"
}

# A new prefix's profile folders are symlinks into $HOME; real folders keep shortcuts inside the prefix.
make_profile_folders_real() {
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm -f "$link"
            mkdir -p "$link"
        fi
    done
}

start_env() {
    stop_env
    mkdir -p "$state/home/.config" "$state/home/.local/share" "$state/home/.cache" "$state/home/.run" ||
        die "cannot make $state"
    chmod 700 "$state/home/.run"

    local display
    display=$(start_xvfb) || exit 1
    write_env "$display"
    # shellcheck source=/dev/null
    . "$state/env"

    # The first wine command in a new prefix would start a wineserver bound to its output: start it first
    # (it needs the prefix folder to exist).
    mkdir -p "$WINEPREFIX" || die "cannot make $WINEPREFIX"
    wineserver -p >/dev/null 2>&1 </dev/null || die "wineserver did not start"
    timeout 300 wineboot --init >"$state/wineboot.log" 2>&1 </dev/null ||
        die "wineboot failed (see $state/wineboot.log)"
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /reg:64 /v Managed /d N /f \
        >"$state/reg.log" 2>&1 </dev/null || die "cannot set the X11 driver options (see $state/reg.log)"
    make_profile_folders_real
    # A fresh server for the tests: the boot leaves services running that the next process would start
    # a second time, and ending the server writes the new registry to disk.
    timeout 60 wineserver -k >/dev/null 2>&1
    timeout 60 wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1 </dev/null || die "wineserver did not restart"
    # The first program started in a server starts the Wine services, which inherit its output: let that
    # be ours, with the output sent nowhere, so that no test's pipe is held open by them.
    timeout 60 wine cmd.exe /c exit >/dev/null 2>&1 </dev/null || die "wine does not run programs"
    keep_desktop
    echo "wine-env: prefix $WINEPREFIX, display $DISPLAY"
}

# Starts tests/wine/fixtures/desktop_keeper.exe in the running wineserver, detached like Xvfb; it ends
# with the server. A test that restarts the server starts it again.
keep_desktop() {
    local keeper="${PAKRONA_WIN_BUILD_DIR:?PAKRONA_WIN_BUILD_DIR must name the Windows build tree}"
    keeper="$keeper/tests/wine/fixtures/desktop_keeper.exe"
    [ -f "$keeper" ] || die "no $keeper"
    setsid wine "$keeper" </dev/null >/dev/null 2>&1 &
}

case "${1:-}" in
start) start_env ;;
stop) stop_env ;;
keep-desktop)
    # shellcheck source=/dev/null
    . "$state/env"
    keep_desktop
    ;;
*)
    echo "usage: wine-env.sh start|stop|keep-desktop" >&2
    exit 2
    ;;
esac
