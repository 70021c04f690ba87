// Write-then-read round trips over generated models: every field and list, empty lists too, Cyrillic and
// other Windows-1251 texts. The one exception is an empty default font, which reads back as "Tahoma".
#include "script/format/ScriptReader.h"
#include "script/format/ScriptSections.h"
#include "script/format/ScriptWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace script::format {
namespace {

class ModelGenerator {
  public:
    explicit ModelGenerator(std::uint32_t seed) : random_(seed) {}

    Script Next() {
        Script script;
        script.programName = Text();
        script.defaultFont = Text();
        script.useUninstaller = Flag();
        script.addToProgramList = Flag();
        script.archivePayload = Flag();
        script.noMaintenanceWindow = Flag();
        script.defaultFolder = Text();
        script.lockDefaultFolder = Flag();
        script.files = Pairs();
        script.systemFiles = Pairs();
        script.fonts = Pairs();
        script.customDialogs = Pairs();
        script.registryValues = Lines(/*allowEmpty=*/true);
        script.shortcuts = Lines(/*allowEmpty=*/false); // the reader skips empty shortcut lines
        Background& b = script.background;
        for (bool* flag : {&b.isShown, &b.bottomBold, &b.bottomItalic, &b.bottomUnderline, &b.topBold,
                           &b.topItalic, &b.topUnderline, &b.isShadowShown})
            *flag = Flag();
        b.style = Below(4) - 1;
        for (std::string* text :
             {&b.backColour, &b.caption, &b.bottomText, &b.bottomFont, &b.bottomFontSize, &b.bottomColour,
              &b.topText, &b.topFont, &b.topFontSize, &b.topColour, &b.shadowColour, &b.picture})
            *text = Text();
        return script;
    }

  private:
    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }
    bool Flag() { return Below(2) == 1; }

    // Characters that Windows-1251 holds, Cyrillic, symbols and those that matter to the format.
    std::string Text() {
        static const std::vector<std::string> kPieces = {
            "a", "Z", "0", "9",  " ",           "\t",        "\\",      ":",   ".", "=",
            "*", "[", "]", "\"", "-",           "Ж",         "я",       "Ё",   "ё", "№",
            "—", "€", "«", "»",  "Set Option ", "EndScript", "[Group]", "Name"};
        for (;;) {
            std::string text;
            const int length = Below(4) == 0 ? 0 : Below(12);
            for (int i = 0; i < length; ++i)
                text += kPieces[Below(static_cast<int>(kPieces.size()))];
            // A text that reads as a header or as the end line cannot be data; no model holds one.
            if (text != kEndLine && !HasOptionHeaderForm(text))
                return text;
        }
    }
    std::vector<std::string> Lines(bool allowEmpty) {
        std::vector<std::string> lines(Below(3) == 0 ? 0 : Below(9));
        for (std::string& line : lines) {
            do {
                line = Text();
            } while (!allowEmpty && line.empty());
        }
        return lines;
    }
    PairList Pairs() {
        PairList list;
        const int size = Below(3) == 0 ? 0 : Below(9);
        for (int i = 0; i < size; ++i) {
            list.display.push_back(Text());
            list.partner.push_back(Text());
        }
        return list;
    }

    std::mt19937 random_;
};

TEST(ScriptRoundTripTest, WrittenModelsReadBackUnchanged) {
    int emptyFonts = 0, emptyLists = 0, fullLists = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        ModelGenerator generator(seed);
        const Script written = generator.Next();
        // Read onto another model, so that every field must come from the file.
        Script read = generator.Next();
        const std::string text = WriteScriptText(written);
        const std::string collected = ReadScript(ScriptFileBytes(text), read);

        Script expected = written;
        if (expected.defaultFont.empty()) {
            expected.defaultFont = "Tahoma";
            ++emptyFonts;
        }
        EXPECT_EQ(read, expected) << "seed " << seed;
        EXPECT_EQ(collected, text + "\r\n") << "seed " << seed;
        (written.files.Size() == 0 ? emptyLists : fullLists)++;
    }
    // The seeds cover the exception and both kinds of list.
    EXPECT_GT(emptyFonts, 10);
    EXPECT_GT(emptyLists, 10);
    EXPECT_GT(fullLists, 10);
}

TEST(ScriptRoundTripTest, NewScriptReadsBackAsANewScript) {
    Script read;
    read.programName = "other";
    read.background.isShown = true;
    (void)ReadScript(ScriptFileBytes(WriteScriptText(Script())), read);
    EXPECT_EQ(read, Script());
}

} // namespace
} // namespace script::format
