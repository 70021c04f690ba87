// workspace/tests/SigningTest.cpp: the options dialog's signing section and a build of Pakstudio that
// signs: the certificate remembered, the password asked in its box and kept nowhere.
#include "workspace/FrmOptions.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace workspace {
namespace {

/// Signs by appending a mark, and remembers what it was asked.
class FakeSigner final : public platform::CodeSigner {
  public:
    // Holds a reference to the fixture's file system, so a FakeSigner must not outlive the fixture
    // that owns fs_.
    explicit FakeSigner(platform::FileSystem& fs) : fs_(fs) {}
    // Only the exact password produces a copy: the program's bytes plus " signed" are written to
    // signedCopy, so a tool file holding "Setup.exe" gives "Setup.exe signed". Any other password
    // returns AccessDenied with "wrong password", the text the build's C310 warning later shows in
    // parentheses.
    common::Status Sign(std::string_view program, std::string_view signedCopy,
                        const platform::SigningKey& key) override {
        // The key is recorded before the password check, so failed calls are counted too and a
        // test can tell "asked and refused" from "never asked".
        keys.push_back(key);
        if (key.password != "верный пароль")
            return common::Status::Error(common::ErrorCode::AccessDenied, "wrong password");
        return fs_.WriteAll(signedCopy, fs_.ReadAllOrEmpty(program) + " signed");
    }
    // Every key passed to Sign, in call order; it is never cleared here, so a test that builds
    // twice clears it between the builds.
    std::vector<platform::SigningKey> keys;

  private:
    platform::FileSystem& fs_;
};

class SigningTest : public testing::WorkspaceFixture {
  protected:
    // Runs one full build of a one-file package and returns the compile window's lines. An empty
    // optional cancels the password box; a string is typed into it and confirmed with OK.
    std::vector<std::string> BuildWithPassword(std::optional<std::string> password) {
        WriteFile("C:\\src\\a.txt", "alpha");
        // Each tool file holds its own name as its content, so a later read of "Setup.exe signed"
        // shows which file was signed and that the signed bytes came from the tool folder's copy.
        for (const char* name : {"msvbvm60.dll", "Setup.exe", "Unpak.exe"})
            WriteFile(std::string(testing::kToolFolder) + "\\" + name, name);
        FrmAllCommands& frame = Start();
        // Puts the fake in place of the frame's signer, so the build calls FakeSigner::Sign and
        // the test can inspect the keys it received.
        frame.SetCodeSigner(signer_);
        script::FrmMain& window = frame.LoadNewDoc();
        window.Model().programName = "Demo";
        // With no archived payload the package contains no UnRAR.exe, which is why exactly two
        // programs, Setup.exe and Unpak.exe, are expected to be signed.
        window.Model().archivePayload = false;
        window.Model().files.display = {"a.txt"};
        window.Model().files.partner = {"C:\\src\\a.txt"};
        // The build opens frmCodePage before anything else; answering cmdYes lets it go on to the
        // signing step.
        host_.ExpectModal("frmCodePage", [this](ui::Form& form) { host_.Click(form, "cmdYes"); });
        host_.ExpectModal("frmSignPassword", [this, password](ui::Form& box) {
            if (!password) {
                host_.Click(box, "cmdCancel");
                return;
            }
            host_.SetText(box, "txtPassword", *password);
            host_.Click(box, "cmdOK");
        });
        // One click runs the whole build, and the modals registered above answer the dialogs as
        // they appear.
        host_.Click(window, "cmdBuild");
        return frame.CompileWindow().Lines();
    }
    // Matches whole lines only, so a line must equal the expected message exactly; a line that
    // merely contains it does not count.
    static bool Has(const std::vector<std::string>& lines, std::string_view line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FakeSigner signer_{fs_};
    std::optional<ui::FontChoice> lastFont_;
};

TEST_F(SigningTest, TheOptionsRememberTheCertificateAndTheAuthority) {
    FrmOptions options(host_, platform_, lastFont_);
    options.Load();
    EXPECT_EQ(options.chkSign.Value(), 0);
    // Cancelling the certificate picker un-ticks the box again and writes no SIGN value at all, so
    // the setting still reads "<missing>".
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(options, "chkSign");
    EXPECT_EQ(options.chkSign.Value(), 0) << "no certificate, no signing";
    EXPECT_EQ(Setting("SIGNING", "SIGN"), "<missing>");

    // Once a certificate is picked, the same click ticks the box and writes both SIGN and
    // CERTIFICATE straight away, with no OK button involved.
    host_.ExpectOpenFile("C:\\Мои сертификаты\\подпись.pfx");
    host_.Click(options, "chkSign");
    EXPECT_EQ(options.chkSign.Value(), 1);
    EXPECT_EQ(Setting("SIGNING", "SIGN"), "1");
    EXPECT_EQ(Setting("SIGNING", "CERTIFICATE"), "C:\\Мои сертификаты\\подпись.pfx");
    host_.SetText(options, "txtTimeStamp", "http://timestamp.example");
    EXPECT_EQ(Setting("SIGNING", "TIMESTAMP"), "http://timestamp.example");
    // Cancelling a later certificate choice leaves the stored path as it was.
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(options, "cmdCertificate");
    EXPECT_EQ(Setting("SIGNING", "CERTIFICATE"), "C:\\Мои сертификаты\\подпись.pfx") << "cancel keeps it";
    options.Unload();

    // A second dialog reads the three values back from the settings, which shows that they were
    // stored rather than kept in the first dialog.
    FrmOptions again(host_, platform_, lastFont_);
    again.Load();
    EXPECT_EQ(again.chkSign.Value(), 1);
    EXPECT_EQ(again.txtCertificate.Text(), "C:\\Мои сертификаты\\подпись.pfx");
    EXPECT_EQ(again.txtTimeStamp.Text(), "http://timestamp.example");
    // Un-ticking stores "0" instead of deleting the value.
    host_.Click(again, "chkSign");
    EXPECT_EQ(Setting("SIGNING", "SIGN"), "0");
}

TEST_F(SigningTest, TheBuildAsksThePasswordAndSignsEachProgram) {
    Set("SIGNING", "SIGN", "1");
    Set("SIGNING", "CERTIFICATE", "C:\\certs\\my.pfx");
    Set("SIGNING", "TIMESTAMP", "http://ts.example");
    const std::vector<std::string> lines = BuildWithPassword("верный пароль");
    EXPECT_TRUE(Has(lines, "Подпись программ дистрибутива..."));
    EXPECT_TRUE(Has(lines, "Подписан файл Setup.exe"));
    EXPECT_TRUE(Has(lines, "Подписан файл Unpak.exe"));
    EXPECT_EQ(lines.back(), "0 Ошибок, 0 Предупреждений");
    // This is an ASSERT so that keys[0] below is never read from an empty vector.
    ASSERT_EQ(signer_.keys.size(), 2u) << "no UnRAR.exe in an unarchived package";
    EXPECT_EQ(signer_.keys[0].certificate, "C:\\certs\\my.pfx");
    EXPECT_EQ(signer_.keys[0].timeStampUrl, "http://ts.example");
    std::string package = "C:\\Demo.install\\";
    EXPECT_EQ(fs_.ReadAllOrEmpty(package + "Setup.exe"), "Setup.exe signed");
    // No "Setup.exe.signing" copy is left behind in the package folder once signing succeeds.
    EXPECT_FALSE(Exists(package + "Setup.exe.signing"));
    // The tool folder's own Setup.exe keeps its original bytes; only the package's copy is signed.
    EXPECT_EQ(fs_.ReadAllOrEmpty(std::string(testing::kToolFolder) + "\\Setup.exe"), "Setup.exe");
    // The typed password must not appear in any line of the compile log.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("верный пароль"), std::string::npos) << line;
}

TEST_F(SigningTest, AWrongOrMissingPasswordWarnsForEachProgramAndLeavesItUnsigned) {
    Set("SIGNING", "SIGN", "1");
    Set("SIGNING", "CERTIFICATE", "C:\\certs\\my.pfx");
    const std::vector<std::string> wrong = BuildWithPassword("неверный");
    EXPECT_TRUE(Has(wrong, "Предупреждение 'C310': файл Setup.exe не подписан (wrong password)"));
    EXPECT_TRUE(Has(wrong, "Предупреждение 'C310': файл Unpak.exe не подписан (wrong password)"));
    EXPECT_EQ(wrong.back(), "0 Ошибок, 2 Предупреждений");
    // A refused signature leaves the package's Setup.exe with the unsigned bytes copied from the
    // tool folder.
    EXPECT_EQ(fs_.ReadAllOrEmpty("C:\\Demo.install\\Setup.exe"), "Setup.exe");
    // Closes the first frame through the host, so the second build starts on a new frame.
    Stop();

    // Cleared so that the check below sees only what the cancelled build passed to Sign.
    signer_.keys.clear();
    const std::vector<std::string> cancelled = BuildWithPassword(std::nullopt);
    EXPECT_TRUE(
        Has(cancelled, "Предупреждение 'C310': файл Setup.exe не подписан (пароль сертификата не введен)"));
    EXPECT_EQ(cancelled.back(), "0 Ошибок, 2 Предупреждений");
    // Cancelling the password box means Sign is never called at all, while each program still gets
    // its own warning.
    EXPECT_TRUE(signer_.keys.empty());
}

// A stored certificate alone does not turn signing on; here SIGN is unset, and only frmCodePage is
// registered as an expected modal.
TEST_F(SigningTest, WithoutTheOptionTheBuildAsksNothing) {
    Set("SIGNING", "CERTIFICATE", "C:\\certs\\my.pfx");
    WriteFile("C:\\src\\a.txt", "alpha");
    FrmAllCommands& frame = Start();
    frame.SetCodeSigner(signer_);
    script::FrmMain& window = frame.LoadNewDoc();
    window.Model().files.display = {"a.txt"};
    window.Model().files.partner = {"C:\\src\\a.txt"};
    window.Model().archivePayload = false;
    host_.ExpectModal("frmCodePage", [this](ui::Form& form) { host_.Click(form, "cmdYes"); });
    host_.Click(window, "cmdBuild");
    const std::vector<std::string> lines = frame.CompileWindow().Lines();
    EXPECT_FALSE(Has(lines, "Подпись программ дистрибутива..."));
    EXPECT_TRUE(signer_.keys.empty());
}

} // namespace
} // namespace workspace
