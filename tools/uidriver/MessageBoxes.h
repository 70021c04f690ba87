// tools/uidriver/MessageBoxes.h: finding, reading and answering message boxes: dialogs of class "#32770"
// with their text in the static control 0xFFFF and the standard button ids.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace uidriver {

/// The topmost visible message box of any process, or nullptr.
HWND FindMessageBox();

std::string MessageBoxTitle(HWND box);
std::string MessageBoxText(HWND box);

/// The button id for "ok", "cancel", "yes", "no", "retry", "abort" or "ignore"; 0 for another word.
int AnswerButtonId(std::wstring_view answer);

/// True when the box shows an enabled button with this id.
bool HasButton(HWND box, int buttonId);

/// Presses the button; the box closes in its own time.
void PressButton(HWND box, int buttonId);

} // namespace uidriver
