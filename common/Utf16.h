// common/Utf16.h: conversion between UTF-8 and UTF-16 (used at the Windows API boundary and for registry
// data), and the one UTF-8 decoder and encoder the other text helpers share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common::utf16 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Invalid UTF-8 becomes U+FFFD, one per maximal ill-formed subpart (overlong forms, encoded surrogates and
/// values above U+10FFFF are invalid).
std::u16string FromUtf8(std::string_view utf8);

/// Surrogate pairs are combined; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

/// Decodes little-endian UTF-16 bytes; an odd last byte becomes U+FFFD. NUL code units (such as the
/// terminator of registry strings) are kept: the caller decides whether they end the text.
std::string ToUtf8FromLittleEndianBytes(std::string_view bytes);

/// The little-endian byte form of the text, two bytes per code unit, without a terminator.
std::string ToLittleEndianBytes(std::u16string_view text);

/// Decodes the code point at `pos` and moves `pos` past it; an ill-formed sequence yields kReplacement and
/// moves past its maximal subpart (at least one byte). `pos` must be less than `utf8.size()`.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);

/// The number of characters (code points; each ill-formed subpart counts as one) of UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

/// The first `count` characters of UTF-8 text, never cutting one in two; the whole text when shorter.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

/// Appends the UTF-8 form of the code point; a surrogate or a value above U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace common::utf16
