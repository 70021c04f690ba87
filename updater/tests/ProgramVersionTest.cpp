// updater/tests/ProgramVersionTest.cpp: the file version read from a program's bytes, on a program image of
// our own making and on bytes that are no program or are cut short; the rule against going back.
#include "updater/ProgramVersion.h"

#include "updater/tests/ProgramImage.h"

#include <gtest/gtest.h>

namespace updater::testing {
namespace {

constexpr FileVersion kVersion{{4, 0, 132, 7}};

TEST(ProgramVersionTest, TheVersionResourceGivesTheFileVersion) {
    EXPECT_EQ(ReadFileVersion(ProgramImage("MZ", kVersion)), kVersion);
    EXPECT_EQ(ReadFileVersion(ProgramImage("MZ", {{65535, 1, 2, 3}})), (FileVersion{{65535, 1, 2, 3}}));
}

TEST(ProgramVersionTest, BytesWithoutAVersionGiveNone) {
    const std::string program = ProgramImage("MZ", kVersion);
    std::string badSignature = program;
    PutLittle(badSignature, 0x200 + 0x58 + 40, 0x12345678, 4);
    std::string badKey = program;
    PutLittle(badKey, 0x200 + 0x58 + 6, 'X', 2);
    std::string resourceOutsideTheSection = program;
    PutLittle(resourceOutsideTheSection, 0x200 + 0x48, 0x9000, 4);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no bytes", ""},
        {"not a program", "#!/bin/sh\n"},
        {"only the DOS header", program.substr(0, 0x40)},
        {"an icon, no version", ProgramImage("MZ", kVersion, /*resourceType=*/3)},
        {"a wrong signature", badSignature},
        {"a wrong key", badKey},
        {"a resource outside its section", resourceOutsideTheSection},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFileVersion(c.bytes), std::nullopt) << c.what;
}

// Every offset is checked before it is read: the program cut at any length reads safely, and gives its
// version only when the version's bytes are all there.
TEST(ProgramVersionTest, AProgramCutShortAnywhereReadsSafely) {
    const std::string program = ProgramImage("MZ", kVersion);
    constexpr std::size_t kVersionEnd = 0x200 + 0x58 + 40 + 16;
    for (std::size_t size = 0; size < program.size(); ++size) {
        const std::optional<FileVersion> read = ReadFileVersion(program.substr(0, size));
        EXPECT_EQ(read, size < kVersionEnd ? std::nullopt : std::optional<FileVersion>(kVersion)) << size;
    }
}

TEST(ProgramVersionTest, AnUpdateGoesBackWhenItIsOlderOrHasNoVersion) {
    const FileVersion installed{{4, 0, 132, 0}};
    const struct {
        std::optional<FileVersion> update, installed;
        bool isRollback;
    } cases[] = {
        {FileVersion{{4, 0, 100, 0}}, installed, true},
        {FileVersion{{3, 9, 999, 9}}, installed, true},
        {std::nullopt, installed, true},
        {installed, installed, false},
        {FileVersion{{4, 0, 132, 1}}, installed, false},
        {FileVersion{{5, 0, 0, 0}}, installed, false},
        {FileVersion{{1, 0, 0, 0}}, std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRollback(c.update, c.installed), c.isRollback)
            << (c.update ? c.update->parts[2] : -1) << " over " << (c.installed ? c.installed->parts[2] : -1);
}

} // namespace
} // namespace updater::testing
