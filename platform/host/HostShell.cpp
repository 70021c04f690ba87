// platform/host/HostShell.cpp: special folder table, text links and recorded shell actions.
#include "platform/host/HostShell.h"

#include "common/WinPath.h"
#include "platform/FileTransfer.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace platform::host {

namespace {

// The folder under which a special folder lies.
enum class Root { Profile, Public, ProgramData, Windows };

struct FolderPlace {
    std::string_view name;
    Root root;
    std::string_view below;
};

// Looked up by name ignoring case; for example "startup" resolves to
// C:\Users\<user>\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Startup.
constexpr FolderPlace kFolders[] = {
    {"Desktop", Root::Profile, "Desktop"},
    {"Programs", Root::Profile, "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
    {"StartMenu", Root::Profile, "AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
    {"Startup", Root::Profile, "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
    {"AllUsersDesktop", Root::Public, "Desktop"},
    {"AllUsersPrograms", Root::ProgramData, "Microsoft\\Windows\\Start Menu\\Programs"},
    {"AllUsersStartMenu", Root::ProgramData, "Microsoft\\Windows\\Start Menu"},
    {"AllUsersStartup", Root::ProgramData, "Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
    {"Favorites", Root::Profile, "Favorites"},
    {"MyDocuments", Root::Profile, "Documents"},
    {"SendTo", Root::Profile, "AppData\\Roaming\\Microsoft\\Windows\\SendTo"},
    {"Fonts", Root::Windows, "Fonts"},
    {"Templates", Root::Profile, "AppData\\Roaming\\Microsoft\\Windows\\Templates"},
    {"AppData", Root::Profile, "AppData\\Roaming"},
};

// First line of every link file; ReadLink refuses a file that does not start with it.
constexpr std::string_view kLinkHeader = "[host shell link]";

} // namespace

HostShell::HostShell(FileSystem& fs, Environment& env, std::string userName)
    : fs_(fs), env_(env), userName_(std::move(userName)) {}

// The folder is created, with its parents, on every call before it is returned; an unknown name
// returns an empty string and creates nothing. The Windows root comes from the environment, the
// other roots are fixed paths on C.
std::string HostShell::SpecialFolder(std::string_view name) {
    for (const FolderPlace& place : kFolders) {
        if (!common::winpath::EqualsIgnoreCase(place.name, name))
            continue;
        std::string root;
        switch (place.root) {
        case Root::Profile:
            root = "C:\\Users\\" + userName_;
            break;
        case Root::Public:
            root = "C:\\Users\\Public";
            break;
        case Root::ProgramData:
            root = "C:\\ProgramData";
            break;
        case Root::Windows:
            root = env_.WindowsFolder();
            break;
        }
        const std::string folder = common::winpath::Join(root, place.below);
        MakePath(fs_, folder);
        return folder;
    }
    return {};
}

// Line ends and "%" in a field are written as %0A, %0D and %25, so that every field stays on its line.
static std::string Escaped(std::string_view value) {
    // "%" is escaped as well, so a value that really holds "%0A" is written "%250A" and reads back
    // unchanged. For example "50%\n" becomes "50%250A".
    std::string text;
    for (char c : value) {
        if (c == '%')
            text += "%25";
        else if (c == '\n')
            text += "%0A";
        else if (c == '\r')
            text += "%0D";
        else
            text += c;
    }
    return text;
}

// Scans left to right and skips past each decoded code, so "%250A" gives "%0A" and not a line end;
// any other "%" sequence is kept as it stands.
static std::string Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string_view code = value.substr(i, 3);
        if (code == "%25" || code == "%0A" || code == "%0D") {
            text += code == "%25" ? '%' : code == "%0A" ? '\n' : '\r';
            i += 2;
            continue;
        }
        text += value[i];
    }
    return text;
}

// Text that does not start with a number, or is empty, gives 0; only the leading digits count, so
// "12x" gives 12, and a leading "-" is accepted.
static int NumberOf(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The header, then one "key=value" line per field with numbers in decimal; the file is written
// whole through WriteAll.
common::Status HostShell::CreateLink(std::string_view linkPath, const ShellLink& link) {
    std::string text(kLinkHeader);
    text += "\ntarget=" + Escaped(link.target);
    text += "\narguments=" + Escaped(link.arguments);
    text += "\nworkingDirectory=" + Escaped(link.workingDirectory);
    text += "\ndescription=" + Escaped(link.description);
    text += "\niconPath=" + Escaped(link.iconPath);
    text += "\niconIndex=" + std::to_string(link.iconIndex);
    text += "\nshowCommand=" + std::to_string(link.showCommand);
    text += "\nhotKey=" + std::to_string(link.hotKey);
    text += "\n";
    return fs_.WriteAll(linkPath, text);
}

// Lines without "=", the header line among them, and unknown keys are skipped; a missing key keeps
// the ShellLink default and a repeated key takes its last value. Each line splits at its first
// "=", so values may themselves contain "=".
common::Result<ShellLink> HostShell::ReadLink(FileSystem& fs, std::string_view linkPath) {
    auto bytes = fs.ReadAll(linkPath);
    if (!bytes.ok())
        return bytes.status();
    std::string_view text = bytes.value();
    if (text.substr(0, kLinkHeader.size()) != kLinkHeader)
        return common::Status::Error(common::ErrorCode::InvalidData,
                                     "read link '" + std::string(linkPath) + "': not a host shell link");
    ShellLink link;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Steps past the line end; after the final "\n" the loop ends without reading an empty
        // line.
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string value = Unescaped(line.substr(equals + 1));
        if (key == "target")
            link.target = value;
        else if (key == "arguments")
            link.arguments = value;
        else if (key == "workingDirectory")
            link.workingDirectory = value;
        else if (key == "description")
            link.description = value;
        else if (key == "iconPath")
            link.iconPath = value;
        else if (key == "iconIndex")
            link.iconIndex = NumberOf(value);
        else if (key == "showCommand")
            link.showCommand = NumberOf(value);
        else if (key == "hotKey")
            link.hotKey = NumberOf(value);
    }
    return link;
}

// Only recorded; nothing is opened.
common::Status HostShell::Open(std::string_view target) {
    opened.emplace_back(target);
    return common::Status::Ok();
}

// Only counted; the computer is not restarted.
common::Status HostShell::RestartComputer() {
    ++restartRequests;
    return common::Status::Ok();
}

} // namespace platform::host
