// common/package/Warnings.h: warnings.ini, the custom warning box Setup shows before or after the
// installation: title, style, the message between two fixed marker lines, Windows version, before flag.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace common::package {

/// The message box icon; the values are the system's message box style values.
enum class WarningIcon { Information = 64, Warning = 48, Error = 16, Question = 32 };
/// The message box buttons; the values are the system's message box style values.
enum class WarningButtons { OkCancel = 1, YesNo = 4, AbortRetryIgnore = 2, Ok = 0 };

/// In the order of the custom warning window's two lists.
inline constexpr std::array<WarningIcon, 4> kWarningIconList = {
    WarningIcon::Information, WarningIcon::Warning, WarningIcon::Error, WarningIcon::Question};
inline constexpr std::array<WarningButtons, 4> kWarningButtonsList = {
    WarningButtons::OkCancel, WarningButtons::YesNo, WarningButtons::AbortRetryIgnore, WarningButtons::Ok};

/// The style number: icon value + buttons value ("Вопрос" with "Да, Нет" is 36).
int WarningStyle(WarningIcon icon, WarningButtons buttons);

/// 256 capital letters and "/ /A\ \ " (ending in a blank): 264 characters.
inline constexpr std::string_view kWarningBeginMarker =
    "XRCWSFFVVPIWHNULUNPCWURBFLVILJPQXJJOTQFNWHQNIXDDCEWTWMSSFCEFMTPI"
    "YFKYBINXEXQEPPDTDVXKXDFJITEQMKQYGRLPCYNOFORVQGKLKMXCFUBBIKLHUCXQ"
    "HISHJQOGMYYMRXLVLWGSGLIRJUMRUSYHOSTXJHVWNQFEYOMMLOGKNVJJQLNJVKFY"
    "PJTPKRWNNHHUYFTDSFOTONKSRDUFDBHPPBBGRIWFVYIMHWUUTVOLOERKSTVRESHF"
    "/ /A\\ \\ ";
/// 256 capital letters and "/ /2\ \ " (ending in a blank): 264 characters.
inline constexpr std::string_view kWarningEndMarker =
    "MWSNUFRQKERCJPGPIKWRQNVUGQDGEKLSEEJOLFIRCLIDSXXWFRORHNNVWYUHOKDT"
    "UFTVDISYSMFKKXOXQSFSXVEDOYLHGLTBMGKWTIJFKMQLBGGFHTWFPVVEFHDPWSLC"
    "DNCELJBHTTIMSGQGRBNBGDMEPHMPNTCJNOSFCQRILUYTJHHGJBFIQEELHIEQFUTK"
    "EOKFMRJICCPUBOYOFJPJIFOMXPUXVCKLVWBNDSFQTDHCRPPORJGKYMFNOQMYNDUS"
    "/ /2\\ \\ ";

struct CustomWarning {
    std::string title;
    WarningIcon icon = WarningIcon::Information;
    WarningButtons buttons = WarningButtons::Ok;
    std::string text;    // may hold line breaks: each line of the text becomes a line of the file
    std::string version; // "major.minor.build" for which alone the box shows, or empty for every version
    bool showBefore = false;
};

/// Title, style number, begin marker, the text's lines (an empty text is one empty line), end marker,
/// version and before flag ("1"/"0"), the last two with surrounding blanks removed.
std::string WriteWarnings(const CustomWarning& warning);

struct WarningFile {
    std::string title;
    long long style = 0; // the numeric value of line 2
    std::string text;    // the lines between line 3 and the end marker, joined by CR LF
    bool hasEndMarker = false;
    std::string version; // the line after the end marker; empty: every Windows version
    /// The numeric value of the file's last line is 1, as Setup decides after reading the file to its end.
    bool showBefore = false;
};

/// Line 3 is skipped unread; the text runs to the first line equal to the end marker, or to the end of
/// the file. An empty file gives nullopt: no warning (pass "" for a missing file).
std::optional<WarningFile> ReadWarnings(std::string_view bytes);

} // namespace common::package
