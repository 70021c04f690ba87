// platform/tests/ForwardingFileSystem.h: a file system for tests that passes every call to another one;
// a test overrides the calls it wants to fail.
#pragma once

#include "platform/FileSystem.h"

namespace platform::testing {

// Every FileSystem call goes unchanged to inner_. A subclass overrides only the calls it wants to
// change and uses inner_ for the real work.
class ForwardingFileSystem : public FileSystem {
  public:
    // Keeps a reference only, so inner must outlive this object.
    explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

    bool FileExists(std::string_view p) override { return inner_.FileExists(p); }
    bool DirectoryExists(std::string_view p) override { return inner_.DirectoryExists(p); }
    common::Result<std::uint64_t> FileSize(std::string_view p) override { return inner_.FileSize(p); }
    common::Result<LocalTime> LastWriteTime(std::string_view p) override { return inner_.LastWriteTime(p); }
    common::Result<std::unique_ptr<FileStream>> OpenRead(std::string_view p) override {
        return inner_.OpenRead(p);
    }
    // Streams come straight from inner, so a subclass that wants to fail writes must wrap them, as
    // FaultyFileSystem does.
    common::Result<std::unique_ptr<FileStream>> OpenWrite(std::string_view p) override {
        return inner_.OpenWrite(p);
    }
    common::Status CreateDirectory(std::string_view p) override { return inner_.CreateDirectory(p); }
    common::Status CreateProtectedDirectory(std::string_view p) override {
        return inner_.CreateProtectedDirectory(p);
    }
    common::Status RemoveDirectory(std::string_view p) override { return inner_.RemoveDirectory(p); }
    common::Status RemoveFile(std::string_view p) override { return inner_.RemoveFile(p); }
    // The replacing move and the move within a volume are separate calls, so a test can refuse one
    // while the other still works.
    common::Status MoveFile(std::string_view from, std::string_view to) override {
        return inner_.MoveFile(from, to);
    }
    common::Status MoveWithinVolume(std::string_view from, std::string_view to) override {
        return inner_.MoveWithinVolume(from, to);
    }
    common::Status RemoveAtRestart(std::string_view p) override { return inner_.RemoveAtRestart(p); }
    common::Result<std::vector<FileInfo>> List(std::string_view f, std::string_view p) override {
        return inner_.List(f, p);
    }
    std::vector<std::string> Drives() override { return inner_.Drives(); }
    bool IsLink(std::string_view p) override { return inner_.IsLink(p); }
    common::Result<std::string> CurrentDirectory() override { return inner_.CurrentDirectory(); }
    common::Status SetCurrentDirectory(std::string_view p) override { return inner_.SetCurrentDirectory(p); }

  protected:
    // Protected, so subclasses reach the wrapped file system directly.
    FileSystem& inner_;
};

} // namespace platform::testing
