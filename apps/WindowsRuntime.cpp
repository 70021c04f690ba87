// apps/WindowsRuntime.cpp: linked into every Windows program. A C++ terminate that would print a
// demangled message ends the process quietly instead; this keeps the demangler (about 70 KB) out
// of the engines that every package carries.
#include <windows.h>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    ExitProcess(3);
}
} // namespace __gnu_cxx
