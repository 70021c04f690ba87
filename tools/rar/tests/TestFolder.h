// tools/rar/tests/TestFolder.h: a fresh temporary folder per test with helpers to write, read and list
// files, and to run a program (the native tools, 7z) with its output captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace rar::test {

struct ProcessResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

class TestFolder {
  public:
    TestFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pakrona-rar-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder";
        root_ = pattern;
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    /// The host path of a path below the folder.
    std::string Path(std::string_view below) const { return root_ + "/" + std::string(below); }

    void Write(std::string_view below, std::string_view bytes) const {
        const std::filesystem::path path = Path(below);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Read(std::string_view below) const {
        std::ifstream in(Path(below), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(std::string_view below) const { return std::filesystem::exists(Path(below)); }
    /// The names in a folder below this one, sorted.
    std::vector<std::string> List(std::string_view below) const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Path(below), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string root_;
};

/// Runs `program` with exactly these argv words (argv[0] included), standard input closed, in `folder`.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& argv,
                                const std::string& folder, const std::string& outputFile) {
    ProcessResult result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile, std::ios::binary);
    result.output = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

/// The path of 7-Zip's `7z` (Debian's p7zip-full), or "" when it is not installed.
inline std::string SevenZipPath() {
    for (const char* candidate : {"/usr/bin/7z", "/usr/local/bin/7z"})
        if (::access(candidate, X_OK) == 0)
            return candidate;
    return "";
}

} // namespace rar::test
