// tools/uidriver/Toolbars.cpp: reading and pressing the buttons of another process's toolbar.
#include "tools/uidriver/Toolbars.h"

#include <commctrl.h>

#include "tools/uidriver/RemoteBuffer.h"
#include "tools/uidriver/WindowFinder.h"

namespace uidriver {
namespace {

// Longer texts come back cut to this many characters.
constexpr size_t kMaxTextChars = 1024;
// The remote buffer holds one TBBUTTON at offset 0 and the button text right after it.
constexpr size_t kTextOffset = sizeof(TBBUTTON);

} // namespace

bool ReadToolbarButtons(HWND toolbar, std::vector<ToolbarButton>& buttons) {
    // One buffer is reused for every button, with room for kMaxTextChars characters and a
    // terminator.
    RemoteBuffer buffer(toolbar, kTextOffset + (kMaxTextChars + 1) * sizeof(wchar_t));
    LRESULT count = 0;
    if (!buffer.IsValid() || !SendTo(toolbar, TB_BUTTONCOUNT, 0, 0, &count)) {
        return false;
    }
    // A button that cannot be read makes the function return false; buttons already read stay
    // appended to the caller's vector, which is never cleared.
    for (LRESULT i = 0; i < count; ++i) {
        TBBUTTON info{};
        LRESULT done = 0;
        if (!SendTo(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), buffer.At(0), &done) || done == 0 ||
            !buffer.Read(0, &info, sizeof(info))) {
            return false;
        }
        ToolbarButton button;
        button.command = info.idCommand;
        button.isSeparator = (info.fsStyle & BTNS_SEP) != 0;
        button.isEnabled = (info.fsState & TBSTATE_ENABLED) != 0;
        // A negative iBitmap, such as I_IMAGENONE, means the button has no image.
        button.hasPicture = !button.isSeparator && info.iBitmap >= 0;
        LRESULT length = 0;
        // The first TB_GETBUTTONTEXTW, sent with a null buffer, returns the length in characters
        // without the terminator. An empty text, or one longer than kMaxTextChars, is not fetched
        // and leaves the tooltip empty.
        if (!button.isSeparator &&
            SendTo(toolbar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(info.idCommand), 0, &length) &&
            length > 0 && static_cast<size_t>(length) <= kMaxTextChars &&
            SendTo(toolbar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(info.idCommand), buffer.At(kTextOffset))) {
            button.tooltip.assign(static_cast<size_t>(length), L'\0');
            // Copies exactly `length` characters and leaves out the terminator.
            buffer.Read(kTextOffset, button.tooltip.data(), button.tooltip.size() * sizeof(wchar_t));
        }
        buttons.push_back(std::move(button));
    }
    return true;
}

void PressToolbarButton(HWND toolbar, const ToolbarButton& button) {
    // The command is posted to the parent with the toolbar as lParam, the form a control's own
    // notification takes, and nothing waits for it to be handled.
    PostMessageW(GetParent(toolbar), WM_COMMAND, MAKEWPARAM(button.command, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolbar));
}

} // namespace uidriver
