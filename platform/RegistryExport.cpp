// platform/RegistryExport.cpp: the export layout: lines of hex data are cut after the byte that reaches
// column 77 and go on after two blanks, as the system's registry editor writes them.
#include "platform/RegistryExport.h"

#include "common/Utf16.h"
#include "platform/RegistryPath.h"

#include <cstdint>
#include <cstdio>

namespace platform::regexport {

namespace {

// The column at or past which a hex line is broken; AddValue shows the count.
constexpr std::size_t kHexLineLimit = 77;

// Backslash, quote, CR and LF become the escapes that the script reader turns back; every other
// byte is copied as it is.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) {
    return common::utf16::FromUtf8(utf8).size();
}

/// The text of string data that is written as "text": a terminator at the end, no NUL before it, and
/// nothing that UTF-8 could not carry back.
bool IsPlainString(const std::string& data, std::string& text) {
    // String data must be whole UTF-16 units ending in a two-byte terminator; "41 00" without one
    // goes out as hex(1).
    if (data.size() < 2 || data.size() % 2 != 0 || data[data.size() - 1] != '\0' ||
        data[data.size() - 2] != '\0')
        return false;
    const std::string_view body = std::string_view(data).substr(0, data.size() - 2);
    // Steps by whole UTF-16 units, so the zero half of a character such as 41 00 is not taken for
    // an embedded NUL.
    for (std::size_t i = 0; i < body.size(); i += 2) {
        if (body[i] == '\0' && body[i + 1] == '\0')
            return false;
    }
    text = common::utf16::ToUtf8FromLittleEndianBytes(body);
    // Data whose bytes change on the way to UTF-8 and back is left to the hex form, so the export
    // keeps the exact stored bytes.
    return common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(text)) == body;
}

} // namespace

Writer::Writer() : text_("Windows Registry Editor Version 5.00\r\n") {}

void Writer::AddKey(std::string_view key) {
    text_ += "\r\n[";
    text_ += key;
    text_ += "]\r\n";
}

void Writer::AddValue(std::string_view name, const RegistryValue& value) {
    std::string line = name.empty() ? std::string("@=") : "\"" + Escaped(name) + "\"=";
    const auto type = static_cast<RegistryValueType>(value.type);
    std::string text;
    if (type == RegistryValueType::String && IsPlainString(value.data, text)) {
        text_ += line + "\"" + Escaped(text) + "\"\r\n";
        return;
    }
    // A DWORD of any other length falls through to hex(4), so no byte is lost.
    if (type == RegistryValueType::Dword && value.data.size() == 4) {
        std::uint32_t number = 0;
        // The bytes are little-endian, so the loop starts from the last one; 01 00 00 00 gives 1,
        // written dword:00000001.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(number));
        text_ += line + "dword:" + digits + "\r\n";
        return;
    }

    if (type == RegistryValueType::Binary) {
        line += "hex:";
    } else {
        char prefix[16];
        // Every other type, named or not, is written with its number in hex: REG_EXPAND_SZ as
        // hex(2):, type 0x20 as hex(20):.
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
        line += prefix;
    }
    // The column counts UTF-16 characters, as the registry editor counts them.
    std::size_t column = Utf16Length(line);
    // Each byte adds "xx," to the line. With "@=hex:" the column starts at 6 and reaches 78 after
    // the 24th byte, where the line breaks; continuation lines start at column 2 and break after
    // 25 bytes each. No comma or break follows the last byte.
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(value.data[i]));
        line += byte;
        if (i + 1 == value.data.size())
            break;
        line += ',';
        column += 3;
        if (column >= kHexLineLimit) {
            line += "\\\r\n  ";
            column = 2;
        }
    }
    text_ += line + "\r\n";
}

std::string Writer::Bytes() const {
    // Prefixes the UTF-16LE byte order mark; the extra CR LF leaves the empty line the file ends
    // with.
    return "\xFF\xFE" + common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(text_ + "\r\n"));
}

// Depth first: a key's values follow its key line before any subkey, and subkey paths are built by
// appending to the key text as given.
void AddTree(Registry& registry, std::string_view key, Writer& writer) {
    writer.AddKey(key);
    for (const std::string& name : registry.ValueNames(key)) {
        if (const std::optional<RegistryValue> value = registry.GetValue(key, name))
            writer.AddValue(name, *value);
    }
    for (const std::string& subKey : registry.SubKeys(key))
        AddTree(registry, std::string(key) + "\\" + subKey, writer);
}

} // namespace platform::regexport

namespace platform {

common::Result<std::string> Registry::Export(std::string_view key) {
    // The canonical long root name is used both for the existence check and for every key line, so
    // "hkcu\x" exports as HKEY_CURRENT_USER\x.
    const std::optional<std::string> canonical = regpath::Normalize(key);
    if (!canonical || !KeyExists(*canonical))
        return common::Status::Error(common::ErrorCode::NotFound,
                                     "export key '" + std::string(key) + "': not found");
    regexport::Writer writer;
    regexport::AddTree(*this, *canonical, writer);
    return writer.Bytes();
}

} // namespace platform
