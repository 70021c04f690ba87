// platform/tests/AppSettingsTest.cpp: preferences read with their defaults when missing or malformed,
// and written as text where the tool reads them back.
#include "platform/AppSettings.h"

#include "platform/host/Registry_host.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Numbers and flags are stored as text in a per-section key under HKEY_CURRENT_USER\Software; an
// absent value returns whatever default the caller passes.
TEST(AppSettings, MissingOrMalformedValuesGiveTheDefault) {
    host::HostRegistry registry;
    AppSettings settings(registry, "Pakronix");
    const std::string key = settings.SectionKey("000003");
    EXPECT_EQ(key, "HKEY_CURRENT_USER\\Software\\Pakrona\\Pakronix\\000003");

    EXPECT_EQ(settings.GetText("000003", "000002", "Courier"), "Courier");
    EXPECT_EQ(settings.GetNumber("000003", "000003", 10), 10);
    EXPECT_FALSE(settings.GetFlag("000003", "000004", false));

    // Pairs each stored text with the number and flag it must read as. Blanks around a number are
    // allowed (" 14 " reads as 14), but units, fractions, empty text and a number too large for
    // int give the default 7. A flag takes "True" or "FALSE" in any case, but not with a trailing
    // blank.
    const struct {
        const char* stored;
        int number;
        int flag; // -1: the default
    } cases[] = {
        {"12", 12, -1}, {" 14 ", 14, -1}, {"-3", -3, -1},  {"", 7, -1},      {"12pt", 7, -1},
        {"1.5", 7, -1}, {"True", 7, 1},   {"FALSE", 7, 0}, {"true ", 7, -1}, {"99999999999", 7, -1},
    };
    for (const auto& c : cases) {
        settings.SetText("000003", "v", c.stored);
        EXPECT_EQ(settings.GetText("000003", "v", "x"), c.stored);
        EXPECT_EQ(settings.GetNumber("000003", "v", 7), c.number) << c.stored;
        // Reading each flag with both defaults shows whether the stored text was used or the
        // default came back.
        EXPECT_EQ(settings.GetFlag("000003", "v", true), c.flag == -1 ? true : c.flag == 1) << c.stored;
        EXPECT_EQ(settings.GetFlag("000003", "v", false), c.flag == -1 ? false : c.flag == 1) << c.stored;
    }

    // A value of another type is not text.
    ASSERT_TRUE(registry.SetValue(key, "dword", {4, std::string("\x05\0\0\0", 4)}).ok());
    // Only string values count as text: a value of another type, written straight into the
    // registry, gives the default from both GetText and GetNumber.
    EXPECT_EQ(settings.GetText("000003", "dword", "Courier"), "Courier");
    EXPECT_EQ(settings.GetNumber("000003", "dword", 10), 10);
}

// Each section is its own key and each tool name has its own tree, so neither one leaks into the
// other; Cyrillic UTF-8 text comes back from a write unchanged.
TEST(AppSettings, TextKeepsCyrillicAndSectionsStayApart) {
    host::HostRegistry registry;
    AppSettings settings(registry, "Pakronix");
    settings.SetText("000003", "000002", "Моноширинный");
    settings.SetText("000001", "000002", "6800");
    EXPECT_EQ(settings.GetText("000003", "000002", ""), "Моноширинный");
    EXPECT_EQ(settings.GetNumber("000001", "000002", 0), 6800);
    EXPECT_EQ(AppSettings(registry, "Other").GetText("000003", "000002", "none"), "none");
}

} // namespace
} // namespace platform
