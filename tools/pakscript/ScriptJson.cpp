// tools/pakscript/ScriptJson.cpp: a small JSON writer for the one shape of the script model.
#include "tools/pakscript/ScriptJson.h"

#include "script/format/ScriptSections.h"

#include <cstdio>
#include <vector>

namespace pakscript {

namespace {

using script::format::Section;

// Builds indented JSON in one string. depth_ sets the indent, two blanks per level. isFirst_ says
// the current container has no element yet, so no comma is due. pendingValue_ says a key was just
// written, so the next value goes on the key's line. Each Open needs a matching Close, and each
// Key needs exactly one value after it.
class JsonWriter {
  public:
    void Key(std::string_view key) {
        Separator();
        out_ += JsonString(key);
        out_ += ": ";
        // The next value belongs to this key, so Value will skip the comma and the line break.
        pendingValue_ = true;
    }
    void String(std::string_view text) { Value(JsonString(text)); }
    /// A value already in JSON form, such as a number.
    void Literal(const std::string& text) { Value(text); }
    // Flags are written as the numbers 1 and 0, not as true and false.
    void Flag(bool flag) { Value(flag ? "1" : "0"); }
    void Strings(const std::vector<std::string>& texts) {
        if (texts.empty()) {
            Value("[]");
            return;
        }
        Open('[');
        for (const std::string& text : texts)
            String(text);
        Close(']');
    }
    void Open(char bracket) {
        Value(std::string(1, bracket));
        ++depth_;
        // The new container starts empty, so its first element gets no comma.
        isFirst_ = true;
    }
    void Close(char bracket) {
        --depth_;
        // Only a container with elements puts its closing bracket on a new line at the outer
        // indent; an empty one closes straight after its opening bracket, as {} or [].
        if (!isFirst_)
            NewLine();
        out_ += bracket;
        // The closed container is now an element of the outer one, so the next element there needs
        // a comma.
        isFirst_ = false;
    }
    std::string Finish() {
        out_ += '\n';
        return std::move(out_);
    }

  private:
    void NewLine() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    // Starts an array element or object member on its own line.
    void Separator() {
        if (!isFirst_)
            out_ += ',';
        // At depth 0 there is no line break, so the outermost bracket is the string's first
        // character.
        if (depth_ > 0)
            NewLine();
        isFirst_ = false;
    }
    void Value(const std::string& text) {
        // A value that follows a key skips the separator; one inside an array gets its own comma
        // and line.
        if (!pendingValue_)
            Separator();
        pendingValue_ = false;
        out_ += text;
    }

    std::string out_;
    int depth_ = 0;
    bool isFirst_ = true;
    bool pendingValue_ = false;
};

// Both arrays are written in full, each at its own length, so unequal lists stay visible.
void PairList(JsonWriter& json, const script::PairList& list) {
    json.Open('{');
    json.Key("display");
    json.Strings(list.display);
    json.Key("partner");
    json.Strings(list.partner);
    json.Close('}');
}

void Background(JsonWriter& json, const script::Background& background) {
    json.Open('{');
    for (int k = 0; k < script::kBackgroundValueCount; ++k) {
        json.Key(script::BackgroundControlName(k));
        const std::string text = script::BackgroundValueText(background, k);
        // Text-kind values are quoted and escaped; every other kind is taken as already valid JSON
        // and written as is.
        if (script::BackgroundValueKindOf(k) == script::BackgroundValueKind::Text)
            json.String(text);
        else
            json.Literal(text);
    }
    json.Close('}');
}

} // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string ScriptToJson(const script::Script& script) {
    JsonWriter json;
    json.Open('{');
    // Keys follow the order of kSections. The switch has a case for each section, so each one
    // yields exactly one value.
    for (Section section : script::format::kSections) {
        json.Key(script::format::SectionKey(section));
        switch (section) {
        case Section::MainWindowTitle:
            json.String(script.programName);
            break;
        case Section::UseUnpak:
            json.Flag(script.useUninstaller);
            break;
        case Section::UseArchiver:
            json.Flag(script.archivePayload);
            break;
        case Section::NoMaintenance:
            json.Flag(script.noMaintenanceWindow);
            break;
        case Section::AutoReg:
            json.Flag(script.addToProgramList);
            break;
        case Section::DefaultFont:
            json.String(script.defaultFont);
            break;
        case Section::AllFiles:
            PairList(json, script.files);
            break;
        case Section::SystemFiles:
            PairList(json, script.systemFiles);
            break;
        case Section::FontFiles:
            PairList(json, script.fonts);
            break;
        case Section::WinRegEntries:
            json.Strings(script.registryValues);
            break;
        case Section::WindowType:
            Background(json, script.background);
            break;
        case Section::CustomDialogs:
            PairList(json, script.customDialogs);
            break;
        case Section::ShortcutList:
            json.Strings(script.shortcuts);
            break;
        case Section::DefaultFolder:
            json.String(script.defaultFolder);
            break;
        case Section::DisableFolderChange:
            json.Flag(script.lockDefaultFolder);
            break;
        }
    }
    json.Close('}');
    // Closes the outer object, and Finish adds the single final line end.
    return json.Finish();
}

} // namespace pakscript
