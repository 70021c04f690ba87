// setup/StartUp.h: the decisions Setup takes while it starts, kept apart from the window so that
// they can be tested without one: command line and default destination.
#pragma once

#include "common/Switches.h"

#include <string>
#include <string_view>

namespace setup {

enum class RunMode { Install, Maintain, MaintainRemove, BadMaintainSwitch };

struct CommandLine {
    RunMode mode = RunMode::Install;
    std::string maintenanceFolder; // between "startset" and "endset", trimmed
    common::Switches switches;     // in maintenance, only those after "endset"
};

/// Reads Setup's whole command line: "-MAINTAIN"/"/MAINTAIN" with "startset <folder> endset"
/// (any letter case; the folder may hold blanks), and "-unpak"/"/unpak" for straight removal; and the
/// switches of an unattended run.
CommandLine ParseCommandLine(std::string_view commandLine);

/// The default destination: progn.des line 24 with "$programfiles" or "$windir" replaced, or,
/// when that line is empty, the program files folder + "\" + the program name as its folder is named
/// (ProgramFolderName).
std::string DefaultDestination(std::string_view folderLine, std::string_view programName,
                               std::string_view programFiles, std::string_view windowsFolder);

/// The top of the folder label in twips by the length of its text; `currentTop` when unchanged.
int FolderLabelTop(std::string_view folderText, int currentTop);

} // namespace setup
