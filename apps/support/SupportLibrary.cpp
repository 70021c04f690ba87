// apps/support/SupportLibrary.cpp: the support library every package carries as msvbvm60.dll. Our
// engines are statically linked and need nothing from it; it holds the version record of the engines it
// travels with, so that a package's files can all be told apart by their properties.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
