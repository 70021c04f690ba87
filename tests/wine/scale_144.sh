#!/bin/bash
# scale_144.sh: the windows at 150 % (144 DPI, the prefix's LogPixels). Pakstudio's start page, maximised,
# is drawn once: a forced repaint of every window changes no pixel on the screen; a link pressed and
# released beside it does nothing, clicked it opens its window; the start page's pictures and those
# of the about window and the wizard show bitmaps. Setup's pages of a small English package come up with
# their picture. With PAKRONA_SHOTS set to a folder, the start page, the about and technical windows, the
# browser, each wizard page and Setup's pages are saved there (names beginning with "144-").
. "$PAKRONA_SOURCE_DIR/tests/wine/lib.sh"

DESKTOP_KEY='HKCU\Control Panel\Desktop'
wine_out reg add "$DESKTOP_KEY" /reg:64 /v LogPixels /t REG_DWORD /d 144 /f >/dev/null ||
    fail "cannot set LogPixels"
trap 'wine_out reg delete "$DESKTOP_KEY" /reg:64 /v LogPixels /f >/dev/null 2>&1' EXIT

shot144() {
    shot "144-$1"
}

BUILT="$PAKRONA_WIN_BUILD_DIR/Pakrona 4.0"
TOOLS=$(unix_path 'C:\Program Files\Pakrona 4.0')
FRAME="Pakrona 4.0"
ABOUT="О программе"
TECH="Техническая информация [Pakrona]"
BROWSER='Дистрибутивы (C:\)'
WIZARD="Мастер создания инсталляций - Pakrona"
rm -rf "$TOOLS"
mkdir -p "$(dirname "$TOOLS")"
cp -r "$BUILT" "$TOOLS"
wine_out reg delete 'HKCU\Software\Pakrona\Pakronix' /reg:64 /f >/dev/null 2>&1

# screen_settled: the screen once painting has ended.
screen_settled() {
    sleep 1
    import -display "$DISPLAY" -window root "$TEST_DIR/$1.png" 2>/dev/null || fail "no screenshot $1"
}

echo "== Pakstudio at 144 DPI"
start_app "$TOOLS" "$TOOLS/Pakstudio.exe"
expect_rc 0 uid wait "$FRAME" --timeout 30
expect_pictures "$FRAME" imgBig imgTitle "imgLink(0)"
shot144 start-page
expect_rc 0 uid maximize "$FRAME"
screen_settled maximised
expect_rc 0 uid repaint "$FRAME"
screen_settled repainted
differing=$(compare -metric AE "$TEST_DIR/maximised.png" "$TEST_DIR/repainted.png" null: 2>&1)
expect_eq 0 "$differing" "pixels a repaint changed on the maximised start page"
echo "   maximised start page drawn once: a full repaint changes no pixel"
shot144 start-page-maximised

# A link acts on the release over it: pressed, left and released beside, it does nothing.
expect_rc 0 uid slip "$FRAME" "lblLink(4)"
expect_rc 1 uid wait "$ABOUT" --timeout 1
expect_rc 0 uid click "$FRAME" "lblLink(4)"
expect_rc 0 uid wait "$ABOUT"
expect_pictures "$ABOUT" picBack imgNorvik
shot144 about
expect_rc 0 uid click "$ABOUT" cmdTech
expect_rc 0 uid wait "$TECH"
shot144 tech
expect_rc 0 uid click "$TECH" cmdClose
expect_rc 0 uid gone "$TECH"
expect_rc 0 uid click "$ABOUT" lblVersion
expect_rc 0 uid gone "$ABOUT"

expect_rc 0 uid click "$FRAME" "lblLink(3)"
expect_rc 0 uid wait "$BROWSER"
shot144 browser
expect_rc 0 uid click "$BROWSER" lblCloseTheWindow
expect_rc 0 uid gone "$BROWSER"

expect_rc 0 uid click "$FRAME" "lblLink(1)"
expect_rc 0 uid wait "$WIZARD"
expect_pictures "$WIZARD" imgWizard
for page in 0 1 2 3 4 5; do
    shot144 "wizard-$page"
    [ "$page" -lt 5 ] && expect_rc 0 uid click "$WIZARD" cmdNext
done
expect_rc 0 uid click "$WIZARD" cmdCancel
expect_rc 0 uid gone "$WIZARD"
echo "   about, technical, browser and wizard windows shown with their pictures"
expect_rc 0 uid press "$FRAME" tbStandard "Выход из Pakrona"
wait_app 20

echo "== Setup.exe's pages at 144 DPI"
SRC=$(unix_path 'C:\scale-src')
PACKAGE=$(unix_path 'C:\scale-out')
rm -rf "$SRC" "$PACKAGE"
mkdir -p "$SRC"
printf 'Pakrona scale demo\r\n' >"$SRC/readme.txt"
printf '%s\r\n' "Pakrona 4 Script File" "" "Set Option MainWindowTitle=" "Scale Demo" "Set Option AllFiles=" \
    readme.txt 'C:\scale-src\readme.txt' \
    "[Group]" "" Name "" "Docs" "" Path "" '\docs' "" Desc "" "Documents" "" ModifyFlag "" 0 "" \
    EndScript >"$SRC/demo.scp"
wine_out "$BUILT/pakbuild.exe" --lang en --output 'C:\scale-out' 'C:\scale-src\demo.scp' >"$TEST_DIR/build.txt" ||
    fail "pakbuild.exe failed: $(cat "$TEST_DIR/build.txt")"
start_app "$PACKAGE" "$PACKAGE/Setup.exe"
expect_rc 0 uid wait "Welcome" --timeout 60
expect_pictures "Welcome" imgSetup
shot144 setup-1-welcome
expect_rc 0 uid click "Welcome" cmdCopyFiles
expect_rc 0 uid wait "Select Destination Directory"
shot144 setup-2-destination
expect_rc 0 uid click "Select Destination Directory" cmdCopyFiles
expect_rc 0 uid wait "Select Setup Type"
shot144 setup-3-setup-type
expect_rc 0 uid click "Select Setup Type" optCustom
expect_rc 0 uid click "Select Setup Type" cmdCopyFiles
expect_rc 0 uid wait "Select components"
shot144 setup-3-components
expect_rc 0 uid click "Select components" cmdSetIt
expect_rc 0 uid wait "Ready to Install"
shot144 setup-4-ready
expect_rc 0 uid click "Ready to Install" cmdCancel
uid msgbox >/dev/null || fail "no exit question"
expect_rc 0 uid answer yes
wait_app 20
echo "   Setup's pages shown with their picture; cancelled on the ready page"
