// tools/uidriver/ControlAccess.h: reading and driving one control of another process, chosen by its
// window class: "Button", "Static", "Edit", "ListBox", "ComboBox", "SysListView32", "SysTreeView32",
// "msctls_progress32", "ToolbarWindow32".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace uidriver {

/// The result of an action on a control; `message` says why it failed.
struct Outcome {
    bool ok = true;
    std::string message;

    static Outcome Ok() { return {}; }
    static Outcome Fail(std::string message) { return {false, std::move(message)}; }
};

/// A control a user could work with: enabled and shown.
bool IsUsable(HWND control);

/// The text a user reads in the control: a caption, a text box's contents, the selected item of a list,
/// the position of a progress bar.
std::string ControlValue(HWND control);

/// "0"/"1" (and "2" for a greyed three-state box) for check boxes and option buttons, "-" for the rest.
std::string CheckedMark(HWND control);

/// One line per item: "[x] text"/"[ ] text" in lists with check boxes, "* text"/"  text" (selected or
/// not) in the others; report-view columns are separated by tabs, tree items indented by two spaces a level;
/// a toolbar's buttons as "tooltip TAB enabled(0/1) TAB picture(0/1)", separators as "-".
Outcome ListItems(HWND control, std::vector<std::string>& lines);

/// The pictures shown: "1"/"0" for a picture box ("Static") with or without a bitmap; for a list view,
/// one line per item with the index of its picture in the small image list, or "-".
Outcome ListPictures(HWND control, std::vector<std::string>& lines);

/// The selected text of a text box (of at most 65,535 characters).
Outcome SelectedText(HWND control, std::string& text);

Outcome Click(HWND control);
Outcome Slip(HWND control);
Outcome SetText(HWND control, std::wstring_view text);
/// Index -1 clears the selection.
Outcome Select(HWND control, int index);
Outcome CheckItem(HWND control, int index, bool isChecked);
/// Presses the enabled toolbar button with that tooltip.
Outcome Press(HWND control, std::wstring_view tooltip);

} // namespace uidriver
