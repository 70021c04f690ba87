// platform/host/HostCodeSigner.cpp: the certificate file opened with OpenSSL, then osslsigncode started
// with -readpass when the file has a password, its error output kept for the message.
#include "platform/host/HostCodeSigner.h"

#include "platform/host/HostError.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/asn1.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

// The process environment, handed unchanged to the spawned tool in Run.
extern char** environ;

namespace platform::host {

namespace {

using common::ErrorCode;
using common::Status;

// One call operator per type lets the single Owned alias free each object with its matching
// function. The STACK_OF overload frees every certificate in the chain as well as the stack
// itself.
struct Deleters {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
    void operator()(std::FILE* p) const { std::fclose(p); }
};
template <class T> using Owned = std::unique_ptr<T, Deleters>;

// The buffer is zeroed first, so a subject without a common name, or a failed lookup, gives an
// empty string. A longer name is cut to fit the 256 bytes.
std::string CommonName(X509* certificate) {
    char name[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name, sizeof name);
    return name;
}

// Turns the ASN.1 time into broken-down UTC fields, printed as day.month.year hours:minutes. "?"
// takes the place of a time that cannot be converted.
std::string TimeText(const ASN1_TIME* time) {
    struct tm parts {};
    if (ASN1_TIME_to_tm(time, &parts) != 1)
        return "?";
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M UTC", &parts);
    return text;
}

/// The certificate file opened with its password, and its certificate valid now.
Status CheckCertificate(const std::string& hostPath, const SigningKey& key) {
    // The file is opened through its host path, but every message names key.certificate, the path
    // the caller gave.
    Owned<std::FILE> file(std::fopen(hostPath.c_str(), "rb"));
    if (!file)
        return Status::Error(ErrorCode::NotFound,
                             "the certificate file '" + key.certificate + "' does not exist");
    // d2i_PKCS12_fp reads DER from the open file; anything that does not parse as PKCS#12 gives
    // null.
    Owned<PKCS12> pkcs12(d2i_PKCS12_fp(file.get(), nullptr));
    if (!pkcs12)
        return Status::Error(ErrorCode::InvalidData,
                             "the certificate file '" + key.certificate + "' is no PKCS#12 (.pfx) file");
    // A file made without a password may have its MAC made with none at all or with the empty one.
    const char* password = key.password.c_str();
    const bool hasMac = PKCS12_mac_present(pkcs12.get()) == 1;
    // With an empty password, the MAC is tried first with no password at all. If that verifies,
    // password becomes nullptr so that PKCS12_parse decrypts the same way. Otherwise the else
    // branch checks the empty string with length 0. A file with no MAC skips both checks and
    // leaves the decision to PKCS12_parse.
    if (hasMac && key.password.empty() && PKCS12_verify_mac(pkcs12.get(), nullptr, 0) == 1)
        password = nullptr;
    else if (hasMac && PKCS12_verify_mac(pkcs12.get(), password, static_cast<int>(key.password.size())) != 1)
        return Status::Error(ErrorCode::AccessDenied,
                             "wrong password for the certificate file '" + key.certificate + "'");
    EVP_PKEY* keyPointer = nullptr;
    X509* certificatePointer = nullptr;
    STACK_OF(X509)* chainPointer = nullptr;
    // PKCS12_parse fills three out-pointers. They are wrapped in Owned right away so each one is
    // freed on every return below, including a failed parse that set only some of them.
    const int parsed = PKCS12_parse(pkcs12.get(), password, &keyPointer, &certificatePointer, &chainPointer);
    Owned<EVP_PKEY> privateKey(keyPointer);
    Owned<X509> certificate(certificatePointer);
    Owned<STACK_OF(X509)> chain(chainPointer);
    // A file holding certificates without their key, or a key without a certificate, counts as
    // invalid just like a failed parse.
    if (parsed != 1 || !privateKey || !certificate)
        return Status::Error(ErrorCode::InvalidData, "the certificate file '" + key.certificate +
                                                         "' holds no certificate with its private key");
    // X509_cmp_current_time gives -1 for a time before now, 1 for a time after it, and 0 when the
    // time cannot be compared. A 0 here is also reported as expired.
    if (X509_cmp_current_time(X509_get0_notAfter(certificate.get())) <= 0)
        return Status::Error(ErrorCode::InvalidData, "the certificate '" + CommonName(certificate.get()) +
                                                         "' expired on " +
                                                         TimeText(X509_get0_notAfter(certificate.get())));
    // A start time after now, or one that cannot be compared (0), means the certificate is not yet
    // valid.
    if (X509_cmp_current_time(X509_get0_notBefore(certificate.get())) >= 0)
        return Status::Error(ErrorCode::InvalidData, "the certificate '" + CommonName(certificate.get()) +
                                                         "' is not valid before " +
                                                         TimeText(X509_get0_notBefore(certificate.get())));
    return Status::Ok();
}

// A name containing '/' is used as given. Otherwise each PATH folder is tried in order, falling
// back to "/usr/bin:/bin" when PATH is unset. The first executable candidate wins, and an empty
// string means none was found.
std::string FindTool(const std::string& tool) {
    if (tool.find('/') != std::string::npos)
        return tool;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    // The bound at <= size lets the segment after the last colon be tried. std::min turns npos
    // into the end of the string. For example, PATH "/a::/b" tries "/a/tool", then "tool" relative
    // to the working directory (the empty segment), then "/b/tool".
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', at), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(at, colon - at)) / tool;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        at = colon + 1;
    }
    return {};
}

/// A file only its owner may read, holding the password; removed when this object goes.
class PasswordFile {
  public:
    // mkstemp replaces the XXXXXX and creates the file with owner-only permissions. If creation
    // fails, path_ stays empty, which Sign checks. A short write removes the file again, so a
    // non-empty Path() means the whole password was written, with no newline added.
    explicit PasswordFile(const std::string& password) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pakrona-sign-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return;
        path_ = pattern;
        const bool written =
            ::write(fd, password.data(), password.size()) == static_cast<ssize_t>(password.size());
        ::close(fd);
        if (!written)
            Remove();
    }
    ~PasswordFile() { Remove(); }
    // Copying is deleted so that only one object ever unlinks the file.
    PasswordFile(const PasswordFile&) = delete;
    PasswordFile& operator=(const PasswordFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    // Clearing path_ makes a second call a no-op, so the destructor does nothing after a failed
    // write has already removed the file.
    void Remove() {
        if (!path_.empty())
            ::unlink(path_.c_str());
        path_.clear();
    }
    std::string path_;
};

/// Runs the tool with `args`; its error output comes back, the exit status in `exitStatus`.
Status Run(const std::string& tool, std::vector<std::string> args, int& exitStatus, std::string& errors) {
    int pipeEnds[2];
    // O_CLOEXEC means the child holds only the copy duplicated onto stderr. Once the parent closes
    // its own write end, the read loop sees end of file when the child exits.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return ErrnoStatus(errno, "start", tool);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin and stdout go to /dev/null, so the tool cannot wait for typed input and its normal
    // output is dropped. Only stderr is kept.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // args is taken by value, so arg.data() gives writable pointers that stay valid until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn reports failure through its return value, not errno, so that number is what gets
    // passed on.
    const int error = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        return ErrnoStatus(error, "start", tool);
    }
    char buffer[4096];
    // Reads until end of file. EINTR is retried, and any other read error ends the collection with
    // whatever text was already gathered.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            errors.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    ::close(pipeEnds[0]);
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool killed by a signal gets -1. The function still returns Ok, leaving the caller to
    // judge exitStatus.
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return Status::Ok();
}

// With no newline, npos makes substr return the whole text; empty error output gives an empty
// line.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

} // namespace

HostCodeSigner::HostCodeSigner(HostFileSystem& fs, std::string tool) : fs_(fs), tool_(std::move(tool)) {}

// All three paths are mapped before anything else. The first that fails is returned before the
// certificate or the tool is touched.
Status HostCodeSigner::Sign(std::string_view program, std::string_view signedCopy, const SigningKey& key) {
    auto certificate = fs_.HostPath(key.certificate);
    auto input = fs_.HostPath(program);
    auto output = fs_.HostPath(signedCopy);
    for (const auto* path : {&certificate, &input, &output})
        if (!path->ok())
            return path->status();
    // The certificate is checked before the tool is looked up, so a wrong password or expired
    // certificate is reported even when osslsigncode is missing.
    if (Status checked = CheckCertificate(certificate.value(), key); !checked.ok())
        return checked;
    const std::string tool = FindTool(tool_);
    // The access check also covers a tool given with a '/', which FindTool returns without
    // checking.
    if (tool.empty() || ::access(tool.c_str(), X_OK) != 0)
        return Status::Error(ErrorCode::NotFound,
                             "osslsigncode is not installed (install the Debian package osslsigncode)");
    // args[0] is the resolved tool path, which becomes argv[0] in Run.
    std::vector<std::string> args = {tool, "sign", "-pkcs12", certificate.value(), "-h", "sha256"};
    // osslsigncode takes no empty password file: a file without a password gets none.
    std::optional<PasswordFile> password;
    if (!key.password.empty()) {
        // The optional keeps the password file alive until Sign returns, which is after Run has
        // waited for the tool to exit.
        password.emplace(key.password);
        if (password->Path().empty())
            return Status::Error(ErrorCode::Io, "the password could not be handed to osslsigncode");
        args.push_back("-readpass");
        args.push_back(password->Path());
    }
    if (!key.timeStampUrl.empty()) {
        args.push_back("-ts");
        args.push_back(key.timeStampUrl);
    }
    // The -in and -out options are appended after all others.
    for (const std::string& last : {std::string("-in"), input.value(), std::string("-out"), output.value()})
        args.push_back(last);
    ::unlink(output.value().c_str());
    int exitStatus = 0;
    std::string errors;
    // Run fails only when the tool could not be started. A tool that started and then failed is
    // judged by exitStatus below.
    if (Status ran = Run(tool, std::move(args), exitStatus, errors); !ran.ok())
        return ran;
    // Both a non-zero exit and a signal (-1) are reported with only the first line of the tool's
    // error output.
    if (exitStatus != 0)
        return Status::Error(ErrorCode::Failed, "osslsigncode could not sign '" + std::string(program) +
                                                    "': " + FirstLine(errors));
    return Status::Ok();
}

} // namespace platform::host
