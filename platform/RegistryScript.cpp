// platform/RegistryScript.cpp: reads registry scripts line by line. Where the format leaves room, it does
// what the system's registry editor does (checked against one that runs under Wine).
#include "platform/RegistryScript.h"

#include "common/Cp1251.h"
#include "common/Utf16.h"
#include "platform/RegistryPath.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace platform::regscript {

namespace {

constexpr std::string_view kHeaderVersion4 = "REGEDIT4";
constexpr std::string_view kHeaderVersion5 = "Windows Registry Editor Version 5.00";
// Well-formed UTF-8 spends at most three bytes per UTF-16 unit, which is why IsAcceptableValueName
// first bounds the byte length by three times this.
constexpr std::size_t kMaxValueNameLength = 16383; // UTF-16 code units, as Windows allows

// The script as UTF-8, together with whether it came from UTF-16; that flag later decides how the
// hex bytes of string types are read.
struct DecodedText {
    std::string utf8;
    bool isUtf16 = false;
};

// FF FE marks UTF-16LE and EF BB BF marks UTF-8, each mark removed; any other text is read as code
// page 1251 bytes.
DecodedText Decode(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return {common::utf16::ToUtf8FromLittleEndianBytes(bytes.substr(2)), true};
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        // Round trip through UTF-16 so that ill-formed UTF-8 turns into U+FFFD here, once.
        return {common::utf16::ToUtf8(common::utf16::FromUtf8(bytes.substr(3))), false};
    }
    return {common::cp1251::ToUtf8(bytes), false};
}

/// Lines end at CR LF, CR or LF.
class LineReader {
  public:
    // Holds only a view, so the text must outlive the reader and every line it returns.
    explicit LineReader(std::string_view text) : text_(text) {}

    std::optional<std::string_view> Next() {
        if (atEnd_)
            return std::nullopt;
        // Example: "a\r\nb\rc\n" gives a, b and c, then one empty line after the final break,
        // which the parser passes over as blank.
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            atEnd_ = true;
            return text_.substr(pos_);
        }
        const std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // A CR directly followed by LF is a single break, so CR LF files yield no empty lines
        // between their lines.
        if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        return line;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Nothing but blanks and perhaps a comment is left.
bool IsLineEnd(std::string_view rest) {
    // A semicolon after blanks starts a comment, so "01 ; note" ends at the comment.
    rest = SkipBlanks(rest);
    return rest.empty() || rest.front() == ';';
}

// -1 marks a non-hex character; the digit loops run while the value is non-negative.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Reads a quoted text whose opening quote is already consumed, and leaves `rest` after the closing one.
/// "\\" and "\"" stand for themselves, "\n" and "\r" for line breaks; another escaped character stands
/// for itself. "\0", a backslash at the end and a missing closing quote make the text unreadable.
std::optional<std::string> ReadQuoted(std::string_view& rest) {
    // Example: with rest a\"b" = 1 it returns a"b and leaves rest at " = 1".
    std::string text;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i == rest.size())
            return std::nullopt;
        switch (rest[i]) {
        case 'n':
            text.push_back('\n');
            break;
        case 'r':
            text.push_back('\r');
            break;
        // An escaped zero would put a NUL into the text, so the whole text is refused.
        case '0':
            return std::nullopt;
        default:
            text.push_back(rest[i]);
            break;
        }
    }
    return std::nullopt;
}

std::string Utf16Bytes(std::string_view utf8) {
    return common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(utf8));
}

// String data as the registry stores it: UTF-16LE plus a two-byte terminator, so "A" becomes 41 00
// 00 00.
std::string StringData(std::string_view utf8) {
    std::string data = Utf16Bytes(utf8);
    data.append(2, '\0');
    return data;
}

// Types 1, 2 and 7 hold text, whose hex bytes ReadHexData converts according to the file's
// encoding.
bool IsStringType(std::uint32_t type) {
    return type == static_cast<std::uint32_t>(RegistryValueType::String) ||
           type == static_cast<std::uint32_t>(RegistryValueType::ExpandString) ||
           type == static_cast<std::uint32_t>(RegistryValueType::MultiString);
}

// Complete: the value's bytes end on this line; Continued: a trailing backslash asks for the next
// line; Malformed: the value is spoiled.
enum class HexLine { Complete, Continued, Malformed };

/// Reads the comma-separated bytes of one line ("01,ff,\" continues on the next line).
HexLine ReadHexBytes(std::string_view text, std::string& data) {
    // Example: "01,ff,\" pushes 01 and ff and returns Continued; "01," returns Complete with one
    // byte; "1ff" exceeds 0xFF and is Malformed, while "001" reads as 01.
    for (;;) {
        text = SkipBlanks(text);
        if (text.empty() || text.front() == ';')
            return HexLine::Complete;
        if (text.front() == '\\')
            return IsLineEnd(text.substr(1)) ? HexLine::Continued : HexLine::Malformed;
        unsigned value = 0;
        std::size_t digits = 0;
        for (int digit; digits < text.size() && (digit = HexDigitValue(text[digits])) >= 0; ++digits) {
            value = value * 16 + static_cast<unsigned>(digit);
            if (value > 0xFF)
                return HexLine::Malformed;
        }
        // A comma or another character where a byte belongs, as in "01,,02", has no digits and
        // spoils the line.
        if (digits == 0)
            return HexLine::Malformed;
        data.push_back(static_cast<char>(value));
        text.remove_prefix(digits);
        if (!text.empty() && text.front() == ',') {
            text.remove_prefix(1);
            continue;
        }
        // A byte that no comma follows must end the line, so "01 02" is Malformed.
        return IsLineEnd(text) ? HexLine::Complete : HexLine::Malformed;
    }
}

// Turns lines into operations in file order, appends them to script_ and counts each refused line
// in skippedLines. Values attach to the key of the last key line that created one; pendingLine_
// lets a hex value hand back a line it read too far.
class Parser {
  public:
    Parser(Script& script, LineReader& lines, bool isUtf16)
        : script_(script), lines_(lines), isUtf16_(isUtf16) {}

    void Run() {
        while (std::optional<std::string_view> line = NextLine())
            HandleLine(*line);
    }

  private:
    std::optional<std::string_view> NextLine() {
        // A line that ended a hex continuation is handled before any further read, so it is
        // neither lost nor read twice.
        if (pendingLine_) {
            const std::string_view line = *pendingLine_;
            pendingLine_.reset();
            return line;
        }
        return lines_.Next();
    }

    void Skip() { ++script_.skippedLines; }

    void HandleLine(std::string_view line) {
        // A NUL anywhere in the line refuses the whole line.
        if (line.find('\0') != std::string_view::npos) {
            Skip();
            return;
        }
        const std::string_view text = SkipBlanks(line);
        // Empty lines and lines starting with ";" or "#" after blanks are passed over without
        // being counted as skipped.
        if (text.empty() || text.front() == ';' || text.front() == '#')
            return;
        switch (text.front()) {
        case '[':
            HandleKeyLine(text.substr(1));
            return;
        case '@':
            HandleValueLine(std::string(), text.substr(1));
            return;
        case '"': {
            std::string_view rest = text.substr(1);
            std::optional<std::string> name = ReadQuoted(rest);
            // An unreadable or over-long name refuses the line but leaves the current key in
            // place.
            if (!name || !IsAcceptableValueName(*name)) {
                Skip();
                return;
            }
            HandleValueLine(std::move(*name), rest);
            return;
        }
        default:
            Skip();
            return;
        }
    }

    static bool IsAcceptableValueName(std::string_view name) {
        // The byte-length check runs first, so that a very long name is not converted.
        if (name.find('\0') != std::string_view::npos || name.size() > kMaxValueNameLength * 3)
            return false;
        return common::utf16::FromUtf8(name).size() <= kMaxValueNameLength;
    }

    /// `rest` follows the "["; the key ends at the last "]" of the line, and what follows that is ignored.
    void HandleKeyLine(std::string_view rest) {
        // Whatever this line says, the values after it no longer belong to the previous key.
        currentKey_.reset();
        // Example: "[HKCU\A]b] ; x" takes HKCU\A]b as the key; "[ HKCU\A]", with a blank after the
        // bracket, is refused.
        const std::size_t close = rest.rfind(']');
        if (rest.empty() || IsBlank(rest.front()) || close == std::string_view::npos) {
            Skip();
            return;
        }
        std::string_view inner = rest.substr(0, close);
        const bool isDelete = inner.starts_with('-');
        // A leading minus asks for deletion: "[-HKCU\Software\App]" gives a DeleteKey operation.
        if (isDelete)
            inner.remove_prefix(1);
        const std::optional<RegistryKeyPath> path = regpath::Parse(inner);
        // A root itself cannot be deleted.
        if (!path || (isDelete && path->names.empty())) {
            Skip();
            return;
        }
        // One canonical string is shared by the key operation and every value operation that
        // follows it.
        auto key = std::make_shared<const std::string>(regpath::Format(*path));
        Operation op;
        op.kind = isDelete ? OperationKind::DeleteKey : OperationKind::CreateKey;
        op.key = key;
        script_.operations.push_back(std::move(op));
        // After a delete the current key stays empty, so the value lines that follow are skipped.
        if (!isDelete)
            currentKey_ = std::move(key);
    }

    /// `rest` follows the value name ("@" or the quoted name).
    void HandleValueLine(std::string name, std::string_view rest) {
        rest = SkipBlanks(rest);
        if (!rest.starts_with('=')) {
            Skip();
            return;
        }
        // Blanks are allowed around the equals sign and at the end of the line.
        rest = TrimTrailingBlanks(SkipBlanks(rest.substr(1)));

        Operation op;
        op.valueName = std::move(name);
        bool isRead = false;
        // "Name"=- deletes the value; anything but blanks or a comment after the minus refuses the
        // line.
        if (rest.starts_with('-')) {
            op.kind = OperationKind::DeleteValue;
            isRead = IsLineEnd(rest.substr(1));
        } else {
            op.kind = OperationKind::SetValue;
            isRead = ReadData(rest, op.value);
        }
        // A well-formed value with no current key, before the first key line or after a deleted or
        // refused one, is counted as skipped.
        if (!isRead || !currentKey_) {
            Skip();
            return;
        }
        op.key = currentKey_;
        script_.operations.push_back(std::move(op));
    }

    bool ReadData(std::string_view text, RegistryValue& value) {
        // A quoted text becomes REG_SZ with its terminator; only blanks or a comment may follow
        // the closing quote.
        if (text.starts_with('"')) {
            text.remove_prefix(1);
            const std::optional<std::string> data = ReadQuoted(text);
            if (!data || !IsLineEnd(text))
                return false;
            value.type = static_cast<std::uint32_t>(RegistryValueType::String);
            value.data = StringData(*data);
            return true;
        }
        if (text.starts_with("dword:"))
            return ReadDword(text.substr(6), value);
        if (text.starts_with("hex:")) {
            value.type = static_cast<std::uint32_t>(RegistryValueType::Binary);
            return ReadHexData(text.substr(4), value);
        }
        // hex(N): takes N in hex, up to FFFFFFFF, as the type number, so hex(7): is REG_MULTI_SZ
        // and hex(0): is type 0; "hex():" with no digits is refused.
        if (text.starts_with("hex(")) {
            text.remove_prefix(4);
            std::uint64_t type = 0;
            std::size_t digits = 0;
            for (int digit; digits < text.size() && (digit = HexDigitValue(text[digits])) >= 0; ++digits) {
                type = type * 16 + static_cast<unsigned>(digit);
                if (type > 0xFFFFFFFFu)
                    return false;
            }
            text.remove_prefix(digits);
            if (digits == 0 || !text.starts_with("):"))
                return false;
            value.type = static_cast<std::uint32_t>(type);
            return ReadHexData(text.substr(2), value);
        }
        return false;
    }

    static bool ReadDword(std::string_view text, RegistryValue& value) {
        text = SkipBlanks(text);
        std::uint32_t number = 0;
        std::size_t digits = 0;
        for (int digit; digits < text.size() && (digit = HexDigitValue(text[digits])) >= 0; ++digits) {
            // A ninth digit refuses the value, so the number always fits in 32 bits; leading zeros
            // count as digits.
            if (digits == 8)
                return false;
            number = number * 16 + static_cast<std::uint32_t>(digit);
        }
        if (digits == 0 || !IsLineEnd(text.substr(digits)))
            return false;
        value.type = static_cast<std::uint32_t>(RegistryValueType::Dword);
        value.data.clear();
        // Stored little-endian: dword:0000000a gives bytes 0a 00 00 00.
        for (int i = 0; i < 4; ++i)
            value.data.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
        return true;
    }

    /// Reads the bytes with their continuation lines. Blank and comment lines inside a continuation are
    /// passed over; the end of the file ends the value with what it has. A line that cannot continue the
    /// value spoils it and is then read as a line of its own.
    bool ReadHexData(std::string_view text, RegistryValue& value) {
        value.data.clear();
        HexLine state = ReadHexBytes(text, value.data);
        while (state == HexLine::Continued) {
            // Reads from the reader itself; pendingLine_ is empty while a value is read, since
            // NextLine cleared it before this line was handled.
            const std::optional<std::string_view> next = lines_.Next();
            if (!next) {
                // Example: "01,\" as the file's last line stores one byte.
                state = HexLine::Complete;
                break;
            }
            const std::string_view line = SkipBlanks(*next);
            if (line.find('\0') != std::string_view::npos)
                return false;
            // Blank and comment lines are passed over without ending the continuation.
            if (IsLineEnd(line))
                continue;
            // The line is not empty here, since IsLineEnd was false; a line such as "[HKCU\B]"
            // cannot continue the bytes and is handed back to be handled as a key line.
            if (HexDigitValue(line.front()) < 0) {
                pendingLine_ = *next;
                return false;
            }
            state = ReadHexBytes(line, value.data);
        }
        if (state == HexLine::Malformed)
            return false;
        // String-type data with no bytes stays empty, without a terminator.
        if (IsStringType(value.type) && !value.data.empty())
            value.data =
                isUtf16_ ? TerminatedUtf16(std::move(value.data)) : AnsiToUtf16(std::move(value.data));
        return true;
    }

    // Pads an odd length with one zero byte and appends a terminator unless the last unit already
    // is one; 41 00 becomes 41 00 00 00.
    static std::string TerminatedUtf16(std::string data) {
        if (data.size() % 2 != 0)
            data.push_back('\0');
        if (data[data.size() - 1] != '\0' || data[data.size() - 2] != '\0')
            data.append(2, '\0');
        return data;
    }

    // Needs non-empty data, which ReadHexData checks first. Each byte is a code page 1251
    // character and a terminator is added when missing, so 41 42 becomes 41 00 42 00 00 00.
    static std::string AnsiToUtf16(std::string data) {
        if (data.back() != '\0')
            data.push_back('\0');
        return Utf16Bytes(common::cp1251::ToUtf8(data));
    }

    // The script and the reader are borrowed from Parse, which outlives the parser.
    Script& script_;
    LineReader& lines_;
    const bool isUtf16_;
    std::shared_ptr<const std::string> currentKey_;
    // A view into the decoded text that Parse holds for the parser's whole run.
    std::optional<std::string_view> pendingLine_;
};

bool IsHeader(std::string_view line) {
    // Leading blanks are allowed; anything after the header text makes it a different header.
    line = SkipBlanks(line);
    return line == kHeaderVersion4 || line == kHeaderVersion5;
}

} // namespace

// A script whose first line is not a header yields no operations and hasHeader false; otherwise
// every following line goes through the Parser.
Script Parse(std::string_view bytes) {
    Script script;
    const DecodedText decoded = Decode(bytes);
    LineReader lines(decoded.utf8);
    const std::optional<std::string_view> first = lines.Next();
    // The header must be the very first line, after any byte order mark that Decode removed.
    if (!first || !IsHeader(*first))
        return script;
    script.hasHeader = true;
    Parser parser(script, lines, decoded.isUtf16);
    parser.Run();
    return script;
}

} // namespace platform::regscript
