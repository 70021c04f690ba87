// script/format/ScriptSections.cpp: option keys and the recognition of option header lines.
#include "script/format/ScriptSections.h"

namespace script::format {

// SectionOfHeader compares these keys exactly, and OptionHeader and the writer write them, so
// changing a key changes which files are read.
std::string_view SectionKey(Section section) {
    switch (section) {
    case Section::MainWindowTitle:
        return "MainWindowTitle";
    case Section::UseUnpak:
        return "UseUnpak";
    case Section::UseArchiver:
        return "UseArchiver";
    case Section::NoMaintenance:
        return "NoMaintenance";
    case Section::AutoReg:
        return "AutoReg";
    case Section::DefaultFont:
        return "DefaultFont";
    case Section::AllFiles:
        return "AllFiles";
    case Section::SystemFiles:
        return "SystemFiles";
    case Section::FontFiles:
        return "FontFiles";
    case Section::WinRegEntries:
        return "WinRegEntries";
    case Section::WindowType:
        return "WindowType*EXWINDTYPE";
    case Section::CustomDialogs:
        return "CustomDialogs";
    case Section::ShortcutList:
        return "ShortcutList";
    case Section::DefaultFolder:
        return "DefaultFolder";
    case Section::DisableFolderChange:
        return "DisableFolderChange";
    }
    // This is reached only for a value outside the enumerators. The empty key matches no header,
    // because the header form needs a non-empty key.
    return {};
}

std::string OptionHeader(Section section) {
    std::string header(kOptionPrefix);
    header += SectionKey(section);
    header += kOptionSuffix;
    return header;
}

// The strict size check keeps the key non-empty: "Set Option =" has 12 characters and fails, while
// "Set Option X=" has 13 and passes.
bool HasOptionHeaderForm(std::string_view line) {
    return line.size() > kOptionPrefix.size() + kOptionSuffix.size() && line.starts_with(kOptionPrefix) &&
           line.ends_with(kOptionSuffix);
}

std::optional<Section> SectionOfHeader(std::string_view line) {
    if (!HasOptionHeaderForm(line))
        return std::nullopt;
    // For "Set Option AutoReg=" the key is "AutoReg".
    const std::string_view key =
        line.substr(kOptionPrefix.size(), line.size() - kOptionPrefix.size() - kOptionSuffix.size());
    // A linear scan over the fifteen keys, in which letter case and surrounding blanks count.
    for (Section section : kSections) {
        if (SectionKey(section) == key)
            return section;
    }
    return std::nullopt;
}

} // namespace script::format
