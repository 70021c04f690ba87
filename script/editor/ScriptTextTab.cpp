// script/editor/ScriptTextTab.cpp: the tab " Скрипт".
#include "script/editor/ScriptTextTab.h"

#include "platform/AppSettings.h"
#include "script/editor/FrmMain.h"
#include "script/editor/ScriptFileMessages.h"
#include "script/editor/TempScript.h"
#include "script/editor/TextSearch.h"
#include "ui/Host.h"

namespace script {

namespace {

// The section of the settings that holds all four font values below.
constexpr std::string_view kFontSection = "000003";

} // namespace

ScriptTextTab::ScriptTextTab(FrmMain& window, platform::Platform& platform)
    : window_(window), platform_(platform) {}

void ScriptTextTab::Connect() {
    ApplyFont();
    window_.cmdSearch.toolTip = "Найти";
    window_.cmdFindNext.toolTip = "Найти далее";
    window_.cmdReplace.toolTip = "Найти и заменить";
    window_.cmdEditText.toolTip = "Открыть в \"Блокноте\"";
    // The find and replace dialogs belong to the frame. If the frame has not set a callback, the
    // button does nothing.
    window_.cmdSearch.onClick = [this] {
        if (onShowFind)
            onShowFind();
    };
    window_.cmdReplace.onClick = [this] {
        if (onShowReplace)
            onShowReplace();
    };
    window_.cmdFindNext.onClick = [this] { FindNext(); };
    window_.cmdEditText.onClick = [this] { EditInNotepad(); };
    window_.cmdUpdate.onClick = [this] { Update(); };
}

void ScriptTextTab::ApplyFont() {
    // Each value falls back to its default when the setting is missing: Courier at size 10,
    // neither bold nor italic.
    platform::AppSettings settings(platform_.registry, "Pakronix");
    ui::Font font;
    font.name = settings.GetText(kFontSection, "000002", "Courier");
    font.size = settings.GetNumber(kFontSection, "000003", 10);
    font.bold = settings.GetFlag(kFontSection, "000004", false);
    font.italic = settings.GetFlag(kFontSection, "000005", false);
    window_.txtScript.SetFont(font);
}

bool ScriptTextTab::WriteTempScript() {
    const common::Status written = window_.WriteTempScript();
    // The failure is reported here, so callers only need to test the result.
    if (!written.ok())
        window_.GetHost().MessageBox(SaveFailureText(written), ui::mb::kCritical, kSaveFailureTitle);
    return written.ok();
}

// A temporary file that cannot be written is never read: it may hold another window's script.
void ScriptTextTab::Update() {
    if (!WriteTempScript())
        return;
    // The file is read back into the model. If that fails, the warning shows the operating
    // system's error number and the model is not marked for regeneration.
    if (const common::Status read = window_.ReadTempScript(); !read.ok()) {
        window_.GetHost().MessageBox(OpenFailureText(ErrorNumber(read)), ui::mb::kExclamation, {});
        return;
    }
    // Called only after a successful write and read.
    window_.ArmRegeneration();
}

void ScriptTextTab::EditInNotepad() {
    if (!WriteTempScript())
        return;
    // The path is quoted so that a folder with spaces stays one argument. The result of Start is
    // discarded, so a failed start shows no message.
    const std::string notepad = platform::SystemToolPaths(platform_.env).notepad;
    (void)platform_.processes.Start(notepad, "\"" + TempScriptPath(platform_.env) + "\"", "",
                                    platform::WindowMode::Normal);
}

void ScriptTextTab::FindNext() {
    if (seWord.empty()) { // nothing searched yet: there is nothing to go on with
        if (onShowFind)
            onShowFind();
        return;
    }
    // If matchCase is not set, the search does not match case.
    const bool exact = matchCase && matchCase();
    // The search starts one position after the last hit. A hit at 15 makes the next search start
    // at 16, and a position of 0 starts it at 1, the beginning of the text.
    sPosition = search::FindAndSelect(window_.txtScript, seWord, sPosition + 1, exact, platform_.env);
    // A result of 0 means no further hit. After the message, the next FindNext starts again from
    // the beginning.
    if (sPosition == 0)
        window_.GetHost().MessageBox("Текст не найден", ui::mb::kExclamation, "Поиск");
}

} // namespace script
