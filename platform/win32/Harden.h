// platform/win32/Harden.h: process-wide safety settings that every Windows program applies first.
#pragma once

namespace platform::win32 {

/// Restricts DLL loading to System32 and drops the current folder from the DLL search order, so that
/// no DLL planted beside a package or in a download folder is loaded into the program. Call it as the
/// first act of every program, before anything loads a DLL on demand.
void HardenProcess();

} // namespace platform::win32
