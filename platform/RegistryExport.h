// platform/RegistryExport.h: writes keys and values as a "Windows Registry Editor Version 5.00" file, in
// the layout the system's registry editor exports, so that our files and its files compare byte for byte.
#pragma once

#include "platform/Registry.h"

#include <string>
#include <string_view>

namespace platform::regexport {

class Writer {
  public:
    /// Starts with the header line.
    Writer();

    /// A key line, after an empty line.
    void AddKey(std::string_view key);
    /// One value line (continued over several lines for long hex data); an empty name is the default value.
    /// Strings that end in their terminator and hold no other NUL are written as text, other string data
    /// as hex(1), hex(2) or hex(7); a DWORD of exactly four bytes as dword:, anything else as hex.
    void AddValue(std::string_view name, const RegistryValue& value);

    /// The file: UTF-16LE with its byte order mark, CR LF line ends, an empty line at the end.
    std::string Bytes() const;

  private:
    std::string text_; // UTF-8 until Bytes()
};

/// Adds the key, its values in the order the registry lists them, then each subkey in the same way.
void AddTree(Registry& registry, std::string_view key, Writer& writer);

} // namespace platform::regexport
