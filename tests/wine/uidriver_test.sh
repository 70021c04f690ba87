#!/bin/bash
# uidriver_test.sh: drives the fixture tagged_app through every uidriver command under Wine and checks
# what comes back, Cyrillic texts included, and the exit statuses for missing windows and bad usage.
. "$(dirname "$0")/lib.sh"

T="Проверка uidriver"
TAB=$'\t'

start_app "$TEST_DIR" "$PAKRONA_WIN_BUILD_DIR/tests/wine/fixtures/tagged_app.exe"
expect_rc 0 uid wait "$T" --timeout 30

# windows: our window among the top-level windows of all processes.
uid windows >"$TEST_DIR/windows.txt" || fail "uidriver windows failed"
grep -qFx "$T${TAB}PakronaTaggedApp${TAB}1" "$TEST_DIR/windows.txt" || fail "window missing from: $(cat "$TEST_DIR/windows.txt")"

# controls: every tagged control with kind, text, enabled, visible, checked; the untagged label is left out.
expected=$(
    cat <<EOF
fraSize	Frame	Размер	1	1	-
optSmall	OptionButton	Маленький	1	1	1
optLarge	OptionButton	Большой	1	1	0
cmdHello	Button	Поздороваться	1	1	-
chkAgree	CheckBox	Согласен	1	1	0
cmdDisabled	Button	Недоступна	0	1	-
lblLast	Label	готово	1	1	-
lblHidden	Label	Скрыта	1	0	-
txtName	TextBox	Иван	1	1	-
txtNotes	TextBox	строка 1\r\nстрока 2	1	1	-
lstFruits	ListBox		1	1	-
lstMany	ListBox		1	1	-
cboColor	ComboBox	Красный	1	1	-
cboCity	ComboBox		1	1	-
lvwParts	ListBox		1	1	-
lvwFiles	ListView		1	1	-
tvwTree	TreeView		1	1	-
prgDone	ProgressBar	40	1	1	-
imgMark	Picture		1	1	-
cmdQuit	Button	Выход	1	1	-
EOF
)
expect_eq "$expected" "$(uid controls "$T")" "controls"

# get: captions, contents (CR LF printed as LF), progress position.
expect_eq "Иван" "$(uid get "$T" txtName)" "txtName"
expect_eq $'строка 1\nстрока 2' "$(uid get "$T" txtNotes)" "txtNotes"
expect_eq "Поздороваться" "$(uid get "$T" cmdHello)" "cmdHello"
expect_eq "40" "$(uid get "$T" prgDone)" "prgDone"
expect_eq "" "$(uid get "$T" lstFruits)" "lstFruits without a selection"

# set: the new text arrives with exactly one change notification.
expect_rc 0 uid set "$T" txtName "Анна-Мария «Ё» 1"
expect_text "$T" lblLast "txtName: Анна-Мария «Ё» 1 (1)"
expect_eq "Анна-Мария «Ё» 1" "$(uid get "$T" txtName)" "txtName after set"
expect_rc 0 uid set "$T" txtName ""
expect_text "$T" lblLast "txtName:  (2)"
expect_rc 0 uid set "$T" txtNotes $'один\r\nдва'
expect_text "$T" lblLast "txtNotes: (1)"
expect_eq $'один\nдва' "$(uid get "$T" txtNotes)" "txtNotes after set"
expect_rc 0 uid set "$T" cboCity "Тверь"
expect_text "$T" lblLast "cboCity: Тверь"
expect_eq "Тверь" "$(uid get "$T" cboCity)" "cboCity after set"

# click: check box, option buttons, a label.
expect_rc 0 uid click "$T" chkAgree
expect_text "$T" lblLast "chkAgree: 1"
expect_rc 0 uid click "$T" optLarge
expect_text "$T" lblLast "optLarge"
expect_eq "optSmall${TAB}OptionButton${TAB}Маленький${TAB}1${TAB}1${TAB}0
optLarge${TAB}OptionButton${TAB}Большой${TAB}1${TAB}1${TAB}1
chkAgree${TAB}CheckBox${TAB}Согласен${TAB}1${TAB}1${TAB}1" \
    "$(uid controls "$T" | grep -E '^(opt|chk)')" "option buttons and check box after clicks"
expect_rc 0 uid click "$T" lblLast
expect_text "$T" lblLast "lblLast: click"

# items and select in list boxes and combo boxes.
expect_eq $'  Яблоко\n  Груша\n  Слива' "$(uid items "$T" lstFruits)" "lstFruits items"
expect_rc 0 uid select "$T" lstFruits 1
expect_text "$T" lblLast "lstFruits: Груша"
expect_eq $'  Яблоко\n* Груша\n  Слива' "$(uid items "$T" lstFruits)" "lstFruits items after select"
expect_eq "Груша" "$(uid get "$T" lstFruits)" "lstFruits selection"
expect_rc 0 uid select "$T" lstFruits -1
expect_text "$T" lblLast "lstFruits: -"
expect_rc 0 uid select "$T" lstMany 0
expect_rc 0 uid select "$T" lstMany 2
expect_text "$T" lblLast "lstMany: 2"
expect_eq $'* один\n  два\n* три' "$(uid items "$T" lstMany)" "lstMany items"
expect_eq $'* Красный\n  Зелёный\n  Синий' "$(uid items "$T" cboColor)" "cboColor items"
expect_rc 0 uid select "$T" cboColor 2
expect_text "$T" lblLast "cboColor: 2"
expect_eq "Синий" "$(uid get "$T" cboColor)" "cboColor selection"

# check and items in a checked list (a list view with check boxes).
expect_eq $'[x] Основные файлы\n[ ] Документация\n[ ] Примеры' "$(uid items "$T" lvwParts)" "lvwParts items"
expect_rc 0 uid check "$T" lvwParts 1 1
expect_text "$T" lblLast "lvwParts: 1=1"
expect_rc 0 uid check "$T" lvwParts 0 0
expect_text "$T" lblLast "lvwParts: 0=0"
expect_eq $'[ ] Основные файлы\n[x] Документация\n[ ] Примеры' "$(uid items "$T" lvwParts)" "lvwParts after check"

# A report-view list view: columns separated by tabs.
expect_eq "  a.txt${TAB}12
  б.txt${TAB}345" "$(uid items "$T" lvwFiles)" "lvwFiles items"
expect_rc 0 uid select "$T" lvwFiles 1
expect_text "$T" lblLast "lvwFiles: 1"
expect_eq "б.txt" "$(uid get "$T" lvwFiles)" "lvwFiles selection"

# pictures: a picture box with a bitmap and a label without; the pictures of a list view's entries, and
# of one without an image list.
expect_eq 1 "$(uid pictures "$T" imgMark)" "imgMark picture"
expect_eq 0 "$(uid pictures "$T" lblLast)" "lblLast picture"
expect_eq $'0\n-' "$(uid pictures "$T" lvwFiles)" "lvwFiles pictures"
expect_eq $'-\n-\n-' "$(uid pictures "$T" lvwParts)" "lvwParts pictures"
expect_rc 1 uid pictures "$T" txtName

# A tree view: depth first, two spaces a level.
expect_rc 0 uid select "$T" tvwTree 3
expect_text "$T" lblLast "tvwTree: changed"
expect_eq "  Корень
    Ветка 1
    Ветка 2
*     Лист
  Второй корень" "$(uid items "$T" tvwTree)" "tvwTree items"
expect_eq "Лист" "$(uid get "$T" tvwTree)" "tvwTree selection"

# Message boxes: read, refuse a button the box lacks, answer.
expect_rc 1 uid msgbox --timeout 0.3
expect_rc 0 uid click "$T" cmdHello
expect_eq $'Сообщение\nПривет, мир!\nВторая строка' "$(uid msgbox)" "message box"
expect_rc 1 uid answer yes
expect_rc 0 uid answer cancel
expect_text "$T" lblLast "cmdHello: 2"
expect_rc 0 uid click "$T" cmdHello
expect_rc 0 uid answer ok
expect_text "$T" lblLast "cmdHello: 1"
expect_rc 1 uid msgbox --timeout 0.3

# Not found, or not possible: exit status 1.
expect_rc 1 uid wait "Нет такого окна" --timeout 0.3
expect_rc 1 uid get "Нет такого окна" txtName --timeout 0.3
expect_rc 1 uid get "$T" txtNope --timeout 0.3
expect_rc 1 uid get "$T" frmTagged --timeout 0.3
expect_rc 1 uid click "$T" cmdDisabled --timeout 0.3
expect_rc 1 uid click "$T" lblHidden --timeout 0.3
expect_rc 1 uid select "$T" lstFruits 3
expect_rc 1 uid check "$T" lvwFiles 0 1
expect_rc 1 uid check "$T" lvwParts 5 1
expect_rc 1 uid set "$T" lblLast "x"
expect_rc 1 uid click "$T" txtName
expect_rc 1 uid items "$T" txtName

# Bad usage: exit status 2 and the usage text.
expect_rc 2 uid 2>"$TEST_DIR/usage.txt"
grep -q "usage: uidriver" "$TEST_DIR/usage.txt" || fail "no usage text"
expect_rc 2 uid frobnicate
expect_rc 2 uid get "$T"
expect_rc 2 uid set "$T" txtName
expect_rc 2 uid select "$T" lstFruits first
expect_rc 2 uid select "$T" lstFruits -2
expect_rc 2 uid check "$T" lvwParts 0 2
expect_rc 2 uid answer maybe
expect_rc 2 uid wait "$T" --timeout
expect_rc 2 uid wait "$T" --timeout soon
expect_rc 2 uid key "$T" Ctrl+
expect_rc 2 uid key "$T" Ctrl+Nope
expect_rc 2 uid key "$T" F13
expect_rc 0 uid --help >/dev/null

# gone: the window stays until the program closes it, and the program then ends normally.
expect_rc 1 uid gone "$T" --timeout 0.3
expect_rc 0 uid click "$T" cmdQuit
expect_rc 0 uid gone "$T"
wait_app 10 || fail "tagged_app ended with status $?"
echo "uidriver: all checks passed"
