// launcher/PrivateFolder.h: the folder the package is extracted into: a new one with a random name in the
// temporary folder, that only Administrators and SYSTEM may change, held open so that nobody can rename
// it and put another in its place between the extraction and Setup's start.
#pragma once

#include <windows.h>

namespace launcher {

class PrivateFolder {
  public:
    PrivateFolder() = default;
    ~PrivateFolder() { Remove(); }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool Create();
    const wchar_t* Path() const { return path_; }
    /// Deletes the files in it and the folder; nothing when it was not made.
    void Remove();

  private:
    wchar_t path_[MAX_PATH + 32] = {};
    HANDLE pin_ = INVALID_HANDLE_VALUE;
};

} // namespace launcher
