// unpak/Removal.h: the removal engine: registry, program files, shared system files and references, in
// this order on screen, writing the removal log and counting errors.
#pragma once

#include "platform/Platform.h"
#include "unpak/RemovalLog.h"
#include "unpak/UnpakTexts.h"

#include <string>
#include <string_view>

namespace unpak {

enum class RowMark { Hidden, Arrow, Check };

/// What the engine shows while it works; the main window implements it.
class RemovalView {
  public:
    virtual ~RemovalView() = default;
    /// Hides the welcome text and shows the two frames and the step rows.
    virtual void ShowProgressPage() = 0;
    virtual void ShowProcess(std::string_view text) = 0;
    virtual void ShowFile(std::string_view name) = 0;
    virtual void MarkRow(int row, RowMark arrow, RowMark check) = 0;
    /// The overall bar: fifths × (box width \ 5) − minus twips.
    virtual void SetOverallBar(int fifths, int minus) = 0;
    /// The file bar grows to box width × processed / total until it is within 70 twips of the box width.
    virtual void AdvanceFileBar(int processed, int total) = 0;
    /// Lets the window process input (the Cancel button); it may end the program.
    virtual void DoEvents() = 0;
    /// The shared-system-files question; returns the answer (7 is No).
    virtual int AskSharedFiles(std::string_view text) = 0;
};

struct RemovalSettings {
    std::string programName;
    std::string maintenanceFolder; // C:\pk_data\<name>
    std::string firstFolder;       // first line of p.dat as read
    std::string installFolder;     // the same, a drive root without its backslash
    std::string windowsFolder;
};

enum class RemovalOutcome {
    Completed,
    ListMissing, // a file list could not be read: the error box follows and the program ends
};

class Removal {
  public:
    Removal(platform::Platform& platform, const UnpakTexts& texts, RemovalLog& log, RemovalView& view,
            RemovalSettings settings, int& errorCount);

    RemovalOutcome Run();

    static constexpr std::string_view kUninstallKey =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    static constexpr std::string_view kShellFoldersKey =
        "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

    /// A registration that never ends must not hang the uninstaller.
    static constexpr int kUnregisterSeconds = 30;
    static constexpr int kPollMilliseconds = 50;

  private:
    /// `totalLines` counts the working folder's files.lst, empty lines too; it sizes the file bar.
    RemovalOutcome RemoveProgramFiles(int totalLines);
    /// Deletes one program file; a failure is logged and counted.
    void DeleteProgramFile(const std::string& path, std::string_view line);
    void RemoveMaintenanceRecords();
    void RemoveSharedFiles();
    void UnregisterAndDelete(const std::string& path);
    /// Polls the process, letting the window process input, for at most kUnregisterSeconds; false when it
    /// has not ended by then.
    bool WaitProcessingInput(platform::RunningProcess& process);
    void RemoveShortcuts();
    void DeleteMaintenanceFiles(std::initializer_list<std::string_view> names);
    /// The last files of C:\pk_data\<name>, the folder, and C:\pk_data when nothing else is left in it.
    void RemoveMaintenanceFolder();

    platform::Platform& platform_;
    const UnpakTexts& texts_;
    RemovalLog& log_;
    RemovalView& view_;
    RemovalSettings settings_;
    int& errorCount_;
};

} // namespace unpak
