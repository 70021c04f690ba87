// Tests of Setup's start-up decisions: command line and the proposed destination.
#include "setup/StartUp.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// The maintain switch matches with '-' or '/' in any case. The folder is the text between STARTSET
// and ENDSET, with surrounding spaces trimmed and inner spaces kept. -unpak, before or after the
// other switches, turns the mode into MaintainRemove, and other switches leave Install with no
// folder.
TEST(StartUpTest, CommandLineForms) {
    struct Case {
        std::string_view line;
        RunMode mode;
        std::string_view folder;
    };
    // A missing STARTSET or ENDSET, or the two in reverse order, gives BadMaintainSwitch with an
    // empty folder.
    const Case cases[] = {
        {"", RunMode::Install, ""},
        {"/S something", RunMode::Install, ""},
        {"-MAINTAIN STARTSET C:\\pk_data\\My App ENDSET", RunMode::Maintain, "C:\\pk_data\\My App"},
        {"-maintain startset C:\\pk_data\\Prog endset", RunMode::Maintain, "C:\\pk_data\\Prog"},
        {"/Maintain StartSet   D:\\Data\\Кириллица   EndSet", RunMode::Maintain, "D:\\Data\\Кириллица"},
        {"-maintain startset C:\\pk_data\\Prog endset -unpak", RunMode::MaintainRemove, "C:\\pk_data\\Prog"},
        {"/UNPAK -maintain startset C:\\x endset", RunMode::MaintainRemove, "C:\\x"},
        {"-MAINTAIN STARTSET C:\\pk_data\\Prog", RunMode::BadMaintainSwitch, ""},
        {"-MAINTAIN C:\\pk_data\\Prog ENDSET", RunMode::BadMaintainSwitch, ""},
        {"-MAINTAIN", RunMode::BadMaintainSwitch, ""},
        {"-MAINTAIN ENDSET STARTSET", RunMode::BadMaintainSwitch, ""},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.mode, c.mode) << c.line;
        EXPECT_EQ(parsed.maintenanceFolder, c.folder) << c.line;
    }
}

TEST(StartUpTest, DefaultDestination) {
    struct Case {
        std::string_view line, name, programFiles, windows, expected;
    };
    const Case cases[] = {
        {"$programfiles\\Firm\\App", "App", "D:\\Programme", "", "D:\\Programme\\Firm\\App"},
        {"$PROGRAMFILES\\Firm\\App", "App", "", "", "C:\\Program Files\\Firm\\App"},
        {"$programfiles\\App", "App", "E:\\", "", "E:\\App"},
        {"x$programfiles\\App", "App", "D:\\P", "", "D:\\P\\App"},
        {"$WINDIR\\App", "App", "", "C:\\Windows", "C:\\Windows\\App"},
        {"$windir\\App", "App", "", "", "C:\\WINDOWS\\App"},
        {"D:\\Games\\Fixed", "App", "C:\\Program Files", "", "D:\\Games\\Fixed"},
        {"", "My App", "C:\\Program Files", "", "C:\\Program Files\\My App"},
        {"", "My App", "", "", "C:\\Program Files\\My App"},
        {"", "Программа", "E:\\", "", "E:\\Программа"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultDestination(c.line, c.name, c.programFiles, c.windows), c.expected) << c.line;
}

TEST(StartUpTest, FolderLabelTopByTextLength) {
    struct Case {
        std::size_t length;
        int top;
    };
    // Lengths up to 36 give 405, 37 to 73 give 315, 74 to 146 give the default passed in (999
    // here), and 147 or more give 255.
    const Case cases[] = {{0, 405}, {36, 405}, {37, 315}, {73, 315}, {74, 999}, {146, 999}, {147, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(FolderLabelTop(std::string(c.length, 'a'), 999), c.top) << c.length;
    // The path is 36 characters long but longer in UTF-8 bytes, so getting 405 shows that
    // characters are counted.
    EXPECT_EQ(FolderLabelTop("C:\\Программы\\Очень длинное имя папки", 999), 405)
        << "counts characters, not bytes";
}

} // namespace
} // namespace setup
