// script/editor/ScriptTextTab.h: the commands of the document window's tab " Скрипт": the script font
// from the settings, "&Обновить скрипт" through the temporary script file, Notepad, find next, and the
// search state that the find and replace dialogs share with find next.
#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>

namespace script {

class FrmMain;

class ScriptTextTab {
  public:
    /// `window` and `platform` are borrowed and outlive the tab; the window's controls exist already.
    ScriptTextTab(FrmMain& window, platform::Platform& platform);

    /// Gives the script text its font from the settings and attaches the tab's buttons.
    void Connect();

    /// "&Обновить скрипт": the script text, hand edits included, becomes the model.
    void Update();
    /// Writes the script text to the temporary script file and opens that file in Notepad, not waiting.
    void EditInNotepad();
    /// Selects the next occurrence of seWord after sPosition, or warns and starts over at the beginning.
    void FindNext();

    /// The text the find dialog searched for last, and where it was found (from 1; 0 for not found).
    std::string seWord;
    int sPosition = 0;
    /// The same for the replace dialog, with its replacement text.
    std::string rWord;
    std::string rWord2;
    int rPosition = 0;

    /// Set by the frame: whether the find dialog's "С учетом регистра" is checked.
    std::function<bool()> matchCase;
    /// Set by the frame: show the find and the replace dialog.
    std::function<void()> onShowFind;
    std::function<void()> onShowReplace;

  private:
    void ApplyFont();
    /// Writes the temporary script file; says so and returns false when it cannot be written.
    bool WriteTempScript();

    FrmMain& window_;
    platform::Platform& platform_;
};

} // namespace script
