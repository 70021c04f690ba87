// script/model/Script.h: the project model of one installation script: scalar fields, six ordered lists
// and the background settings, with the values of a new script.
#pragma once

#include "script/model/Background.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace script {

inline constexpr std::string_view kNewProgramName = "Приложение v. 1.0";
/// The font of a new script, and the font an empty font line of a script file reads as.
inline constexpr std::string_view kDefaultFontName = "Tahoma";

/// A list whose entries have a display text and a partner text (target name and source path, for
/// example), kept as two parallel sequences. Every edit keeps them of equal length; the one exception
/// is a pair section with an odd number of lines in a script file, which leaves `display` one longer
/// per such section. A partner that is missing reads as "".
struct PairList {
    std::vector<std::string> display;
    std::vector<std::string> partner;

    /// The number of entries: the longer of the two sequences.
    std::size_t Size() const { return display.size() > partner.size() ? display.size() : partner.size(); }
    /// The texts of entry i, "" where a sequence is too short.
    const std::string& DisplayAt(std::size_t i) const;
    const std::string& PartnerAt(std::size_t i) const;
    void Clear();
    bool operator==(const PairList&) const = default;
};

/// The six lists, in the order the script file carries them.
enum class ListId { Files, SystemFiles, Fonts, RegistryValues, CustomDialogs, Shortcuts };

struct Script {
    std::string programName{kNewProgramName};
    std::string defaultFont{kDefaultFontName};
    bool useUninstaller = true;
    bool addToProgramList = true;
    bool archivePayload = true;
    bool noMaintenanceWindow = false;
    std::string defaultFolder;
    bool lockDefaultFolder = false;

    /// File entries (installed name, source path) and group lines (keyword or value, empty partner).
    PairList files;
    PairList systemFiles;                    // file name, source path
    PairList fonts;                          // font file name, source path
    PairList customDialogs;                  // dialog file name, full path
    std::vector<std::string> registryValues; // registration-file lines
    std::vector<std::string> shortcuts;      // shell.ini lines

    Background background;

    bool operator==(const Script&) const = default;
};

/// Empties one list.
void ClearList(Script& script, ListId list);

/// Empties all six lists; fields and background settings stay.
void ClearAllLists(Script& script);

/// A copy of the scalar fields and background settings, with empty lists.
Script CopyWithoutLists(const Script& script);

} // namespace script
