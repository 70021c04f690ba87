// platform/win32/tests/TempFolder.h: a fresh folder in the user's temporary folder for one test, removed
// with its contents afterwards through the file system under test.
#pragma once

#include "common/WinPath.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32FileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::win32 {

class TempFolder {
  public:
    // The name joins the process id and a per-process counter, such as pakrona-test-4242-1 and
    // then -2. Folders thus differ across the tests of one run and across runs side by side.
    TempFolder() {
        static int count = 0;
        wchar_t temp[MAX_PATH + 1] = {};
        ::GetTempPathW(MAX_PATH + 1, temp);
        path_ =
            common::winpath::Join(Narrow(temp), "pakrona-test-" + std::to_string(::GetCurrentProcessId()) +
                                                    "-" + std::to_string(++count));
        // A failed creation marks the test as failed but does not stop it.
        EXPECT_TRUE(fs_.CreateDirectory(path_).ok()) << path_;
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return common::winpath::Join(path_, name); }

  private:
    // Works depth first: contents go before their folder. A directory link is removed as an entry
    // and not followed, so the tree it points to survives. Every failure is ignored, so cleanup
    // removes as much as it can.
    void RemoveTree(const std::string& folder) {
        auto entries = fs_.List(folder, "*");
        if (entries.ok()) {
            for (const FileInfo& entry : entries.value()) {
                const std::string child = common::winpath::Join(folder, entry.name);
                if (entry.isDirectory && !fs_.IsLink(child))
                    RemoveTree(child);
                else if (entry.isDirectory)
                    (void)fs_.RemoveDirectory(child);
                else
                    (void)fs_.RemoveFile(child);
            }
        }
        (void)fs_.RemoveDirectory(folder);
    }

    Win32FileSystem fs_;
    std::string path_;
};

} // namespace platform::win32
