// platform/win32/Scoped.h: owners for every kind of OS resource our Win32 code holds, so that nothing is
// leaked on an early return and no raw handle leaves platform/win32.
#pragma once

#include "platform/win32/Win32Api.h"

#include <objbase.h>

#include <utility>

namespace platform::win32 {

/// A kernel handle closed with CloseHandle; both null and INVALID_HANDLE_VALUE mean "none".
class ScopedHandle {
  public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle() { Close(); }
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    /// Closes the handle now; false (with GetLastError set) when CloseHandle fails.
    bool Close() {
        if (!IsValid())
            return true;
        return ::CloseHandle(std::exchange(handle_, nullptr)) != FALSE;
    }

  private:
    HANDLE handle_ = nullptr;
};

/// A search handle of FindFirstFileW, closed with FindClose.
class ScopedFind {
  public:
    explicit ScopedFind(HANDLE handle) : handle_(handle) {}
    ~ScopedFind() {
        if (IsValid())
            ::FindClose(handle_);
    }
    ScopedFind(const ScopedFind&) = delete;
    ScopedFind& operator=(const ScopedFind&) = delete;

    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

/// Memory handed out by the shell or COM, freed with CoTaskMemFree.
template <class T> class ScopedCoMemory {
  public:
    ScopedCoMemory() = default;
    ~ScopedCoMemory() { ::CoTaskMemFree(pointer_); }
    ScopedCoMemory(const ScopedCoMemory&) = delete;
    ScopedCoMemory& operator=(const ScopedCoMemory&) = delete;

    T* Get() const { return pointer_; }
    T** Put() { return &pointer_; }

  private:
    T* pointer_ = nullptr;
};

/// Memory handed out by LocalAlloc (security descriptors made from text), freed with LocalFree.
class ScopedLocalMemory {
  public:
    ScopedLocalMemory() = default;
    ~ScopedLocalMemory() { ::LocalFree(pointer_); }
    ScopedLocalMemory(const ScopedLocalMemory&) = delete;
    ScopedLocalMemory& operator=(const ScopedLocalMemory&) = delete;

    void* Get() const { return pointer_; }
    void** Put() { return &pointer_; }

  private:
    void* pointer_ = nullptr;
};

/// A COM interface pointer, released when destroyed.
template <class T> class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() {
        if (pointer_ != nullptr)
            pointer_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    /// For an out-parameter of CoCreateInstance or QueryInterface; the pointer must be empty.
    void** PutVoid() { return reinterpret_cast<void**>(&pointer_); }

  private:
    T* pointer_ = nullptr;
};

/// COM initialised on this thread for as long as it lives (single-threaded apartment, as the shell
/// needs). A thread that already has COM in another mode keeps it; the shell objects still work there.
class ComApartment {
  public:
    ComApartment() {
        const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        mustUninitialize_ = SUCCEEDED(result);
    }
    ~ComApartment() {
        if (mustUninitialize_)
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool mustUninitialize_ = false;
};

} // namespace platform::win32
