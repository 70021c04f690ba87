// platform/Shell.h: special folders, shell links, opening documents and restarting the computer.
#pragma once

#include "common/Status.h"

#include <string>
#include <string_view>

namespace platform {

struct ShellLink {
    std::string target;
    std::string arguments;
    std::string workingDirectory;
    std::string description;
    std::string iconPath;
    int iconIndex = 0;
    int showCommand = 1; // SW_SHOWNORMAL
    int hotKey = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    /// A special folder by the names of the scripting shell: "Desktop", "Programs", "StartMenu",
    /// "Startup", "AllUsersDesktop", "AllUsersPrograms", "AllUsersStartMenu", "AllUsersStartup",
    /// "Favorites", "MyDocuments", "SendTo", "Fonts", "Templates", "AppData". Empty when unknown.
    virtual std::string SpecialFolder(std::string_view name) = 0;
    virtual common::Status CreateLink(std::string_view linkPath, const ShellLink& link) = 0;
    /// The shell's "open" action on a document, folder or web address.
    virtual common::Status Open(std::string_view target) = 0;
    virtual common::Status RestartComputer() = 0;
};

} // namespace platform
