// platform/host/HostCodeSignature.cpp: the PE image digest (the file without its checksum, its certificate
// table entry and the certificate table, which must end the file), the PKCS#7 signature over the signed
// content that carries that digest, the signer's chain to a trusted root, and the signer's common name.
#include "platform/host/HostCodeSignature.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform::host {

namespace {

using common::ErrorCode;
using common::Status;

constexpr const char* kIndirectDataOid = "1.3.6.1.4.1.311.2.1.4";
constexpr const char* kSha256Oid = "2.16.840.1.101.3.4.2.1";
// The magic selects the PE32 or PE32+ offsets in ReadLayout. Revision and type are the fields
// after the length in the certificate table's first entry. The security directory is entry 4 of
// the 8-byte directory entries.
constexpr std::uint16_t kPe32Plus = 0x20B, kPe32 = 0x10B;
constexpr std::uint16_t kRevision2 = 0x0200, kPkcsSignedData = 0x0002;
constexpr std::uint32_t kSecurityDirectory = 4;

// One deleter serves every OpenSSL type used here, so Owned<T> frees each with its own function.
// The X509 stack frees only the stack: it comes from PKCS7_get0_signers, and the signature keeps
// owning the certificates.
struct Deleters {
    void operator()(PKCS7* p) const { PKCS7_free(p); }
    void operator()(X509_STORE* p) const { X509_STORE_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(STACK_OF(ASN1_TYPE) * p) const { sk_ASN1_TYPE_pop_free(p, ASN1_TYPE_free); }
    void operator()(STACK_OF(X509) * p) const { sk_X509_free(p); }
};
template <class T> using Owned = std::unique_ptr<T, Deleters>;

// Keeps the file's stream open for as long as the caller keeps the result.
class HostHeldFile final : public HeldFile {
  public:
    explicit HostHeldFile(std::unique_ptr<FileStream> file) : file_(std::move(file)) {}

  private:
    std::unique_ptr<FileStream> file_;
};

// Reads size bytes at at as a little-endian number; for example, bytes 0B 02 give 0x020B. There is
// no bounds check, so each caller first makes sure the bytes lie inside the file.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

/// Where the image digest skips and where the signature lies.
struct PeLayout {
    std::size_t checksum = 0;
    std::size_t securityEntry = 0;
    std::size_t table = 0;
    std::size_t tableSize = 0;
};

// The DOS header's pointer at 0x3C locates the PE signature. The optional header follows that
// 4-byte signature and the 20-byte file header, and its checksum lies 64 bytes in for both
// formats. For a PE32 file with pointer 0x80: optional header 0x98, checksum 0xD8, directories
// 0xF8, security entry 0x118. The directory count must exceed 4 so that the security entry exists.
bool ReadLayout(const std::string& file, PeLayout& layout) {
    if (file.size() < 0x40 || file.compare(0, 2, "MZ") != 0)
        return false;
    const std::size_t pe = Le(file, 0x3C, 4);
    const std::size_t optional = pe + 4 + 20;
    // The size test runs first, so the signature compare never starts past the end of the string.
    if (optional + 2 > file.size() || file.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        return false;
    const std::uint16_t magic = static_cast<std::uint16_t>(Le(file, optional, 2));
    if (magic != kPe32 && magic != kPe32Plus)
        return false;
    const std::size_t countAt = optional + (magic == kPe32Plus ? 108 : 92);
    const std::size_t directories = optional + (magic == kPe32Plus ? 112 : 96);
    layout.checksum = optional + 64;
    layout.securityEntry = directories + kSecurityDirectory * 8;
    if (layout.securityEntry + 8 > file.size() || Le(file, countAt, 4) <= kSecurityDirectory)
        return false;
    // The security directory holds a file offset, not an address in memory, so it is compared
    // directly with the file size below.
    layout.table = Le(file, layout.securityEntry, 4);
    layout.tableSize = Le(file, layout.securityEntry + 4, 4);
    // Bytes after the table would be outside the digest: such a file is refused.
    return layout.table >= layout.securityEntry + 8 && layout.tableSize >= 8 &&
           layout.table + layout.tableSize == file.size();
}

// Hashes three ranges that skip the 4-byte checksum, the 8-byte security entry and everything from
// the table on. ReadLayout ensures checksum + 4 <= securityEntry and securityEntry + 8 <= table,
// so every range runs forward.
bool ImageDigest(const std::string& file, const PeLayout& layout, std::string& digest) {
    Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return false;
    const std::pair<std::size_t, std::size_t> ranges[] = {{0, layout.checksum},
                                                          {layout.checksum + 4, layout.securityEntry},
                                                          {layout.securityEntry + 8, layout.table}};
    for (const auto& [from, to] : ranges)
        if (EVP_DigestUpdate(context.get(), file.data() + from, to - from) != 1)
            return false;
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), value, &size) != 1)
        return false;
    digest.assign(reinterpret_cast<const char*>(value), size);
    return true;
}

bool IsOid(const ASN1_OBJECT* object, const char* oid) {
    char text[80];
    return object != nullptr && OBJ_obj2txt(text, sizeof text, object, 1) > 0 && std::strcmp(text, oid) == 0;
}

// OpenSSL keeps a SEQUENCE as its whole DER encoding, header included, so the encoding is parsed
// again here into its elements. The result is null when the type is not a SEQUENCE or the bytes do
// not parse; the stack owns its elements.
Owned<STACK_OF(ASN1_TYPE)> Sequence(const ASN1_TYPE* type) {
    if (type == nullptr || type->type != V_ASN1_SEQUENCE)
        return nullptr;
    const unsigned char* data = type->value.sequence->data;
    return Owned<STACK_OF(ASN1_TYPE)>(d2i_ASN1_SEQUENCE_ANY(nullptr, &data, type->value.sequence->length));
}

/// The SHA-256 digest that the signed content (SpcIndirectDataContent) states for the image.
bool SignedDigest(const ASN1_TYPE* content, std::string& digest) {
    // Walks SEQUENCE { data, DigestInfo }, then DigestInfo = SEQUENCE { AlgorithmIdentifier, OCTET
    // STRING }. The algorithm must be SHA-256, and any parameters are ignored. The digest's length
    // is not checked here; the caller compares it with the computed one.
    auto indirect = Sequence(content);
    if (!indirect || sk_ASN1_TYPE_num(indirect.get()) != 2)
        return false;
    auto digestInfo = Sequence(sk_ASN1_TYPE_value(indirect.get(), 1));
    if (!digestInfo || sk_ASN1_TYPE_num(digestInfo.get()) != 2)
        return false;
    auto algorithm = Sequence(sk_ASN1_TYPE_value(digestInfo.get(), 0));
    const ASN1_TYPE* value = sk_ASN1_TYPE_value(digestInfo.get(), 1);
    if (!algorithm || sk_ASN1_TYPE_num(algorithm.get()) < 1 || value->type != V_ASN1_OCTET_STRING)
        return false;
    const ASN1_TYPE* oid = sk_ASN1_TYPE_value(algorithm.get(), 0);
    if (oid->type != V_ASN1_OBJECT || !IsOid(oid->value.object, kSha256Oid))
        return false;
    digest.assign(reinterpret_cast<const char*>(value->value.octet_string->data),
                  value->value.octet_string->length);
    return true;
}

/// The signed content's bytes as the signature covers them: the SEQUENCE's contents without its header.
bool SignedBytes(const ASN1_TYPE* content, std::string& bytes) {
    // The signature covers only the SEQUENCE's contents, so ASN1_get_object steps past the tag and
    // length; bit 0x80 in its result reports a parse error. After the call, data points at the
    // contents and length gives their size.
    const unsigned char* data = content->value.sequence->data;
    long length = 0;
    int tag = 0, cls = 0;
    if (ASN1_get_object(&data, &length, &tag, &cls, content->value.sequence->length) & 0x80)
        return false;
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return true;
}

} // namespace

HostCodeSignature::HostCodeSignature(FileSystem& fs, std::string trustedRootsPem)
    : fs_(fs), trustedRootsPem_(std::move(trustedRootsPem)) {}

common::Result<std::unique_ptr<HeldFile>> HostCodeSignature::VerifyAndHold(std::string_view path,
                                                                           std::string_view publisher) {
    auto refused = [&path](std::string_view why) {
        return Status::Error(ErrorCode::InvalidData,
                             "check the signature of '" + std::string(path) + "': " + std::string(why));
    };
    // The stream the result will hold is opened before the bytes are read. A failure to open or
    // read is returned unchanged.
    auto held = fs_.OpenRead(path);
    if (!held.ok())
        return held.status();
    auto bytes = fs_.ReadAll(path);
    if (!bytes.ok())
        return bytes.status();
    const std::string& file = bytes.value();

    PeLayout layout;
    // ReadLayout made the table end the file with at least 8 bytes, so its header fields lie
    // inside: the length, then revision 2, then the PKCS signed-data type.
    if (!ReadLayout(file, layout) || Le(file, layout.table + 4, 2) != kRevision2 ||
        Le(file, layout.table + 6, 2) != kPkcsSignedData)
        return refused("no signature");
    // The entry's stated length is capped at the table's size so the DER parse stays inside the
    // file. The 8-byte header is then left out.
    const std::size_t signatureSize = std::min<std::size_t>(Le(file, layout.table, 4), layout.tableSize);
    const unsigned char* der = reinterpret_cast<const unsigned char*>(file.data() + layout.table + 8);
    Owned<PKCS7> signature(d2i_PKCS7(nullptr, &der, static_cast<long>(signatureSize - 8)));
    if (!signature || !PKCS7_type_is_signed(signature.get()))
        return refused("no signature");
    PKCS7* inner = signature->d.sign->contents;
    // The signed content must be of the indirect-data type and a SEQUENCE, which SignedDigest and
    // SignedBytes then take apart.
    if (inner == nullptr || !IsOid(inner->type, kIndirectDataOid) || inner->d.other == nullptr ||
        inner->d.other->type != V_ASN1_SEQUENCE)
        return refused("not an Authenticode signature");

    std::string stated, actual, signedBytes;
    if (!SignedDigest(inner->d.other, stated))
        return refused("no SHA-256 image digest");
    // The image digest is compared before any certificate work. CRYPTO_memcmp takes the same time
    // whichever bytes differ.
    if (!ImageDigest(file, layout, actual) || stated.size() != actual.size() ||
        CRYPTO_memcmp(stated.data(), actual.data(), actual.size()) != 0)
        return refused("the file was changed after it was signed");
    if (!SignedBytes(inner->d.other, signedBytes))
        return refused("broken signed content");

    // The roots file is loaded on every call. If it cannot be loaded, the result is NotFound
    // rather than one of the InvalidData refusals about the file itself.
    Owned<X509_STORE> store(X509_STORE_new());
    if (!store || X509_STORE_load_file(store.get(), trustedRootsPem_.c_str()) != 1)
        return Status::Error(ErrorCode::NotFound, "load the trusted roots '" + trustedRootsPem_ + "'");
    // Purpose ANY means the chain is not held to a particular key usage.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    Owned<BIO> content(BIO_new_mem_buf(signedBytes.data(), static_cast<int>(signedBytes.size())));
    // The content BIO holds the stripped bytes, which are what the signature covers. PKCS7_BINARY
    // passes them on without text translation.
    if (PKCS7_verify(signature.get(), nullptr, store.get(), content.get(), nullptr, PKCS7_BINARY) != 1)
        return refused("the signature or its chain is not valid");

    Owned<STACK_OF(X509)> signers(PKCS7_get0_signers(signature.get(), nullptr, 0));
    if (!signers || sk_X509_num(signers.get()) != 1)
        return refused("not exactly one signer");
    // The subject's common name, cut to 255 characters, must match the publisher exactly, letter
    // case included.
    char name[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(sk_X509_value(signers.get(), 0)), NID_commonName, name,
                              sizeof name);
    if (publisher != name)
        return refused("signed by '" + std::string(name) + "', not by '" + std::string(publisher) + "'");
    return std::unique_ptr<HeldFile>(std::make_unique<HostHeldFile>(std::move(held).value()));
}

} // namespace platform::host
