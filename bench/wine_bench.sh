# bench/wine_bench.sh: the start of a benchmark under Wine: the programs of build/windows (./pakrona
# build, or PAKRONA_WIN_BUILD_DIR) and a Wine prefix and Xvfb of the benchmark's own, removed when it
# ends; the helpers of tests/wine/lib.sh. Source it with `root` set to the repository.
# shellcheck shell=bash
export PAKRONA_WIN_BUILD_DIR="${PAKRONA_WIN_BUILD_DIR:-$root/build/windows}"
PAKRONA_WINE_STATE="$(mktemp -d /tmp/wine-bench.XXXXXX)"
export PAKRONA_WINE_STATE
export PAKRONA_SOURCE_DIR="$root"
[ -f "$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0/pakbuild.exe" ] || {
    echo "build the Windows programs first (./pakrona build)" >&2
    exit 1
}
bash "$root/tests/wine/wine-env.sh" start >/dev/null || exit 1
# shellcheck source=/dev/null
. "$PAKRONA_WINE_STATE/env"
# shellcheck source=/dev/null
. "$root/tests/wine/lib.sh"
# lib.sh ends the started programs on exit; the environment must go too, after them.
trap 'stop_apps; bash "$root/tests/wine/wine-env.sh" stop >/dev/null 2>&1' EXIT
