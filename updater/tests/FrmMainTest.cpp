// Tests of Pakrona Nuvator's run on the host platform, against a loopback HTTP server through libcurl:
// the stamp comparison, every way to fail, and the good run with the signature check and the start.
#include "updater/FrmMain.h"

#include "platform/host/HostClock.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostHttp.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "platform/tests/HostSandbox.h"
#include "ui/headless/GTestFailures.h"
#include "ui/headless/HeadlessHost.h"
#include "updater/Download.h"
#include "updater/UpdaterTexts.h"
#include "updater/tests/LoopbackServer.h"
#include "updater/tests/ProgramImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace updater::testing {
namespace {

// The publisher passed to every form; FakeSignature accepts only files whose first line names it.
constexpr const char* kPublisher = "Pakrona Test Publisher";
constexpr const char* kStampUrl = "/updates/Pakronix/Pakronix-datestamp.txt";
constexpr const char* kProgramUrl = "/updates/Pakronix/update.exe";
// Where the form is expected to put update.exe: the sandbox directory the fixture makes current.
constexpr const char* kProgramPath = "C:\\Pakrona 4.0\\update.exe";

/// A program the fake check accepts carries this line first; any other file is refused.
std::string SignedBy(const std::string& publisher, std::size_t size = 3000) {
    std::string bytes = "MZ signed by " + publisher + "\n";
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes.push_back(static_cast<char>(i * 7));
    return bytes;
}

class FakeSignature final : public platform::CodeSignature {
  public:
    explicit FakeSignature(platform::FileSystem& fs) : fs_(fs) {}

    common::Result<std::unique_ptr<platform::HeldFile>> VerifyAndHold(std::string_view path,
                                                                      std::string_view publisher) override {
        // Records every path asked about, refused or not, so tests can count the checks.
        checked.emplace_back(path);
        const std::string bytes = fs_.ReadAllOrEmpty(path);
        if (!bytes.starts_with("MZ signed by " + std::string(publisher) + "\n"))
            return common::Status::Error(common::ErrorCode::InvalidData, "not signed");
        // The returned handle sets `held` for as long as it lives, so a start can be seen to
        // happen while the checked file is still held.
        return std::unique_ptr<platform::HeldFile>(std::make_unique<Held>(held));
    }

    std::vector<std::string> checked;
    bool held = false;

  private:
    struct Held final : platform::HeldFile {
        explicit Held(bool& flag) : flag_(flag) { flag_ = true; }
        ~Held() override { flag_ = false; }
        bool& flag_;
    };
    platform::FileSystem& fs_;
};

// A started process that never reports an exit when polled; the runs here only start it.
struct NeverEnding final : platform::RunningProcess {
    std::optional<int> Poll() override { return std::nullopt; }
    std::optional<int> PollFor(int) override { return std::nullopt; }
    int Wait() override { return 0; }
    void WaitForInputIdle(int) override {}
    common::Status Terminate() override { return common::Status::Ok(); }
};

/// Records each start and whether the checked file was still held at that moment.
class RecordingProcesses final : public platform::Processes {
  public:
    explicit RecordingProcesses(FakeSignature& signature) : signature_(signature) {}
    common::Result<std::unique_ptr<platform::RunningProcess>>
    Start(std::string_view program, std::string_view, std::string_view, platform::WindowMode mode) override {
        // `whileHeld` is a snapshot of the signature fake's flag at the moment of the start.
        started.push_back({std::string(program), mode, signature_.held, /*throughShell=*/false});
        return std::unique_ptr<platform::RunningProcess>(std::make_unique<NeverEnding>());
    }
    common::Result<std::unique_ptr<platform::RunningProcess>>
    StartThroughShell(std::string_view program, std::string_view, std::string_view,
                      platform::WindowMode mode) override {
        started.push_back({std::string(program), mode, signature_.held, /*throughShell=*/true});
        // Only the shell path can decline, returning Cancelled as a refused consent prompt would.
        if (declineConsent)
            return common::Status::Error(common::ErrorCode::Cancelled, "consent declined");
        return std::unique_ptr<platform::RunningProcess>(std::make_unique<NeverEnding>());
    }
    // Any call aborts the whole test binary, so a run that tries to exit at once fails loudly.
    [[noreturn]] void ExitNow(int) override { std::abort(); }

    struct Started {
        std::string program;
        platform::WindowMode mode;
        bool whileHeld;
        bool throughShell;
    };
    std::vector<Started> started;
    bool declineConsent = false;

  private:
    FakeSignature& signature_;
};

class FrmMainTest : public ::testing::Test {
  protected:
    // Makes the install directory and the current directory the same, so the form's relative file
    // names land where the helpers below look.
    FrmMainTest() {
        ui::headless::ReportFailuresToGTest(host_);
        std::filesystem::create_directories(sandbox_.OnC("Pakrona 4.0"));
        EXPECT_TRUE(sandbox_.fs().SetCurrentDirectory("C:\\Pakrona 4.0").ok());
    }
    void TearDown() override { host_.VerifyDone(); }

    void WriteLocalStamp(const std::string& bytes) {
        sandbox_.WriteHostFile("Pakrona 4.0/Pakronix-datestamp.txt", bytes);
    }
    std::string LocalStamp() const { return sandbox_.ReadHostFile("Pakrona 4.0/Pakronix-datestamp.txt"); }
    bool Has(const std::string& name) const { return sandbox_.HostExists("Pakrona 4.0/" + name); }
    std::string Read(const std::string& name) const { return sandbox_.ReadHostFile("Pakrona 4.0/" + name); }

    /// Shows the window, presses Next and returns with the window as the run left it.
    void RunWizard(FrmMain& form) {
        form.Show();
        EXPECT_EQ(form.lblWhatToUpdate.Text(), texts::kWelcomeText);
        ASSERT_TRUE(host_.Click(form, "cmdNext"));
    }

    /// Runs a fresh window against `address` (the test server when empty) and expects it to end in this box.
    void RunToBox(std::string_view text, int style, const std::string& what,
                  const std::string& address = {}) {
        // One Ok answer is queued for the single box each of these runs should end with.
        host_.ExpectMessageBox(ui::Answer::Ok);
        FrmMain form(host_, platform_, http_, signature_,
                     {address.empty() ? server_.Address() : address, kPublisher});
        RunWizard(form);
        ASSERT_FALSE(host_.MessageBoxes().empty()) << what;
        const auto& box = host_.MessageBoxes().back();
        EXPECT_EQ(box.text, text) << what;
        EXPECT_EQ(box.style, style) << what;
        EXPECT_EQ(box.title, "Pakrona Nuvator") << what;
        // A run that ends with a box also unloads the window.
        EXPECT_FALSE(form.IsLoaded()) << what;
    }

    ui::headless::HeadlessHost host_;
    platform::host::HostSandbox sandbox_;
    // Members are built in declaration order: the fakes, then the platform that borrows them, then
    // the server and the form, which must outlive nothing here since they go first on destruction.
    platform::host::HostEnvironment env_{{}};
    platform::host::HostRegistry registry_;
    FakeSignature signature_{sandbox_.fs()};
    // Takes `signature_` by reference, which is why it is declared after it.
    RecordingProcesses processes_{signature_};
    platform::host::HostShell shell_{sandbox_.fs(), env_};
    platform::host::HostClock clock_;
    platform::Platform platform_{sandbox_.fs(), env_, processes_, registry_, shell_, clock_};
    platform::host::HostHttp http_;
    LoopbackServer server_;
    // The window for tests that need only one run; others build a fresh FrmMain per case.
    FrmMain form_{host_, platform_, http_, signature_, {server_.Address(), kPublisher}};
};

TEST_F(FrmMainTest, WelcomePage) {
    form_.Show();
    EXPECT_EQ(form_.Caption(), "Pakrona Nuvator Wizard");
    EXPECT_EQ(form_.lblCaption.Text(), "Вас приветствует мастер Pakrona Nuvator");
    EXPECT_FALSE(form_.picStatusPanel.Visible());
    EXPECT_FALSE(form_.cmdBack.Enabled());
    EXPECT_EQ(form_.cmdNext.Text(), "&Далее >");
    EXPECT_EQ(form_.cmdCancel.Text(), "Отм&ена");
    ASSERT_TRUE(host_.Click(form_, "cmdCancel"));
    EXPECT_FALSE(form_.IsLoaded());
    // Cancelling on the welcome page ends the program without asking the server anything.
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(FrmMainTest, GoodRunStartsTheCheckedProgramThenStoresTheStamp) {
    const std::string program = SignedBy(kPublisher, 300 * 1024);
    server_.Serve(kStampUrl, {200, "2026-12-14"});
    server_.Serve(kProgramUrl, {200, program});
    WriteLocalStamp("2026-11-01\r\n");
    // The hook runs at every pause the run makes for pending input, which is where progress is
    // seen.
    std::vector<std::string> lines; // status line | action line, at every pause of a download
    host_.SetDoEventsHook([&] {
        EXPECT_EQ(form_.lblCaption.Text(), "Идет поиск обновлений");
        EXPECT_TRUE(form_.picStatusPanel.Visible());
        EXPECT_FALSE(form_.imgWelcome.Visible());
        EXPECT_FALSE(form_.cmdNext.Enabled());
        lines.push_back(form_.lblStatus.Text() + "|" + form_.lblCurrentAction.Text());
    });

    RunWizard(form_);

    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(Read("update.exe"), program);
    EXPECT_FALSE(Has("update.exe.part"));
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.started[0].program, kProgramPath);
    EXPECT_EQ(processes_.started[0].mode, platform::WindowMode::Normal);
    // The file was still held when the program started and was released afterwards.
    EXPECT_TRUE(processes_.started[0].whileHeld);
    EXPECT_TRUE(processes_.started[0].throughShell);
    EXPECT_FALSE(signature_.held);
    // The new stamp is stored only after the start succeeded, with the CRLF that ForFile adds.
    EXPECT_EQ(LocalStamp(), "2026-12-14\r\n");
    EXPECT_EQ(form_.lblCaption.Text(), "Pakrona Nuvator - завершено");
    EXPECT_EQ(form_.lblStatus.Text(), "Загрузка завершена");
    EXPECT_EQ(form_.lblCurrentAction.Text(), "Загрузка завершена");
    EXPECT_EQ(form_.cmdCancel.Text(), "&Готово");
    EXPECT_FALSE(form_.cmdNext.Enabled());
    EXPECT_TRUE(form_.IsLoaded());
    // Exactly one request per document, in order: stamp first.
    EXPECT_EQ(server_.Requests(), (std::vector<std::string>{kStampUrl, kProgramUrl}));
    // Progress in the action line, with the length the server announced.
    ASSERT_FALSE(lines.empty());
    // The 10-byte stamp shows a total of 1 КБ, so part of a kilobyte counts as a whole one in the
    // total.
    EXPECT_EQ(lines.front(), "Проверка наличия обновлений...|Загрузка /datestamp... 0 КБ из 1 КБ");
    // 300 * 1024 bytes read as 300 КБ of 300 КБ at the last pause.
    EXPECT_EQ(lines.back(), "Получение обновлений...|Загрузка /channeldata... 300 КБ из 300 КБ");
    // On the finished page the cancel button (now the done button) closes the window.
    ASSERT_TRUE(host_.Click(form_, "cmdCancel"));
    EXPECT_FALSE(form_.IsLoaded());
}

// The installer asks for administrator rights; a declined consent prompt is the user's cancel: no error
// box, and the stamp stays old, so the update is offered again.
TEST_F(FrmMainTest, DeclinedConsentClosesQuietlyAndKeepsTheOldStamp) {
    server_.Serve(kStampUrl, {200, "2026-12-14"});
    server_.Serve(kProgramUrl, {200, SignedBy(kPublisher)});
    WriteLocalStamp("2026-11-01\r\n");
    processes_.declineConsent = true;
    RunWizard(form_);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_TRUE(processes_.started[0].throughShell);
    // A declined start leaves the stamp unstored, so the next run downloads again.
    EXPECT_EQ(LocalStamp(), "2026-11-01\r\n");
    EXPECT_FALSE(form_.IsLoaded());
}

// The stamp stored after a good run must compare equal to the same served document, whatever its
// line ends.
TEST_F(FrmMainTest, SecondRunAfterSuccessReportsTheLatestVersion) {
    const struct {
        std::string what;
        std::string served;
    } cases[] = {
        {"one line", "2026-12-14"},
        {"several lines", "build 512\r\n2026-12-14\r\nchannel stable"},
        {"several lines ended by LF, as a Unix server writes them", "build 512\n2026-12-14\n"},
    };
    for (const auto& c : cases) {
        // An old local stamp so that the first run of each case downloads and starts the program.
        WriteLocalStamp("old\r\n");
        server_.Serve(kStampUrl, {200, c.served});
        server_.Serve(kProgramUrl, {200, SignedBy(kPublisher)});
        FrmMain first(host_, platform_, http_, signature_, {server_.Address(), kPublisher});
        RunWizard(first);
        EXPECT_EQ(LocalStamp(), c.served + "\r\n") << c.what;

        // The second run stops at the stamp comparison with the up-to-date box.
        RunToBox(texts::kUpToDate, ui::mb::kCritical, c.what);
    }
    // One start per case, all from the first runs.
    EXPECT_EQ(processes_.started.size(), 3u);
}

TEST_F(FrmMainTest, EqualStampsEndTheRunBeforeAnyDownload) {
    const struct {
        std::string local;
        std::string served;
    } cases[] = {
        {"2026-12-14\r\n", "2026-12-14"},
        {"  2026-12-14  \r\n", "2026-12-14"},
        {"2026-12-14\r\n", " \t2026-12-14 \r\n"},
    };
    for (const auto& c : cases) {
        WriteLocalStamp(c.local);
        server_.Serve(kStampUrl, {200, c.served});
        // Blanks at the ends on either side do not make the stamps differ; the local copy is left
        // as it was.
        RunToBox(texts::kUpToDate, ui::mb::kCritical, c.local);
        EXPECT_EQ(LocalStamp(), c.local);
    }
    // One stamp request per case and never a program request.
    EXPECT_EQ(server_.Requests(), std::vector<std::string>(3, kStampUrl));
    EXPECT_FALSE(Has("update.exe"));
}

TEST_F(FrmMainTest, MissingOrEmptyLocalStampEndsTheRun) {
    const struct {
        std::string what;
        std::optional<std::string> local;
    } cases[] = {{"missing", std::nullopt}, {"empty", ""}, {"one empty line", "\r\n"}};
    server_.Serve(kStampUrl, {200, "2026-12-14"});
    for (const auto& c : cases) {
        std::filesystem::remove(sandbox_.OnC("Pakrona 4.0/Pakronix-datestamp.txt"));
        if (c.local)
            WriteLocalStamp(*c.local);
        RunToBox(texts::kNoLocalStamp, ui::mb::kCritical, c.what);
    }
    // The served stamp is still fetched on each run, so the local copy is judged after it.
    EXPECT_EQ(server_.Requests(), std::vector<std::string>(3, kStampUrl));
}

TEST_F(FrmMainTest, FailedDownloadsKeepTheStampAndTheFormerProgram) {
    const struct {
        std::string what;
        std::optional<Document> stamp; // none: the server is down
        std::optional<Document> program;
    } cases[] = {
        {"server down", std::nullopt, std::nullopt},
        {"no stamp on the server", Document{404, "missing"}, std::nullopt},
        // Stored, an empty stamp would end every later run with "0x0000027".
        {"an empty stamp", Document{200, ""}, Document{200, SignedBy(kPublisher)}},
        {"a stamp of blanks and line ends", Document{200, " \r\n \r\n"}, Document{200, SignedBy(kPublisher)}},
        {"a stamp over the size limit", Document{200, std::string(download::kStampLimit + 1, 'x')},
         std::nullopt},
        {"no program on the server", Document{200, "new"}, Document{404, "missing"}},
        {"a server error for the program", Document{200, "new"}, Document{500, SignedBy(kPublisher)}},
        {"a program over the size limit", Document{200, "new"},
         Document{200, SignedBy(kPublisher), download::kProgramLimit + 1}},
        {"a program cut short", Document{200, "new"}, Document{200, SignedBy(kPublisher), 5000}},
    };
    // Each case gets its own server so documents served for one case cannot answer another.
    for (const auto& c : cases) {
        WriteLocalStamp("old\r\n");
        sandbox_.WriteHostFile("Pakrona 4.0/update.exe", "former program");
        LoopbackServer other;
        if (c.stamp)
            other.Serve(kStampUrl, *c.stamp);
        if (c.program)
            other.Serve(kProgramUrl, *c.program);
        // A closed port on the loopback: the address of a server that has already stopped.
        std::string address = other.Address();
        // Without a stamp case the address points at a closed port, so the connection itself
        // fails.
        if (!c.stamp)
            address = "http://127.0.0.1:1";
        RunToBox(texts::kDownloadFailed, ui::mb::kInformation, c.what, address);
        EXPECT_EQ(LocalStamp(), "old\r\n") << c.what;
        EXPECT_EQ(Read("update.exe"), "former program") << c.what;
        EXPECT_FALSE(Has("update.exe.part")) << c.what;
    }
    // No failed download reached the signature check or a start.
    EXPECT_TRUE(processes_.started.empty());
    EXPECT_TRUE(signature_.checked.empty());
}

TEST_F(FrmMainTest, ProgramThatFailsTheCheckIsDeletedAndNotStarted) {
    const struct {
        std::string what;
        std::string program;
    } cases[] = {
        {"unsigned", "MZ nothing signed here"},
        {"signed by another publisher", SignedBy("Someone Else")},
    };
    for (const auto& c : cases) {
        WriteLocalStamp("old\r\n");
        server_.Serve(kStampUrl, {200, "new"});
        server_.Serve(kProgramUrl, {200, c.program});
        RunToBox(texts::kNotAuthentic, ui::mb::kCritical, c.what);
        EXPECT_FALSE(Has("update.exe")) << c.what;
        EXPECT_EQ(LocalStamp(), "old\r\n") << c.what;
    }
    // One check per case, both at the absolute path in the install directory.
    EXPECT_EQ(signature_.checked, std::vector<std::string>(2, kProgramPath));
    EXPECT_TRUE(processes_.started.empty());
}

// A server that hands out an older program of the same publisher must not take the tool back: the program
// is refused like one that fails the check, and the stamp stays as it was, so the update is offered again.
TEST_F(FrmMainTest, AProgramOlderThanTheInstalledToolIsRefused) {
    // The first line FakeSignature accepts, placed before each program image so only the version
    // decides.
    const std::string head = "MZ signed by " + std::string(kPublisher) + "\n";
    const FileVersion installed{{4, 0, 132, 0}};
    const struct {
        std::string what;
        std::optional<FileVersion> installed;
        std::string program;
        bool isStarted;
    } cases[] = {
        {"an older version", installed, ProgramImage(head, {{4, 0, 100, 0}}), false},
        {"an older major version", installed, ProgramImage(head, {{3, 9, 200, 0}}), false},
        {"no version at all", installed, SignedBy(kPublisher), false},
        {"the same version", installed, ProgramImage(head, installed), true},
        {"a newer version", installed, ProgramImage(head, {{4, 1, 0, 0}}), true},
        {"no installed version to compare", std::nullopt, ProgramImage(head, {{4, 0, 100, 0}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so the count checked below belongs to this case alone.
        processes_.started.clear();
        // Removes the installed tool a previous case wrote, so the case without one starts from
        // none.
        std::filesystem::remove(sandbox_.OnC("Pakrona 4.0/Pakstudio.exe"));
        if (c.installed)
            sandbox_.WriteHostFile("Pakrona 4.0/Pakstudio.exe", ProgramImage("MZ", *c.installed));
        WriteLocalStamp("old\r\n");
        server_.Serve(kStampUrl, {200, "new"});
        server_.Serve(kProgramUrl, {200, c.program});
        if (!c.isStarted) {
            RunToBox(texts::kOlderVersion, ui::mb::kCritical, c.what);
            EXPECT_FALSE(Has("update.exe"));
            EXPECT_EQ(LocalStamp(), "old\r\n");
            EXPECT_TRUE(processes_.started.empty());
            continue;
        }
        FrmMain form(host_, platform_, http_, signature_, {server_.Address(), kPublisher});
        RunWizard(form);
        EXPECT_EQ(processes_.started.size(), 1u);
        EXPECT_EQ(LocalStamp(), "new\r\n");
    }
}

// "Отм&ена", and closing the window (Alt+F4), during the download: the run stops, nothing is started after
// the window has gone.
TEST_F(FrmMainTest, CancelOrCloseDuringTheDownloadStopsItAndLeavesNothing) {
    for (const bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "closed" : "cancelled");
        WriteLocalStamp("old\r\n");
        server_.Serve(kStampUrl, {200, "new"});
        // A 2 MiB program gives the download many pauses in which to act.
        server_.Serve(kProgramUrl, {200, SignedBy(kPublisher, 2 * 1024 * 1024)});
        FrmMain form(host_, platform_, http_, signature_, {server_.Address(), kPublisher});
        bool asked = false;
        host_.SetDoEventsHook([&] {
            // Acts once, at the first pause of the program's download.
            if (asked || !form.lblCurrentAction.Text().starts_with("Загрузка /channeldata... "))
                return;
            asked = true;
            if (byCloseBox)
                EXPECT_FALSE(host_.Close(form)) << "the window waits for the run to stop";
            else
                host_.Click(form, "cmdCancel");
        });
        RunWizard(form);
        // The hook captures this iteration's form and is cleared before that form goes out of
        // scope.
        host_.SetDoEventsHook({});
        EXPECT_TRUE(asked);
        EXPECT_TRUE(host_.MessageBoxes().empty());
        EXPECT_FALSE(form.IsLoaded());
        // Neither the program nor its partial file is left behind, the stamp stays and nothing was
        // started.
        EXPECT_FALSE(Has("update.exe"));
        EXPECT_FALSE(Has("update.exe.part"));
        EXPECT_EQ(LocalStamp(), "old\r\n");
        EXPECT_TRUE(processes_.started.empty());
    }
}

} // namespace
} // namespace updater::testing
