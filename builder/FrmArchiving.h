// builder/FrmArchiving.h: the archiving window: starts Rar.exe from the tool folder to pack the payload
// into setup.rar, waits for it by polling, and kills it on "&Отменить".
#pragma once

#include "platform/Platform.h"
#include "ui/Form.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace builder {

/// How the archiver's run ended.
enum class ArchivingResult {
    Pending,    // the window has not started the archiver yet
    Done,       // the archiver ended with exit code 0
    Failed,     // the archiver ended with another exit code
    NotStarted, // Rar.exe is missing or could not be started
    Cancelled,  // "&Отменить" killed it
};

/// The words after the program name: "-y -m5 -s -hp<password> a "<folder>\setup.rar" "<folder>\setup*.00"".
/// It holds the password: it goes to the process and nowhere else.
std::string ArchiverArguments(std::string_view packageFolder, std::string_view password);

class FrmArchiving : public ui::Form {
  public:
    /// `platform` is borrowed. Shown modally once per archiving build; each showing starts the archiver
    /// once, 1500 ms after loading.
    FrmArchiving(ui::Host& host, platform::Platform& platform, std::string packageFolder,
                 std::string toolFolder);

    ArchivingResult Result() const { return result_; }
    /// The archiver's exit code when it ended by itself.
    std::optional<int> ExitCode() const { return exitCode_; }

    void OnLoad() override;

    ui::Label lblD{this, "lblD", {120, 120, 5400, 255}, "Идет архивация данных установки."};
    ui::Label lblWait{this,
                      "lblWait",
                      {120, 480, 5400, 735},
                      "Пожалуйста, подождите окончания процесса упаковки. Для немедленного прерывания "
                      "этого процесса щелкните кнопку \"Отменить\" (не рекомендуется)."};
    ui::Button cmdTERM{this, "cmdTERM", {4200, 1320, 1320, 375}, "&Отменить"};
    ui::Button cmdSTART{this, "cmdSTART", {120, 1320, 1320, 375}};
    ui::Timer timXX{this, "timXX", 1500};

  private:
    void OnTimXXTimer();
    void StartAndWait();
    void OnCmdTERMClick();

    platform::Platform& platform_;
    std::string packageFolder_;
    std::string toolFolder_;
    std::unique_ptr<platform::RunningProcess> process_;
    ArchivingResult result_ = ArchivingResult::Pending;
    std::optional<int> exitCode_;
};

} // namespace builder
