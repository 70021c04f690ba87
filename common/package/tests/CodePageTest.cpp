// common/package/tests/CodePageTest.cpp: the language marker and the two readings of it.
#include "common/package/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace common::package;

TEST(CodePageTest, WritesOneMarkerLine) {
    EXPECT_EQ(WriteCodePage(Language::Russian), "@@%$$CODEPAGE&&%RUS%@@\r\n");
    EXPECT_EQ(WriteCodePage(Language::English), "@@%$$CODEPAGE&&%ENG%@@\r\n");
}

TEST(CodePageTest, SetupAndUninstallerReadings) {
    const struct {
        std::string bytes;
        Language setup;
        Language uninstaller;
    } cases[] = {
        {"", Language::Russian, Language::Russian}, // missing or empty: nothing to read
        {"@@%$$CODEPAGE&&%RUS%@@\r\n", Language::Russian, Language::Russian},
        {"@@%$$CODEPAGE&&%ENG%@@\r\n", Language::English, Language::English},
        {"@@%$$CODEPAGE&&%ENG%@@", Language::English, Language::English}, // no final line end
        {"@@%$$CODEPAGE&&%RUS%@@", Language::Russian, Language::Russian},
        // Any other first line: Setup says English, the uninstaller Russian.
        {"\r\n", Language::English, Language::Russian},
        {"@@%$$CODEPAGE&&%rus%@@\r\n", Language::English, Language::Russian},
        {"@@%$$CODEPAGE&&%RUS%@@ \r\n", Language::English, Language::Russian},
        {"\xEF\xBB\xBF@@%$$CODEPAGE&&%RUS%@@\r\n", Language::English, Language::Russian},
        {"\r\n@@%$$CODEPAGE&&%RUS%@@\r\n", Language::English, Language::Russian}, // only line 1 counts
        {"@@%$$CODEPAGE&&%RUS%@@\r\n@@%$$CODEPAGE&&%ENG%@@\r\n", Language::Russian, Language::Russian},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadCodePageForSetup(c.bytes), c.setup) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ReadCodePageForUninstaller(c.bytes), c.uninstaller) << testing::PrintToString(c.bytes);
    }
}

} // namespace
