// common/package/tests/PackageFolderTest.cpp: the package folder path rule.
#include "common/package/PackageFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace common::package;

TEST(PackageFolderTest, OutputFieldOrDefault) {
    const struct {
        std::string outputFolder;
        std::string programName;
        std::string folder;
    } cases[] = {
        {"", "Приложение v. 1.0", "C:\\Приложение v. 1.0.install"},
        {"D:\\Out", "App", "D:\\Out"},
        {"D:\\Out\\", "App", "D:\\Out"},     // one trailing backslash makes no other package
        {"D:\\Out\\\\", "App", "D:\\Out\\"}, // only one is dropped
        {"D:\\", "App", "D:"},               // files are then "D:" + "\" + name
        {"D:\\Out\\X", "App", "D:\\Out\\X"}, // a one-letter last level
        {" ", "App", " "},                   // only an empty field means the default
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackageFolder(c.outputFolder, c.programName), c.folder) << c.outputFolder;
}

TEST(PackageFolderTest, DefaultFolderAndFilePaths) {
    EXPECT_EQ(DefaultPackageFolder("App"), "C:\\App.install");
    EXPECT_EQ(PackageFilePath("C:\\App.install", kFileListFile), "C:\\App.install\\files.lst");
    EXPECT_EQ(PackageFilePath(PackageFolder("D:\\", "App"), kCodePageFile), "D:\\codepage.dat");
}

} // namespace
