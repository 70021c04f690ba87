// common/Cp1251.h: conversion between Windows-1251 bytes (the on-disk encoding of text files) and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace common::cp1251 {

/// Every one of the 256 byte values maps to one character; the byte 0x98, unassigned in the code page,
/// maps to U+0098 so that any byte string survives a round trip.
std::string ToUtf8(std::string_view bytes);

/// A character outside the code page, and each invalid UTF-8 sequence, is written as "?".
std::string FromUtf8(std::string_view utf8);

} // namespace common::cp1251
