// tools/uidriver/Toolbars.h: the buttons of another process's toolbar ("ToolbarWindow32"), known by their
// tooltips: our toolbars keep each button's tooltip as its text, which a button with a picture does not show.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace uidriver {

struct ToolbarButton {
    int command = 0;
    bool isSeparator = false;
    bool isEnabled = false;
    bool hasPicture = false;
    std::wstring tooltip;
};

/// Every button in order; false when the toolbar did not answer.
bool ReadToolbarButtons(HWND toolbar, std::vector<ToolbarButton>& buttons);

/// Presses the button as a click does: its command goes to the toolbar's parent (posted, as it may open
/// a modal window).
void PressToolbarButton(HWND toolbar, const ToolbarButton& button);

} // namespace uidriver
