// tools/uidriver/RemoteBuffer.h: memory inside the process that owns a window. Common controls such as
// the list view take pointers in their messages, and Windows copies those only inside one process.
#pragma once

#include <cstddef>

#include <windows.h>

namespace uidriver {

class RemoteBuffer {
  public:
    /// Reserves `size` bytes in the process of `owner`; check IsValid().
    RemoteBuffer(HWND owner, size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool IsValid() const { return address_ != nullptr; }
    size_t Size() const { return size_; }

    /// The address inside the owner's process, for message parameters.
    LPARAM At(size_t offset) const { return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset); }

    bool Write(size_t offset, const void* data, size_t size);
    bool Read(size_t offset, void* data, size_t size) const;

  private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_ = 0;
};

} // namespace uidriver
