// platform/RegistryScript.h: the reader of registry scripts (REGEDIT4 and "Windows Registry Editor Version
// 5.00" files), turning their bytes into the ordered list of registry changes they ask for.
#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::regscript {

enum class OperationKind {
    CreateKey,   // "[KEY]": the key and its missing parents
    DeleteKey,   // "[-KEY]": the key with all its subkeys
    SetValue,    // "name"=data or @=data
    DeleteValue, // "name"=-
};

struct Operation {
    OperationKind kind = OperationKind::CreateKey;
    /// Canonical (see regpath::Format). Shared by the operations of one section, so that a long key followed
    /// by many short value lines costs its length once.
    std::shared_ptr<const std::string> key;
    std::string valueName; // SetValue and DeleteValue; empty for the default value
    RegistryValue value;   // SetValue
};

struct Script {
    /// False when the first line is neither "REGEDIT4" nor "Windows Registry Editor Version 5.00"; such a
    /// file yields no operations at all, as with the system's registry editor.
    bool hasHeader = false;
    std::vector<Operation> operations;
    /// Lines that yielded nothing: malformed lines, and value lines outside a usable key (before any key,
    /// after "[-KEY]", or under an unknown root). Blank lines and comments are not counted; a value with
    /// continuation lines counts once.
    std::size_t skippedLines = 0;
};

/// Reads a script file's bytes: UTF-16LE after the mark FF FE, UTF-8 after the mark EF BB BF, otherwise
/// Windows-1251. In an 8-bit file the data of hex(1), hex(2) and hex(7) values is ANSI text and is stored
/// as UTF-16LE; in a UTF-16 file it is taken as it stands. Never fails: what cannot be read is skipped.
Script Parse(std::string_view bytes);

} // namespace platform::regscript
