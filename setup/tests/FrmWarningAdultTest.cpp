// setup/tests/FrmWarningAdultTest.cpp: the installation error dialog's messages in both languages.
#include "setup/FrmWarningAdult.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// Each case checks that the message is built as header, then an empty line (two CRLF pairs), then
// the reason. English FileExists uses "Because of:" instead of "Reason:". For Other, the number
// appears in hex and in decimal, as in "0x00002fc (764)" and "0x00000 (0)".
TEST(InstallErrorMessageTest, HeaderEmptyLineAndReason) {
    const SetupTexts& ru = TextsFor(Language::Russian);
    const SetupTexts& en = TextsFor(Language::English);
    const struct {
        const SetupTexts& texts;
        InstallError error;
        unsigned number;
        const char* message;
    } cases[] = {
        {ru, InstallError::FileNotFound, 0,
         "Продолжение установки невозможно.\r\n\r\nПричина: файл из данных установки не найден"},
        {en, InstallError::FileNotFound, 0,
         "The setup program is unavailable to continue.\r\n\r\nReason: file from the installation package "
         "was not "
         "found"},
        {en, InstallError::FileExists, 0,
         "The setup program is unavailable to continue.\r\n\r\nBecause of: file already exists and can not "
         "be "
         "overwritten"},
        {ru, InstallError::Other, 764,
         "Продолжение установки невозможно.\r\n\r\nПричина: неожиданное исключение 0x00002fc (764)"},
        {en, InstallError::Other, 0,
         "The setup program is unavailable to continue.\r\n\r\nReason: unexpected "
         "exception 0x00000 (0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallErrorMessage(c.texts, c.error, c.number), c.message);
}

} // namespace
} // namespace setup
