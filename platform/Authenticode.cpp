// platform/Authenticode.cpp: DER written by hand for the few structures Authenticode needs, the PE image
// digest (the file without its checksum, its certificate table entry and the table), and the table
// appended at the end with the file's checksum made anew.
#include "platform/Authenticode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace platform::authenticode {

namespace {

using common::ErrorCode;
using common::Status;

constexpr std::uint8_t kInteger = 0x02, kBitString = 0x03, kOctetString = 0x04, kNull = 0x05, kOid = 0x06;
constexpr std::uint8_t kSequence = 0x30, kSet = 0x31, kBoolean = 0x01;
constexpr std::uint8_t kContext0 = 0xA0, kContext1 = 0xA1, kContext2 = 0xA2, kImplicit0 = 0x80;

// OIDs are kept in dotted form and encoded by Oid at each use.
constexpr std::string_view kSignedDataOid = "1.2.840.113549.1.7.2";
constexpr std::string_view kIndirectDataOid = "1.3.6.1.4.1.311.2.1.4";
constexpr std::string_view kPeImageDataOid = "1.3.6.1.4.1.311.2.1.15";
constexpr std::string_view kOpusInfoOid = "1.3.6.1.4.1.311.2.1.12";
constexpr std::string_view kStatementTypeOid = "1.3.6.1.4.1.311.2.1.11";
constexpr std::string_view kIndividualSigningOid = "1.3.6.1.4.1.311.2.1.21";
constexpr std::string_view kContentTypeOid = "1.2.840.113549.1.9.3";
constexpr std::string_view kMessageDigestOid = "1.2.840.113549.1.9.4";
constexpr std::string_view kTimeStampTokenOid = "1.3.6.1.4.1.311.3.3.1";
constexpr std::string_view kSha256Oid = "2.16.840.1.101.3.4.2.1";
constexpr std::string_view kRsaOid = "1.2.840.113549.1.1.1";

// The optional header magic values that ReadLayout accepts.
constexpr std::uint16_t kPe32 = 0x10B, kPe32Plus = 0x20B;
// The revision and type written into the certificate table's header.
constexpr std::uint16_t kRevision2 = 0x0200, kPkcsSignedData = 0x0002;

// Encodes a DER definite length: one byte below 0x80, otherwise 0x80 | the byte count, followed by
// the length in big-endian. For example, 300 bytes give 0x82 0x01 0x2C.
std::string Tlv(std::uint8_t tag, std::string_view content) {
    std::string out(1, static_cast<char>(tag));
    const std::size_t size = content.size();
    if (size < 0x80) {
        out += static_cast<char>(size);
    } else {
        std::string digits;
        for (std::size_t rest = size; rest != 0; rest >>= 8)
            digits.insert(digits.begin(), static_cast<char>(rest & 0xFF));
        out += static_cast<char>(0x80 | digits.size());
        out += digits;
    }
    out += content;
    return out;
}

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out += part;
    return out;
}

std::string Sequence(std::initializer_list<std::string_view> parts) {
    return Tlv(kSequence, Join(parts));
}

// Parses up to 16 decimal arcs. The first two arcs share one byte as 40 * a + b, and each later
// arc is written in base 128, most significant group first, with the high bit set on all but the
// last byte. For example, "1.2.840" gives 0x2A 0x86 0x48.
std::string Oid(std::string_view dotted) {
    std::array<std::uint64_t, 16> arcs{};
    std::size_t count = 0;
    // at <= size lets the arc after the last dot be read; at then becomes size + 1, which ends the
    // loop.
    for (std::size_t at = 0; at <= dotted.size() && count < arcs.size(); ++count) {
        const std::size_t dot = std::min(dotted.find('.', at), dotted.size());
        for (const char c : dotted.substr(at, dot - at))
            arcs[count] = arcs[count] * 10 + static_cast<std::uint64_t>(c - '0');
        at = dot + 1;
    }
    std::string content(1, static_cast<char>(arcs[0] * 40 + arcs[1]));
    for (std::size_t i = 2; i < count; ++i) {
        std::string base128(1, static_cast<char>(arcs[i] & 0x7F));
        for (std::uint64_t rest = arcs[i] >> 7; rest != 0; rest >>= 7)
            base128.insert(base128.begin(), static_cast<char>(0x80 | (rest & 0x7F)));
        content += base128;
    }
    return Tlv(kOid, content);
}

// AlgorithmIdentifier: the SHA-256 OID with NULL parameters.
std::string Sha256Algorithm() {
    return Sequence({Oid(kSha256Oid), Tlv(kNull, "")});
}

std::string Bytes(const crypto::Sha256Digest& digest) {
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

/// One DER element of a byte string: its tag, where it starts, where its content starts and its size.
struct Element {
    std::uint8_t tag = 0;
    std::size_t start = 0;
    std::size_t content = 0;
    std::size_t size = 0;
    std::size_t End() const { return content + size; }
};

// Reads the tag and length at `at`, accepting up to four long-form length bytes. Returns nullopt
// when the header or the content would pass data's end. The tag is not checked here; callers check
// it.
std::optional<Element> ReadElement(std::string_view data, std::size_t at) {
    if (at + 2 > data.size())
        return std::nullopt;
    Element element;
    element.tag = static_cast<std::uint8_t>(data[at]);
    element.start = at;
    const auto first = static_cast<std::uint8_t>(data[at + 1]);
    std::size_t next = at + 2;
    if (first < 0x80) {
        element.size = first;
    } else {
        const std::size_t digits = first & 0x7F;
        if (digits == 0 || digits > 4 || next + digits > data.size())
            return std::nullopt;
        for (std::size_t i = 0; i < digits; ++i)
            element.size = (element.size << 8) | static_cast<std::uint8_t>(data[next + i]);
        next += digits;
    }
    element.content = next;
    // Comparing with data.size() - next keeps next + size from overflowing.
    if (element.size > data.size() - next)
        return std::nullopt;
    return element;
}

std::string_view Whole(std::string_view data, const Element& element) {
    return data.substr(element.start, element.End() - element.start);
}

/// IssuerAndSerialNumber of a DER certificate: its issuer name and serial number as they stand in it.
std::optional<std::string> IssuerAndSerial(std::string_view certificate) {
    const auto outer = ReadElement(certificate, 0);
    const auto tbs = outer ? ReadElement(certificate, outer->content) : std::nullopt;
    if (!tbs || tbs->tag != kSequence)
        return std::nullopt;
    auto serial = ReadElement(certificate, tbs->content);
    if (serial && serial->tag == kContext0) // the version
        serial = ReadElement(certificate, serial->End());
    if (!serial || serial->tag != kInteger)
        return std::nullopt;
    const auto algorithm = ReadElement(certificate, serial->End());
    const auto issuer = algorithm ? ReadElement(certificate, algorithm->End()) : std::nullopt;
    if (!issuer || issuer->tag != kSequence)
        return std::nullopt;
    return Sequence({Whole(certificate, *issuer), Whole(certificate, *serial)});
}

// Little-endian value of up to four bytes; callers keep at + size within bytes.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void PutLe(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// Where the image digest skips: the checksum and the certificate table entry.
struct PeLayout {
    std::size_t checksum = 0;
    std::size_t securityEntry = 0;
};

// The checksum is 64 bytes into the optional header in both formats. The data directories start 96
// (PE32) or 112 (PE32+) bytes in, and the security entry is the fifth directory. For example, with
// the PE signature at 0x80, the checksum lies at 0xD8 and the PE32+ security entry at 0x128.
std::optional<PeLayout> ReadLayout(const std::string& image) {
    if (image.size() < 0x40 || image.compare(0, 2, "MZ") != 0)
        return std::nullopt;
    const std::size_t pe = Le(image, 0x3C, 4);
    const std::size_t optional = pe + 4 + 20;
    if (optional + 2 > image.size() || image.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        return std::nullopt;
    const auto magic = static_cast<std::uint16_t>(Le(image, optional, 2));
    if (magic != kPe32 && magic != kPe32Plus)
        return std::nullopt;
    const std::size_t countAt = optional + (magic == kPe32Plus ? 108 : 92);
    const std::size_t directories = optional + (magic == kPe32Plus ? 112 : 96);
    PeLayout layout{optional + 64, directories + 4 * 8};
    // NumberOfRvaAndSizes must exceed 4, or the security entry is not part of the headers.
    if (layout.securityEntry + 8 > image.size() || Le(image, countAt, 4) <= 4)
        return std::nullopt;
    return layout;
}

/// Drops an earlier certificate table, which must end the file, and pads the image to eight bytes.
Status StripAndPad(std::string& image, const PeLayout& layout) {
    const std::size_t table = Le(image, layout.securityEntry, 4);
    const std::size_t tableSize = Le(image, layout.securityEntry + 4, 4);
    if (table != 0 || tableSize != 0) {
        // An existing table must start after the entry and end exactly at the file's end; anything
        // after it is refused.
        if (table < layout.securityEntry + 8 || table + tableSize != image.size())
            return Status::Error(ErrorCode::InvalidData, "the program has data after its signature");
        image.resize(table);
        PutLe(image, layout.securityEntry, 0, 4);
        PutLe(image, layout.securityEntry + 4, 0, 4);
    }
    // Pads with zeros to a multiple of eight, for example 1001 bytes to 1008. The padding is
    // covered by the image digest.
    image.resize((image.size() + 7) / 8 * 8, '\0');
    return Status::Ok();
}

// Hashes the image without the checksum's four bytes and the security entry's eight bytes. No
// table is present yet, because StripAndPad removed it.
common::Result<crypto::Sha256Digest> ImageDigest(const std::string& image, const PeLayout& layout) {
    std::string covered = image.substr(0, layout.checksum);
    covered.append(image, layout.checksum + 4, layout.securityEntry - layout.checksum - 4);
    covered.append(image, layout.securityEntry + 8, std::string::npos);
    return crypto::Sha256(std::span(reinterpret_cast<const std::uint8_t*>(covered.data()), covered.size()));
}

common::Result<crypto::Sha256Digest> Sha256Of(std::string_view bytes) {
    return crypto::Sha256(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Sums little-endian 16-bit words, skipping the two words of the checksum field and folding the
// carry into the low 16 bits at each step, then adds the file length. A trailing odd byte counts
// as a word whose high byte is zero.
std::uint32_t Checksum(const std::string& image, std::size_t checksumAt) {
    std::uint64_t sum = 0;
    for (std::size_t at = 0; at < image.size(); at += 2) {
        if (at == checksumAt || at == checksumAt + 2)
            continue;
        std::uint32_t word = static_cast<std::uint8_t>(image[at]);
        if (at + 1 < image.size())
            word |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(image[at + 1])) << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + image.size());
}

/// SpcIndirectDataContent: a PE image and its digest.
std::string IndirectData(const crypto::Sha256Digest& digest) {
    const std::string obsolete("\0<\0<\0<\0O\0b\0s\0o\0l\0e\0t\0e\0>\0>\0>", 28);
    const std::string file = Tlv(kContext0, Tlv(kContext2, Tlv(kImplicit0, obsolete)));
    const std::string imageData = Sequence({Tlv(kBitString, std::string(1, '\0')), file});
    return Sequence({Sequence({Oid(kPeImageDataOid), imageData}),
                     Sequence({Sha256Algorithm(), Tlv(kOctetString, Bytes(digest))})});
}

// A SEQUENCE of the attribute's OID and a SET holding its single value.
std::string Attribute(std::string_view oid, std::string_view value) {
    return Sequence({Oid(oid), Tlv(kSet, value)});
}

/// The contents of the DER SET OF the signed attributes: sorted by their encodings.
std::string SignedAttributes(const crypto::Sha256Digest& contentDigest) {
    std::array<std::string, 4> attributes = {
        Attribute(kContentTypeOid, Oid(kIndirectDataOid)),
        Attribute(kOpusInfoOid, Sequence({})),
        Attribute(kStatementTypeOid, Sequence({Oid(kIndividualSigningOid)})),
        Attribute(kMessageDigestOid, Tlv(kOctetString, Bytes(contentDigest))),
    };
    std::sort(attributes.begin(), attributes.end());
    std::string out;
    for (const std::string& attribute : attributes)
        out += attribute;
    return out;
}

// Hashes the indirect data's content and puts that digest into the signed attributes. The signer
// signs the SHA-256 of those attributes encoded as a SET (0x31), while the SignerInfo carries the
// same bytes under [0]. A time stamp, when one is requested, covers the signature's SHA-256.
common::Result<std::string> SignedData(const crypto::Sha256Digest& imageDigest, const Signer& signer) {
    const std::string indirect = IndirectData(imageDigest);
    const auto indirectHeader = ReadElement(indirect, 0);
    // The message digest covers the content's value, without its SEQUENCE header.
    auto contentDigest = Sha256Of(std::string_view(indirect).substr(indirectHeader->content));
    if (!contentDigest.ok())
        return contentDigest.status();
    const std::string attributes = SignedAttributes(contentDigest.value());
    auto attributesDigest = Sha256Of(Tlv(kSet, attributes));
    if (!attributesDigest.ok())
        return attributesDigest.status();
    auto signature = signer.signDigest(attributesDigest.value());
    if (!signature.ok())
        return signature.status();
    const auto issuerAndSerial = IssuerAndSerial(signer.certificate);
    if (!issuerAndSerial)
        return Status::Error(ErrorCode::InvalidData, "the signing certificate cannot be read");

    std::string unsignedAttributes;
    if (signer.timeStamp) {
        auto signatureDigest = Sha256Of(signature.value());
        if (!signatureDigest.ok())
            return signatureDigest.status();
        auto token = signer.timeStamp(signatureDigest.value());
        if (!token.ok())
            return token.status();
        // The time stamp token goes into the unsigned attributes under [1], outside what the
        // signature covers.
        unsignedAttributes = Tlv(kContext1, Attribute(kTimeStampTokenOid, token.value()));
    }
    // Version 1 with issuer and serial, SHA-256, [0] signed attributes, RSA, the signature, then
    // the optional [1].
    const std::string signerInfo = Sequence(
        {Tlv(kInteger, "\x01"), *issuerAndSerial, Sha256Algorithm(), Tlv(kContext0, attributes),
         Sequence({Oid(kRsaOid), Tlv(kNull, "")}), Tlv(kOctetString, signature.value()), unsignedAttributes});
    // The signing certificate comes first, followed by the chain, all inside one [0].
    std::string certificates = signer.certificate;
    for (const std::string& certificate : signer.chain)
        certificates += certificate;
    const std::string signedData = Sequence({Tlv(kInteger, "\x01"), Tlv(kSet, Sha256Algorithm()),
                                             Sequence({Oid(kIndirectDataOid), Tlv(kContext0, indirect)}),
                                             Tlv(kContext0, certificates), Tlv(kSet, signerInfo)});
    return Sequence({Oid(kSignedDataOid), Tlv(kContext0, signedData)});
}

} // namespace

// Works in order: read the layout, strip and pad, digest the padded image, build the PKCS#7,
// append it as a certificate table, then write the checksum last, because it covers the whole
// file. For example, a 1500-byte PKCS#7 gives a 1512-byte table, and the entry records the padded
// image size and 1512.
common::Result<std::string> SignImage(std::string image, const Signer& signer) {
    const auto layout = ReadLayout(image);
    if (!layout)
        return Status::Error(ErrorCode::InvalidData, "not a Windows program");
    if (Status stripped = StripAndPad(image, *layout); !stripped.ok())
        return stripped;
    auto digest = ImageDigest(image, *layout);
    if (!digest.ok())
        return digest.status();
    auto pkcs7 = SignedData(digest.value(), signer);
    if (!pkcs7.ok())
        return pkcs7.status();
    std::string table(8, '\0');
    table += pkcs7.value();
    table.resize((table.size() + 7) / 8 * 8, '\0');
    // The length written here includes the eight-byte header and the padding.
    PutLe(table, 0, static_cast<std::uint32_t>(table.size()), 4);
    PutLe(table, 4, kRevision2, 2);
    PutLe(table, 6, kPkcsSignedData, 2);
    PutLe(image, layout->securityEntry, static_cast<std::uint32_t>(image.size()), 4);
    PutLe(image, layout->securityEntry + 4, static_cast<std::uint32_t>(table.size()), 4);
    image += table;
    PutLe(image, layout->checksum, Checksum(image, layout->checksum), 4);
    return image;
}

// Builds a request of version 1, a SHA-256 imprint of digest, an eight-byte nonce and a TRUE
// certificate request.
std::string TimeStampRequest(const crypto::Sha256Digest& digest) {
    std::array<std::uint8_t, 8> nonce{};
    if (crypto::RandomBytes(nonce).ok())
        nonce[0] &= 0x7F; // a positive INTEGER
    const std::string nonceBytes(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    return Sequence({Tlv(kInteger, "\x01"), Sequence({Sha256Algorithm(), Tlv(kOctetString, Bytes(digest))}),
                     Tlv(kInteger, nonceBytes), Tlv(kBoolean, "\xFF")});
}

// Expects a SEQUENCE whose first element is a status SEQUENCE starting with a one-byte INTEGER,
// followed by the token. Only status values 0 and 1 are accepted. The token must be a SEQUENCE
// inside the outer element and is returned whole, header included.
common::Result<std::string> TimeStampToken(const std::string& response) {
    const auto refused = [](std::string why) {
        return Status::Error(ErrorCode::InvalidData, "the time stamp authority " + why);
    };
    const auto outer = ReadElement(response, 0);
    const auto status =
        outer && outer->tag == kSequence ? ReadElement(response, outer->content) : std::nullopt;
    const auto code =
        status && status->tag == kSequence ? ReadElement(response, status->content) : std::nullopt;
    if (!code || code->tag != kInteger || code->size != 1)
        return refused("sent no time stamp response");
    // The byte is read as unsigned, so a value above 0x7F becomes a number above 1 and is refused.
    const int granted = static_cast<std::uint8_t>(response[code->content]);
    if (granted > 1)
        return refused("refused the request (status " + std::to_string(granted) + ")");
    const auto token = ReadElement(response, status->End());
    if (!token || token->tag != kSequence || token->End() > outer->End())
        return refused("sent no time stamp token");
    return std::string(Whole(response, *token));
}

} // namespace platform::authenticode
