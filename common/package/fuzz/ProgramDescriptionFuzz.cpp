// common/package/fuzz/ProgramDescriptionFuzz.cpp: progn.des from any bytes; the style is always one Setup
// can show, and what is read writes and reads back the same.
#include "common/package/ProgramDescription.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace common::package;
using common::package::fuzz::Check;

namespace {

bool SameFont(const FontLook& a, const FontLook& b) {
    return a.face == b.face && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProgramDescription read = ReadProgramDescription(bytes);
    Check(read.background.style >= 0 && read.background.style <= 2, "style 0 to 2");
    Check(!read.background.backColour.empty(), "an empty background colour reads as the default");
    IsSafeProgramName(read.programName);

    // What is read writes back to the same description (no line read holds a line break); the background
    // lines are written only when the window is on.
    const ProgramDescription again = ReadProgramDescription(WriteProgramDescription(read));
    Check(again.programName == read.programName && again.dialogFont == read.dialogFont, "name and font");
    Check(again.isBackgroundShown == read.isBackgroundShown, "background on or off");
    Check(again.defaultFolder == read.defaultFolder, "default folder");
    Check(again.isFolderFixed == (read.isFolderFixed && !read.defaultFolder.empty()), "folder fixed");
    if (read.isBackgroundShown) {
        const BackgroundLook& a = again.background;
        const BackgroundLook& b = read.background;
        Check(a.style == b.style && a.caption == b.caption && a.title == b.title, "style, caption, title");
        Check(SameFont(a.titleFont, b.titleFont) && SameFont(a.bottomFont, b.bottomFont), "fonts");
        Check(a.titleColour == b.titleColour && a.shadowColour == b.shadowColour &&
                  a.backColour == b.backColour && a.bottomColour == b.bottomColour,
              "colours");
        Check(a.picture == b.picture && a.bottomText == b.bottomText, "picture and bottom text");
        Check(a.isShadowShown == b.isShadowShown, "shadow");
    }
    return 0;
}
