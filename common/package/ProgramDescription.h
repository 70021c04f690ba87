// common/package/ProgramDescription.h: progn.des, the program name, dialog font, background window and
// default destination folder of a package (25 lines; packages of earlier builds have 23).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common::package {

inline constexpr int kProgramDescriptionLines = 25;
/// The build writes lines 1 to 23 early and appends lines 24 and 25 later.
inline constexpr int kProgramDescriptionHeadLines = 23;
/// The colour a reader takes for an empty background colour line.
inline constexpr std::string_view kDefaultBackColour = "&H808000";

struct FontLook {
    std::string face;
    std::string size; // as typed, e.g. "30"
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

/// Lines 4 to 23. Colours are kept as written: "&H" + hexadecimal + "&", or decimal digits once the colour
/// dialog has been used (common::colour::Parse reads both).
struct BackgroundLook {
    int style = 0; // 0 blue gradient picture, 1 orange gradient picture, 2 own colour
    std::string caption;
    std::string title;
    FontLook titleFont;
    std::string titleColour;
    std::string shadowColour;
    std::string picture; // full path on the building machine, or empty
    std::string backColour;
    std::string bottomText;
    std::string bottomColour;
    bool isShadowShown = true;
    FontLook bottomFont;
};

struct ProgramDescription {
    std::string programName;
    std::string dialogFont; // empty: the dialogs keep their own fonts
    bool isBackgroundShown = false;
    BackgroundLook background; // written only when the background window is shown
    std::string defaultFolder; // may begin with "$programfiles" or "$windir"; empty: Setup proposes its own
    bool isFolderFixed = false;
};

/// Lines 1 to 23: with the background window off, "0" and 20 empty lines.
std::string WriteProgramDescriptionHead(const ProgramDescription& description);
/// Lines 24 and 25, to append to the head: the default folder and " 1 " or " 0 ", or two empty lines
/// when there is no default folder.
std::string WriteProgramDescriptionTail(const ProgramDescription& description);
/// All 25 lines.
std::string WriteProgramDescription(const ProgramDescription& description);

/// Lines the file lacks read as empty; lines after 25 are ignored. Flags are on when their numeric value
/// is not 0; the style is 0 or 1 only when the line reads as that number, else 2; an empty background
/// colour reads as kDefaultBackColour; only the value 1 on line 25 fixes the folder.
ProgramDescription ReadProgramDescription(std::string_view bytes);

/// No folder can hold a longer program name: with C:\pk_data\ and the names of its files it would pass
/// the system's limit for a name.
inline constexpr std::size_t kMaxProgramNameLength = 200;

/// The program name names folders (C:\pk_data\<name>, <WINDIR>\SYSTEM\<name>_sys.lst) on the installing
/// machine: it is safe to use there only when, trimmed as ProgramFolderName trims it, it is a plain file
/// name, and it has at most kMaxProgramNameLength characters.
bool IsSafeProgramName(std::string_view programName);

/// The name by which the installing machine knows the program: trailing dots and blanks removed, as
/// Windows removes them when it makes the folder ("Acme Inc." gives the folder "Acme Inc"). Every writer
/// and reader names the program by it: C:\pk_data\<name>, the Uninstall and Software keys,
/// <name>_sys.lst and the removal log, so "Acme Inc." and "Acme Inc" are one program.
std::string ProgramFolderName(std::string_view programName);

/// A progn.des that no build writes: a program name longer than kMaxProgramNameLength characters, or a
/// program name or default folder holding a control character (the system would see the path cut at a
/// NUL). Setup stops on such a package.
bool IsDamaged(const ProgramDescription& description);

} // namespace common::package
