// script/format/ScriptSections.h: the fixed lines of a script file and its fifteen option sections, shared
// by the writer and the reader.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace script::format {

inline constexpr std::string_view kHeaderLine = "Pakrona 4 Script File";
inline constexpr std::string_view kEndLine = "EndScript";
inline constexpr std::string_view kOptionPrefix = "Set Option ";
inline constexpr std::string_view kOptionSuffix = "=";

/// The sections in file order, named after their option keys. The reader's state inside each is given
/// in the comment.
enum class Section {
    MainWindowTitle,     // WTITLE: program name
    UseUnpak,            // UNPAK: use uninstaller
    UseArchiver,         // ARCHI: archive the payload
    NoMaintenance,       // NMAINT: no maintenance window
    AutoReg,             // AREG: add to Windows program list
    DefaultFont,         // DFONT: default font
    AllFiles,            // AFILES: file list, pairs
    SystemFiles,         // SFILES: system file list, pairs
    FontFiles,           // FFILES: font list, pairs
    WinRegEntries,       // REGISTRY: registry value list
    WindowType,          // WINDTYPE: the 21 background settings
    CustomDialogs,       // CDLG: custom dialog list, pairs
    ShortcutList,        // SHCUT: shortcut list
    DefaultFolder,       // DEFFOLDER: default folder
    DisableFolderChange, // DEFDISABLE: lock default folder
};

inline constexpr std::array<Section, 15> kSections = {
    Section::MainWindowTitle, Section::UseUnpak,      Section::UseArchiver,
    Section::NoMaintenance,   Section::AutoReg,       Section::DefaultFont,
    Section::AllFiles,        Section::SystemFiles,   Section::FontFiles,
    Section::WinRegEntries,   Section::WindowType,    Section::CustomDialogs,
    Section::ShortcutList,    Section::DefaultFolder, Section::DisableFolderChange,
};

/// The option key, such as "MainWindowTitle" or "WindowType*EXWINDTYPE".
std::string_view SectionKey(Section section);

/// The section's header line: "Set Option " + key + "=".
std::string OptionHeader(Section section);

/// The section whose header is exactly this line (letter case counts), or none.
std::optional<Section> SectionOfHeader(std::string_view line);

/// True for a line of the header form "Set Option " + a non-empty key + "=", known key or not.
bool HasOptionHeaderForm(std::string_view line);

} // namespace script::format
