// apps/WindowsRuntime.cpp: linked into every Windows program. Our Windows programs are built without
// exceptions, so a failure the C++ library would throw can only end the process. These definitions end
// it quietly and at once: the library's own versions print a demangled message and build exception
// objects, which brings the demangler, the reference-counted strings and the exception classes (about
// 110 KB in all) into the engines that every package carries.
#include <bits/functexcept.h>
#include <windows.h>

namespace {
[[noreturn]] void EndProcess() {
    ExitProcess(3);
}
} // namespace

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
} // namespace std
