// builder/PackageBuild.h: the build of one document window: its script turned into a package folder,
// step by step, with the compile messages, check points, cancel and the fatal-error report.
#pragma once

#include "builder/FrmCodePage.h"
#include "builder/FrmCompile.h"
#include "common/Status.h"
#include "common/package/CodePage.h"
#include "common/package/FileList.h"
#include "common/package/Warnings.h"
#include "platform/CodeSigner.h"
#include "platform/Platform.h"
#include "script/editor/FrmMain.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace builder {

/// "Ошибка '<number in hex>' : <description>" for a failure that ends the build.
std::string FatalErrorLine(const common::Status& status);

class PackageBuild {
  public:
    /// Connects the window's build commands to this object: cmdBuild builds, cmdCancel cancels,
    /// cmdView shows the compile messages. Everything is borrowed and outlives this object.
    PackageBuild(script::FrmMain& window, FrmCompile& compile, platform::Platform& platform,
                 std::string toolFolder);

    /// The Build command: does nothing while a build of this window runs.
    void Build();
    /// The command beside Build: builds, then writes the package in one file, `target` or, when it is
    /// empty, "<program name> Setup.exe" beside the package folder, and reports it in the compile
    /// messages. Returns the path written; empty when the build or the writing failed.
    std::string BuildSingleFile(std::string_view target = {});
    /// The Click of cmdCancel: the cancel request and the copy cancel flag.
    void Cancel();
    bool IsRunning() const { return running_; }

    /// The custom warning saved in this run of the tool; every later build writes it.
    void SetCustomWarning(std::optional<common::package::CustomWarning> warning) {
        customWarning_ = std::move(warning);
    }

    /// Asked at the start of each build for the key that signs the package's programs: no key, no
    /// signing; an error (no password given) is a warning for each program left unsigned.
    using SigningKeyQuestion = std::function<common::Result<std::optional<platform::SigningKey>>()>;
    /// `signer` is borrowed and outlives this object.
    void SetSigning(platform::CodeSigner& signer, SigningKeyQuestion askKey) {
        signer_ = &signer;
        askKey_ = std::move(askKey);
    }

    /// The counts of the last build, kept after it ended.
    int ErrorCount() const { return errors_; }
    int WarningCount() const { return warnings_; }
    /// Programs of the last build left unsigned although signing was asked for.
    int SigningFailures() const { return signingFailures_; }
    /// The last build reached its success line.
    bool Completed() const { return completed_; }
    /// The language chosen for the last build (CPageNum).
    common::package::Language Language() const { return language_; }
    /// The package folder of the last build.
    const std::string& PackageFolder() const { return folder_; }

  private:
    enum class Outcome { Done, Cancelled, Fatal };

    Outcome RunSteps();
    bool CancelTest();
    void CheckPoint();
    void Say(std::string_view line);
    std::string Now();
    std::string PathOf(std::string_view name) const;
    void Write(std::string_view name, const std::string& bytes);
    bool Copy(std::string_view from, std::string_view to);
    void RemoveEarlierFiles();
    void RemoveSurplusPayload(std::string_view prefix, int firstSurplus);
    void CopySupportFiles();
    void Archive();
    /// When the payload cannot be archived (no UnRAR.exe, nothing to pack, the archiver failed): no
    /// archi.ini and no partial setup.rar, and the loose payload files stay, so that the package installs
    /// unarchived.
    void KeepPayloadUnarchived();
    /// One warning line each for the names Setup skips as unsafe: file lines and group paths.
    /// The build itself; the signing key it asked for stays for the single file.
    void RunBuild();
    std::string WriteSingleFileOfPackage(std::string_view target);
    void WarnUnsafeNames(const common::package::FileList& fileList);
    void Warn(std::string_view line);
    void DeleteTemporaryPayload();
    void AskSigningKey();
    /// Signs Setup.exe, Unpak.exe and UnRAR.exe of the package, each through a signed copy that then
    /// replaces it, so that a failure leaves the program whole and unsigned.
    void SignPrograms();
    /// Signs the written single file like the programs, when signing is chosen for this run.
    void SignSingleFile(const std::string& path);
    bool SigningChosen() const;
    void SignAndReport(const std::string& path, std::string_view shownName);
    common::Status SignProgram(const std::string& path);
    void ReportFatal(const common::Status& status);
    void EndOfRun();

    script::FrmMain& window_;
    FrmCompile& compile_;
    platform::Platform& platform_;
    std::string toolFolder_;
    FrmCodePage codePage_;
    std::optional<common::package::CustomWarning> customWarning_;
    platform::CodeSigner* signer_ = nullptr;
    SigningKeyQuestion askKey_;
    std::optional<common::Result<std::optional<platform::SigningKey>>> signingKey_; // this run's answer

    bool running_ = false;
    bool cancelRequest_ = false;
    bool copyCancel_ = false;
    bool failed_ = false;
    bool folderFormed_ = false;
    bool archiving_ = false;
    bool completed_ = false;
    int errors_ = 0;
    int warnings_ = 0;
    int signingFailures_ = 0;
    int payload_ = 0;
    common::package::Language language_ = common::package::Language::Russian;
    std::string folder_;
};

} // namespace builder
