#!/bin/bash
# demo.sh NATIVE_BUILD WINDOWS_BUILD: the main job's end-to-end run. It starts a fresh Wine prefix on a
# virtual display, runs the Windows programs of the tool folder through the scenarios and prints
# each step; the environment is removed afterwards.
set -u
native=${1:?native build folder}
windows=${2:?Windows build folder}
here=$(cd "$(dirname "$0")" && pwd)

export PAKRONA_WINE_STATE="$native/demo-state"
export PAKRONA_WIN_BUILD_DIR="$windows"
export PAKRONA_SOURCE_DIR="$(cd "$here/../.." && pwd)"
export PAKRONA_SHOTS="$native/demo-shots"

echo "== tool folder: $windows/Pakrona 4.0"
for program in "$windows/Pakrona 4.0"/*.exe; do
    printf '   %-12s %8d bytes  %s\n' "$(basename "$program")" "$(stat -c %s "$program")" \
        "$(file -b "$program" | cut -d, -f1)"
done

echo "== starting a fresh Wine prefix and a virtual X server"
bash "$here/wine-env.sh" start || exit 1
trap 'bash "$here/wine-env.sh" stop; echo "== Wine environment removed"' EXIT

status=0
scenarios=("$here/setup_start.sh" "$here/round_trip.sh" "$PAKRONA_SOURCE_DIR/updater/tests/pakfresh_update.sh"
    "$PAKRONA_SOURCE_DIR/installer/pakrona_install_wine.sh" "$PAKRONA_SOURCE_DIR/workspace/tests/pakstudio_wine.sh"
    "$PAKRONA_SOURCE_DIR/workspace/tests/wizard_wine.sh" "$here/scale_144.sh")
for path in "${scenarios[@]}"; do
    scenario=$(basename "$path" .sh)
    args=()
    [ "$scenario" = pakrona_install_wine ] && args=("$native/installer/package")
    echo "== scenario $scenario"
    if "$here/winerun" bash "$path" "${args[@]}"; then
        echo "== scenario $scenario: passed"
    else
        echo "== scenario $scenario: FAILED"
        status=1
    fi
done
echo "== screenshots of the wizard pages and of Pakstudio, at 96 and at 144 DPI (144-*): $PAKRONA_SHOTS"
exit $status
