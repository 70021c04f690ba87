// tools/rar/host/UnrarMain.cpp: the native extractor unrar.
#include "tools/rar/host/NativeMain.h"

int main(int argc, char** argv) {
    return rar::host::RunNativeTool(rar::Program::Unrar, argc, argv);
}
