// setup/FrmWarningAdult.cpp: the installation error dialog and its message.
#include "setup/FrmWarningAdult.h"

#include "common/BuiltInPictures.h"
#include "ui/Host.h"

namespace setup {

namespace {

constexpr int kErrorExitCode = 1;

// Digits are built least significant first, each prepended to the string. The do-while makes zero
// give "0"; 255 gives "ff".
std::string LowerHex(unsigned number) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[number % 16]);
        number /= 16;
    } while (number != 0);
    return hex;
}

} // namespace

// Only Other uses `number`, shown in hex and then in decimal. For example, 255 adds "ff (255)"
// after errorUnexpected.
std::string InstallErrorMessage(const SetupTexts& texts, InstallError error, unsigned number) {
    std::string reason;
    switch (error) {
    case InstallError::FileNotFound:
        reason = texts.errorFileNotFound;
        break;
    case InstallError::FileExists:
        reason = texts.errorFileExists;
        break;
    case InstallError::Other:
        reason = std::string(texts.errorUnexpected) + LowerHex(number) + " (" + std::to_string(number) + ")";
        break;
    }
    return std::string(texts.errorHeader) + "\r\n\r\n" + reason;
}

// The dialog has a fixed border and no control box. Close is both the default and the cancel
// button, so Enter and Escape also press it, and it ends the process with exit code 1. Copy puts
// the label's text on the clipboard.
FrmWarningAdult::FrmWarningAdult(ui::Host& host, platform::Processes& processes, const SetupTexts& texts)
    : ui::Form(host, "frmWarningAdult", {0, 0, 6180, 1665}, texts.errorCaption), processes_(processes) {
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterOwner;
    imgError.SetBuiltInPicture(common::pictures::kError);
    cmdCopy.SetText(texts.errorCopy);
    cmdAccept.SetText(texts.errorClose);
    cmdAccept.isDefault = true;
    cmdAccept.isCancel = true;
    cmdCopy.onClick = [this] { GetHost().SetClipboardText(lblWarn.Text()); };
    cmdAccept.onClick = [this] { processes_.ExitNow(kErrorExitCode); };
}

} // namespace setup
