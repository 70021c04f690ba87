// platform/tests/TestSigning.h: what the signing tests share: a small valid program and the shell
// commands that make test certificates with openssl.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <stdlib.h>

namespace platform::test {

inline bool HasSigningTools() {
    return std::system("command -v osslsigncode >/dev/null && command -v openssl >/dev/null") == 0;
}

inline void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

/// An x86-64 program of one code section (it only returns), as small as a valid image gets.
inline std::string TinyProgram() {
    std::string image(0x400, '\0');
    image[0] = 'M', image[1] = 'Z';
    Put(image, 0x3C, 0x40, 4);
    image.replace(0x40, 4, std::string("PE\0\0", 4));
    Put(image, 0x44, 0x8664, 2); // machine
    Put(image, 0x46, 1, 2);      // sections
    Put(image, 0x54, 240, 2);    // optional header size
    Put(image, 0x56, 0x22, 2);   // executable, large addresses
    const std::size_t opt = 0x58;
    Put(image, opt, 0x20B, 2);
    Put(image, opt + 4, 0x200, 4);       // size of code
    Put(image, opt + 16, 0x1000, 4);     // entry point
    Put(image, opt + 20, 0x1000, 4);     // base of code
    Put(image, opt + 24, 0x40000000, 4); // image base (low half)
    Put(image, opt + 32, 0x1000, 4);     // section alignment
    Put(image, opt + 36, 0x200, 4);      // file alignment
    Put(image, opt + 40, 6, 2);          // OS version
    Put(image, opt + 48, 6, 2);          // subsystem version
    Put(image, opt + 56, 0x2000, 4);     // image size
    Put(image, opt + 60, 0x200, 4);      // headers size
    Put(image, opt + 68, 2, 2);          // GUI subsystem
    Put(image, opt + 72, 0x100000, 4);   // stack reserve
    Put(image, opt + 80, 0x1000, 4);     // stack commit
    Put(image, opt + 88, 0x100000, 4);   // heap reserve
    Put(image, opt + 96, 0x1000, 4);     // heap commit
    Put(image, opt + 108, 16, 4);        // data directories
    const std::size_t section = opt + 240;
    image.replace(section, 5, ".text");
    Put(image, section + 8, 0x200, 4);       // virtual size
    Put(image, section + 12, 0x1000, 4);     // virtual address
    Put(image, section + 16, 0x200, 4);      // raw size
    Put(image, section + 20, 0x200, 4);      // raw offset
    Put(image, section + 36, 0x60000020, 4); // code, execute, read
    image[0x200] = static_cast<char>(0xC3);  // ret
    return image;
}

/// The password of the test's certificate files.
inline constexpr const char* kPfxPassword = "Пароль 1";

inline constexpr const char* kTestPublisher = "Pakrona Test Publisher";

/// Copies into `folder` the test certificates, which openssl makes once per test program: the roots
/// "trusted" and "stranger" (NAME.pem, NAME.key), the code-signing certificates "good" and "other" under
/// "trusted", "unknown" under "stranger" and "expired" (expired yesterday) under "trusted", the time
/// stamp authority "tsa" under "trusted", good.pfx and expired.pfx with kPfxPassword, and open.pfx of
/// "good" without a password. "good",
/// "unknown" and "expired" are issued to kTestPublisher. False when openssl failed.
inline bool CopyTestPki(const std::string& folder) {
    struct Pki {
        std::filesystem::path folder;
        bool made = false;
        Pki() {
            std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-pki-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr)
                return;
            folder = pattern;
            const std::string commands =
                "root() { openssl req -x509 -newkey rsa:2048 -nodes -keyout $1.key -out $1.pem -days 2 -subj "
                "\"/CN=$2\" -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign; "
                "};"
                "leaf() { openssl req -newkey rsa:2048 -nodes -keyout $1.key -out $1.csr -subj \"/CN=$2\" &&"
                " printf 'keyUsage=critical,digitalSignature\\nextendedKeyUsage=codeSigning\\n' >leaf.ext &&"
                " openssl x509 -req -in $1.csr -CA $3.pem -CAkey $3.key -CAcreateserial -out $1.pem -days $4"
                " -extfile leaf.ext; };"
                "tsa() { openssl req -newkey rsa:2048 -nodes -keyout tsa.key -out tsa.csr -subj '/CN=Test "
                "TSA' &&"
                " printf 'keyUsage=critical,digitalSignature\\nextendedKeyUsage=critical,timeStamping\\n' "
                ">tsa.ext"
                " && openssl x509 -req -in tsa.csr -CA trusted.pem -CAkey trusted.key -CAcreateserial -out "
                "tsa.pem"
                " -days 2 -extfile tsa.ext; };"
                "pfx() { openssl pkcs12 -export -inkey $1.key -in $1.pem -certfile trusted.pem -out $1.pfx"
                " -passout 'pass:" +
                std::string(kPfxPassword) +
                "'; };"
                "root trusted 'Test Root' && root stranger 'Untrusted Root' && leaf good '" +
                std::string(kTestPublisher) +
                "' trusted 2 && leaf other 'Someone Else' trusted 2 && leaf unknown '" + kTestPublisher +
                "' stranger 2 && leaf expired '" + kTestPublisher +
                "' trusted -1 && pfx good && pfx expired && tsa && openssl pkcs12 -export -inkey good.key "
                "-in good.pem"
                " -out open.pfx -passout pass:";
            const std::string line = "cd '" + folder.string() + "' && { " + commands + "; } >/dev/null 2>&1";
            made = std::system(line.c_str()) == 0;
        }
        ~Pki() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static const Pki pki;
    if (!pki.made)
        return false;
    std::error_code error;
    std::filesystem::copy(
        pki.folder, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

/// Starts the test time stamp authority on the loopback for a minute, signing with `folder`'s tsa.pem
/// and tsa.key (made by MakeTestPki); its address, or empty when it did not start.
inline std::string StartTimeStampAuthority(const std::string& folder) {
    const std::string command =
        std::string("python3 '") + PAKRONA_TIMESTAMP_AUTHORITY + "' '" + folder + "' 60 >/dev/null 2>&1 &";
    if (std::system(command.c_str()) != 0)
        return {};
    const std::filesystem::path portFile = std::filesystem::path(folder) / "tsa.port";
    for (int tries = 0; tries < 100 && !std::filesystem::exists(portFile); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string port;
    std::ifstream(portFile) >> port;
    return port.empty() ? std::string() : "http://127.0.0.1:" + port + "/";
}

} // namespace platform::test
