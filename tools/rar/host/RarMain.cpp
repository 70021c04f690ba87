// tools/rar/host/RarMain.cpp: the native archiver rar.
#include "tools/rar/host/NativeMain.h"

int main(int argc, char** argv) {
    return rar::host::RunNativeTool(rar::Program::Rar, argc, argv);
}
