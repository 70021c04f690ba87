// tools/uidriver/RemoteBuffer.cpp: memory inside the process that owns a window.
#include "tools/uidriver/RemoteBuffer.h"

namespace uidriver {

// On any failure the constructor returns early, leaving process_ and address_ null, so IsValid()
// is false and the destructor frees only what was actually obtained; size_ is kept either way.
RemoteBuffer::RemoteBuffer(HWND owner, size_t size) : size_(size) {
    DWORD processId = 0;
    GetWindowThreadProcessId(owner, &processId);
    if (processId == 0) {
        return;
    }
    process_ =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                    FALSE, processId);
    if (process_ == nullptr) {
        return;
    }
    // VirtualAllocEx commits whole pages, so the region may be larger than `size`; Write and Read
    // still limit every access to size_.
    address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
    if (address_ != nullptr) {
        // MEM_RELEASE requires a size of 0 and frees the whole region reserved in the constructor.
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    if (process_ != nullptr) {
        CloseHandle(process_);
    }
}

bool RemoteBuffer::Write(size_t offset, const void* data, size_t size) {
    // For example, with size_ 16, offset 8 and size 12 the end is 20 > 16, so nothing is written.
    if (!IsValid() || offset + size > size_) {
        return false;
    }
    SIZE_T written = 0;
    return WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &written) &&
           written == size;
}

bool RemoteBuffer::Read(size_t offset, void* data, size_t size) const {
    if (!IsValid() || offset + size > size_) {
        return false;
    }
    SIZE_T read = 0;
    return ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &read) &&
           read == size;
}

} // namespace uidriver
