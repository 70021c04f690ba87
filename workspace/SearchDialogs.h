// workspace/SearchDialogs.h: the frame's find and replace dialogs, one of each for the whole run, and
// how they reach the document windows: the windows' buttons show them and find next reads the find
// dialog's case option.
#pragma once

#include "platform/Environment.h"
#include "script/editor/FrmMain.h"
#include "ui/Form.h"
#include "workspace/FrmReplace.h"
#include "workspace/FrmSearch.h"

#include <functional>

namespace workspace {

class SearchDialogs {
  public:
    /// `env` is borrowed; `activeDocument` gives the frame's active document window, or none.
    SearchDialogs(ui::Host& host, platform::Environment& env,
                  std::function<script::FrmMain*()> activeDocument);

    /// Attaches a new document window's "Найти", "Найти и заменить" and find next.
    void Connect(script::FrmMain& window);

    FrmSearch frmSearch;
    FrmReplace frmReplace;
};

/// What both dialogs share: a fixed dialog without control box or task bar button, centred on its owner,
/// "&Найти" the default button, enabled only while there is a text to find, and "Отм&ена" hiding it.
void MakeSearchDialog(ui::Form& dialog, ui::TextBox& txtToFind, ui::Button& cmdFind, ui::Button& cmdCancel);

} // namespace workspace
