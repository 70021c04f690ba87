// apps/WindowsRuntime.cpp: linked into every Windows program. Our Windows programs are built without
// exceptions, so a failure the C++ library would throw can only end the process. These definitions end
// it quietly and at once: the library's own versions print a demangled message and build exception
// objects, which brings the demangler, the reference-counted strings and the exception classes (about
// 110 KB in all) into the engines that every package carries.
#include <bits/functexcept.h>
#include <cstdlib>
#include <ctime>
#include <new>
#include <windows.h>

namespace {
[[noreturn]] void EndProcess() {
    ExitProcess(3);
}

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        EndProcess();
    return block;
}
} // namespace

// The library's allocation operators throw std::bad_alloc, which brings its exception runtime and, with
// it, the threads library (about 30 KB) into every program.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

// std::this_thread::sleep_for ends in the threads library's nanosleep, which brings that whole library
// (about 20 KB); a plain wait does for our retries.
extern "C" int nanosleep(const timespec* request, timespec* remain) {
    const long long ms = request->tv_sec * 1000LL + (request->tv_nsec + 999999) / 1000000;
    Sleep(static_cast<DWORD>(ms));
    if (remain != nullptr)
        *remain = {};
    return 0;
}

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    EndProcess();
}
} // namespace __gnu_cxx

namespace std {
void __throw_bad_exception() {
    EndProcess();
}
void __throw_bad_alloc() {
    EndProcess();
}
void __throw_bad_array_new_length() {
    EndProcess();
}
void __throw_bad_cast() {
    EndProcess();
}
void __throw_bad_typeid() {
    EndProcess();
}
void __throw_logic_error(const char*) {
    EndProcess();
}
void __throw_domain_error(const char*) {
    EndProcess();
}
void __throw_invalid_argument(const char*) {
    EndProcess();
}
void __throw_length_error(const char*) {
    EndProcess();
}
void __throw_out_of_range(const char*) {
    EndProcess();
}
void __throw_out_of_range_fmt(const char*, ...) {
    EndProcess();
}
void __throw_runtime_error(const char*) {
    EndProcess();
}
void __throw_range_error(const char*) {
    EndProcess();
}
void __throw_overflow_error(const char*) {
    EndProcess();
}
void __throw_underflow_error(const char*) {
    EndProcess();
}
void __throw_bad_function_call() {
    EndProcess();
}
} // namespace std
