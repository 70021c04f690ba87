// script/model/Background.cpp: the file order of the background settings as one table of members, so that
// the writer, the reader and the JSON view walk the same 21 entries.
#include "script/model/Background.h"

#include "common/LeadingNumber.h"

#include <array>
#include <variant>

namespace script {

namespace {

using Member = std::variant<bool Background::*, int Background::*, std::string Background::*>;

// Describes one background value: the control that edits it and a pointer to the member that holds
// it. The pointer's type decides the value's kind.
struct ValueInfo {
    std::string_view control;
    Member member;
};

// Entry k is value k of the file's background section, so reordering the entries changes the file
// layout for the writer and the reader alike.
const std::array<ValueInfo, kBackgroundValueCount> kValues = {{
    {"chkUse", &Background::isShown},
    {"cboBack", &Background::style},
    {"txtBackColor", &Background::backColour},
    {"txtCaption", &Background::caption},
    {"txtBottomText", &Background::bottomText},
    {"cboBottomFont", &Background::bottomFont},
    {"cboBottomFontSize", &Background::bottomFontSize},
    {"chkBottomBold", &Background::bottomBold},
    {"chkBottomItalic", &Background::bottomItalic},
    {"chkBottomUnderline", &Background::bottomUnderline},
    {"txtBottomColor", &Background::bottomColour},
    {"txtText", &Background::topText},
    {"cboTopFont", &Background::topFont},
    {"cboTopSize", &Background::topFontSize},
    {"chkTopBold", &Background::topBold},
    {"chkTopItalic", &Background::topItalic},
    {"chkTopUnderline", &Background::topUnderline},
    {"txtTopColor", &Background::topColour},
    {"chkUseShadow", &Background::isShadowShown},
    {"txtTopShadowColor", &Background::shadowColour},
    {"txtBackgroundPicture", &Background::picture},
}};

// Out-of-range indices are a programmer's error; they fall back to the first value rather than read
// outside the table.
const ValueInfo& Info(int k) {
    // For example, k of 25 or -1 gives the chkUse entry.
    return kValues[k >= 0 && k < kBackgroundValueCount ? k : 0];
}

} // namespace

std::string_view BackgroundControlName(int k) {
    return Info(k).control;
}

BackgroundValueKind BackgroundValueKindOf(int k) {
    const Member& member = Info(k).member;
    // style is the only int member, so it is the only Index value.
    if (std::holds_alternative<bool Background::*>(member))
        return BackgroundValueKind::Flag;
    if (std::holds_alternative<int Background::*>(member))
        return BackgroundValueKind::Index;
    return BackgroundValueKind::Text;
}

std::string BackgroundValueText(const Background& background, int k) {
    const Member& member = Info(k).member;
    // A flag is written as "1" or "0" and the style index in decimal, so "no style" is written as
    // "-1".
    if (const auto* flag = std::get_if<bool Background::*>(&member))
        return background.**flag ? "1" : "0";
    if (const auto* index = std::get_if<int Background::*>(&member))
        return std::to_string(background.**index);
    return background.*std::get<std::string Background::*>(member);
}

void SetBackgroundValueFromLine(Background& background, int k, std::string_view line) {
    // Unlike Info, an out-of-range k sets nothing instead of falling back to the first value.
    if (k < 0 || k >= kBackgroundValueCount)
        return;
    const Member& member = kValues[k].member;
    if (const auto* text = std::get_if<std::string Background::*>(&member)) {
        // A text takes the whole line, blanks included.
        background.** text = line;
        return;
    }
    // One parse serves both the flag case and the style case.
    const long long number = common::LeadingWholeNumber(line);
    if (const auto* flag = std::get_if<bool Background::*>(&member)) {
        if (number == 0 || number == 1)
            background.** flag = number == 1;
        return;
    }
    // For the style, "3" or "-2" leaves the old value, while "-1" selects none.
    if (number >= kNoBackgroundStyle && number <= kLastBackgroundStyle)
        background.*std::get<int Background::*>(member) = static_cast<int>(number);
}

} // namespace script
