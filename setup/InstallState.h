// setup/InstallState.h: the install state of the wizard window that every Setup window reads and
// writes. Flags are 16-bit values, -1 true and 0 false, as the package files and dialogs use them.
#pragma once

#include "setup/GroupTable.h"

#include <cstdint>
#include <string>

namespace setup {

using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

struct InstallState {
    std::uint8_t DaDat = 0; // 1 English, 0 Russian
    std::string LNCp;       // first line of codepage.dat
    std::string ProgN;      // program name, first line of progn.des
    std::string Lin;        // the raw first line of progn.des
    std::string InitDir;    // package folder at start-up
    std::string CurInst;
    Flag UseBitmap = kFalse;
    Flag NoMaint = kFalse;
    Flag NoUnpak = kFalse;
    std::string LiLi; // first line of unpak.dat
    Flag Rarr = kFalse;
    std::string TMP;
    std::string FLD;  // progn.des line 24
    std::string FLD2; // progn.des line 25
    std::string PFils;
    std::string DPath;
    Flag ACT = kFalse;
    std::string repairRoot;     // in re-install mode: the first installation's destination, from p.dat
    std::string windowsVersion; // "major.minor.build"

    // Page state of the wizard.
    Flag bSType = kFalse;
    Flag StrFound = kFalse; // files.lst has a "[Group]" line
    Flag bEndFlag = kFalse;
    Flag GOT = kFalse;  // finish page
    Flag GOT1 = kFalse; // restart page

    // File installation.
    std::string InstallRoot; // the destination as confirmed when copying starts
    int MaxFiles = 0;        // lines of files.lst
    GroupTable groups;
    /// Set by the exit question; the running file copy watches it.
    bool cancelCopy = false;
};

} // namespace setup
