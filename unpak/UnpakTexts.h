// unpak/UnpakTexts.h: every text the uninstaller shows or logs, in Russian and in English.
#pragma once

#include "common/package/CodePage.h"

#include <array>
#include <string>
#include <string_view>

namespace unpak {

using common::package::Language;

struct UnpakTexts {
    Language language;
    std::string_view welcomeTitle;
    std::string_view progressFrame;
    std::string_view filesFrame;
    std::array<std::string_view, 4> rows;
    std::string_view removalTitle;
    std::string_view confirmTitle;
    std::string_view registryProcess;
    std::string_view filesProcess;
    std::string_view sharedFilesLog;
    std::string_view uninstallFilesLog;
    std::string_view sharedFilesTitle;
    std::string_view sharedFilesQuestion; // the list text follows
    std::string_view listErrorTitle;
    std::string_view listErrorText;
    std::string_view listErrorLog;
    std::string_view accessErrorLog;
    std::string_view cancelTitle;
    std::string_view cancelQuestion;
    std::string_view reportTitle;
    std::string_view savedTitle;
    std::string_view finishTitle;
    std::string_view finishButton;
    std::string_view yesButton, noButton, closeButton, saveButton;

    std::string WindowCaption(std::string_view programName) const;
    std::string WelcomeText(std::string_view programName) const;
    std::string ConfirmQuestion(std::string_view programName) const;
    std::string DeletingFileLog(std::string_view name) const;
    std::string FileNotFoundLog(std::string_view name) const;
    std::string NoPermissionLog(std::string_view name) const;
    std::string UnknownErrorLog(long number) const;
    /// A file line or group folder that would lead outside the folder it belongs to.
    std::string OutsideLog(std::string_view name) const;
    /// regsvr32 /u did not end within its time limit and was ended.
    std::string UnregisterTimeoutLog(std::string_view path, int seconds) const;
    std::string SharedFilesText(std::string_view listText) const;
    /// Added to the report when the removal log could not be created or written.
    std::string LogLostNote(std::string_view logPath) const;
    std::string ErrorReport(int errorCount, std::string_view installFolder, std::string_view logPath) const;
    std::string CancelReport(int errorCount) const;
    std::string SavedText(std::string_view fileName) const;
    std::string FinishText(std::string_view programName) const;
};

const UnpakTexts& TextsFor(Language language);

/// The Russian ending of "ошиб…" after a count: "ку" for 1, "ки" for 2 to 4, "ок" for 0 and 5 and more.
std::string_view RussianErrorEnding(int count);

} // namespace unpak
