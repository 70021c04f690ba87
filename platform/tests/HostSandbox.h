// platform/tests/HostSandbox.h: a fresh temporary folder per test, removed when the test ends, whose
// subfolder "c" is drive C: of a HostFileSystem, plus host-side helpers to set up and inspect files.
#pragma once

#include "platform/host/HostFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace platform::host {

class HostSandbox {
  public:
    HostSandbox() : root_(MakeRoot()), fs_({{'C', root_ + "/c"}}, "C:\\") {}
    ~HostSandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    HostSandbox(const HostSandbox&) = delete;
    HostSandbox& operator=(const HostSandbox&) = delete;

    HostFileSystem& fs() { return fs_; }
    const std::string& root() const { return root_; }
    /// The host path of a path below drive C:, written with "/" ("Data/a.txt").
    std::string OnC(std::string_view below) const { return root_ + "/c/" + std::string(below); }

    void WriteHostFile(std::string_view below, std::string_view bytes) const {
        const std::filesystem::path path = OnC(below);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string ReadHostFile(std::string_view below) const {
        std::ifstream in(OnC(below), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool HostExists(std::string_view below) const { return std::filesystem::exists(OnC(below)); }

  private:
    static std::string MakeRoot() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pakrona-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a sandbox folder";
        std::filesystem::create_directories(pattern + "/c");
        return pattern;
    }

    std::string root_;
    HostFileSystem fs_;
};

} // namespace platform::host
