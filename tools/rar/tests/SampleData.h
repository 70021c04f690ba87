// tools/rar/tests/SampleData.h: the kinds of file content the compression tests go through: random bytes,
// text in English and Russian, x86-like code with CALLs and JMPs.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace rar::test {

inline std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

inline std::string Text(std::size_t size) {
    static const char* const kWords[] = {"установка ",  "program ",   "the ",      "files ",
                                         "Приложение ", "v. 1.0\r\n", "folder ",   "of ",
                                         "setup ",      "and ",       "registry ", "key "};
    std::mt19937 random(7);
    std::string text;
    while (text.size() < size)
        text += kWords[random() % std::size(kWords)];
    text.resize(size);
    return text;
}

// x86-like code: short instructions with CALLs to a few hundred functions, whose relative addresses differ
// at every call site while the absolute targets repeat, which is what E8E9 turns into matches.
inline std::string X86(std::size_t size) {
    std::mt19937 random(11);
    std::string code;
    while (code.size() < size) {
        const auto at = static_cast<std::int32_t>(code.size());
        if (random() % 3 == 0) {
            const std::int32_t target = static_cast<std::int32_t>(random() % 300) * 97;
            const std::int32_t relative = target - (at + 5);
            code += static_cast<char>(random() % 5 == 0 ? 0xE9 : 0xE8);
            for (int i = 0; i < 4; ++i)
                code += static_cast<char>(static_cast<std::uint32_t>(relative) >> (8 * i));
        } else {
            static const char* const kOps[] = {"\x55",     "\x8b\xec", "\x83\xec\x10",
                                               "\x33\xc0", "\xc3",     "\x50"};
            code += kOps[random() % std::size(kOps)];
        }
    }
    code.resize(size);
    return code;
}

} // namespace rar::test
