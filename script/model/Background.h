// script/model/Background.h: the 21 settings of the installer's background window that a script
// carries, in the order of the script file, with the values of a new script.
#pragma once

#include <string>
#include <string_view>

namespace script {

inline constexpr int kBackgroundValueCount = 21;

/// Style indices of the background kind box; kNoBackgroundStyle when none is chosen.
inline constexpr int kNoBackgroundStyle = -1;
inline constexpr int kLastBackgroundStyle = 2; // 0 blue gradient, 1 orange gradient, 2 own colour

struct Background {
    bool isShown = false;                                   // 1 chkUse
    int style = 0;                                          // 2 cboBack
    std::string backColour = "&H00808000&";                 // 3 txtBackColor
    std::string caption = "Установка программы";            // 4 txtCaption
    std::string bottomText = "Copyright (C) Производитель"; // 5 txtBottomText
    std::string bottomFont = "Verdana";                     // 6 cboBottomFont
    std::string bottomFontSize = "8";                       // 7 cboBottomFontSize
    bool bottomBold = false;                                // 8 chkBottomBold
    bool bottomItalic = false;                              // 9 chkBottomItalic
    bool bottomUnderline = false;                           // 10 chkBottomUnderline
    std::string bottomColour = "&HFFFFFF&";                 // 11 txtBottomColor
    std::string topText = "Установка программы";            // 12 txtText
    std::string topFont = "Times New Roman";                // 13 cboTopFont
    std::string topFontSize = "30";                         // 14 cboTopSize
    bool topBold = true;                                    // 15 chkTopBold
    bool topItalic = false;                                 // 16 chkTopItalic
    bool topUnderline = false;                              // 17 chkTopUnderline
    std::string topColour = "&HFFFFFF&";                    // 18 txtTopColor
    bool isShadowShown = true;                              // 19 chkUseShadow
    std::string shadowColour = "&H0&";                      // 20 txtTopShadowColor
    std::string picture;                                    // 21 txtBackgroundPicture

    bool operator==(const Background&) const = default;
};

enum class BackgroundValueKind { Flag, Index, Text };

/// Value k (0 to 20, in file order): the name of the control that edits it and its kind.
std::string_view BackgroundControlName(int k);
BackgroundValueKind BackgroundValueKindOf(int k);

/// Value k as the script file writes it: flags "1" or "0", the style index in decimal ("-1" for
/// none), texts as held.
std::string BackgroundValueText(const Background& background, int k);

/// Sets value k from a line of a script file: texts as they are; flags and the style index by the
/// leading-number rule, rounded. A number the value cannot take (a flag other than 0 or 1, a style
/// outside -1 to 2) leaves the value as it was.
void SetBackgroundValueFromLine(Background& background, int k, std::string_view line);

} // namespace script
