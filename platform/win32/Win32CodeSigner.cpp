// platform/win32/Win32CodeSigner.cpp: the certificate file imported into a memory store; its key, which the
// import must place in the user's key store, is copied into an ephemeral provider that does SHA-256 and
// deleted from the store again whatever happens. mssign32's SignerSignEx2 would do the same work, but it
// needs no less of this and Wine has none, so the signature is written by platform/Authenticode.
#include "platform/win32/Win32CodeSigner.h"

#include "platform/Authenticode.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <ncrypt.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace platform::win32 {

namespace {

using common::ErrorCode;
using common::Status;

/// The memory store of an imported certificate file; deletes the keys the import left in the user's
/// key store when it closes.
class ImportedStore {
  public:
    // Takes over the store handle; a null store means the import failed, and the destructor then
    // does nothing.
    explicit ImportedStore(HCERTSTORE store) : store_(store) {}
    ~ImportedStore() {
        if (store_ == nullptr)
            return;
        // Each certificate's key is deleted before the store closes, so no imported key outlives
        // the signing in the user's key store.
        for (PCCERT_CONTEXT certificate = nullptr;
             (certificate = ::CertEnumCertificatesInStore(store_, certificate)) != nullptr;)
            DeleteKey(certificate);
        ::CertCloseStore(store_, 0);
    }
    ImportedStore(const ImportedStore&) = delete;
    ImportedStore& operator=(const ImportedStore&) = delete;
    HCERTSTORE Get() const { return store_; }

  private:
    // Removes the key container named in the certificate's key-provider property; a certificate
    // without that property has no key and is skipped.
    static void DeleteKey(PCCERT_CONTEXT certificate) {
        DWORD size = 0;
        // The first call only asks for the size of the property, the second fills a buffer of that
        // size.
        if (!::CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size))
            return;
        std::vector<std::uint8_t> bytes(size);
        if (!::CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, bytes.data(),
                                                 &size))
            return;
        const auto* info = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(bytes.data());
        // A provider type of zero marks a CNG key, deleted through NCrypt; any other type is a
        // CryptoAPI container.
        if (info->dwProvType == 0) {
            NCRYPT_PROV_HANDLE provider = 0;
            NCRYPT_KEY_HANDLE key = 0;
            if (::NCryptOpenStorageProvider(&provider, info->pwszProvName, 0) == ERROR_SUCCESS &&
                ::NCryptOpenKey(provider, &key, info->pwszContainerName, 0, 0) == ERROR_SUCCESS)
                ::NCryptDeleteKey(key, 0);
            // The provider may open even when the key does not, so it is freed on its own test.
            if (provider != 0)
                ::NCryptFreeObject(provider);
            return;
        }
        // With CRYPT_DELETEKEYSET the call deletes the container instead of opening it, keeping
        // the key's machine or user scope.
        HCRYPTPROV provider = 0;
        ::CryptAcquireContextW(&provider, info->pwszContainerName, info->pwszProvName, info->dwProvType,
                               CRYPT_DELETEKEYSET | (info->dwFlags & CRYPT_MACHINE_KEYSET));
    }
    HCERTSTORE store_;
};

// Holds the ephemeral provider and the key imported into it, destroying the key before releasing
// its provider.
class ScopedProvider {
  public:
    ScopedProvider() = default;
    ~ScopedProvider() {
        if (key_ != 0)
            ::CryptDestroyKey(key_);
        if (provider_ != 0)
            ::CryptReleaseContext(provider_, 0);
    }
    ScopedProvider(const ScopedProvider&) = delete;
    ScopedProvider& operator=(const ScopedProvider&) = delete;
    HCRYPTPROV provider_ = 0;
    HCRYPTKEY key_ = 0;
    // Which key slot CryptSignHashW uses; CopyKey sets it from the imported blob.
    DWORD keyType_ = AT_SIGNATURE;
};

/// The private key in use: a CNG key, or a copy of a CryptoAPI key in a provider that does SHA-256.
struct PrivateKey {
    // Either an NCrypt key handle or a CryptoAPI provider handle, told apart by keyType.
    HCRYPTPROV_OR_NCRYPT_KEY_HANDLE handle = 0;
    DWORD keyType = 0;
    // Set by CryptAcquireCertificatePrivateKey; when false, the handle is not freed here.
    BOOL mustFree = FALSE;
    // Used only for CryptoAPI keys; a CNG key is signed with directly.
    ScopedProvider copy;
    ~PrivateKey() {
        if (!mustFree || handle == 0)
            return;
        if (keyType == CERT_NCRYPT_KEY_SPEC)
            ::NCryptFreeObject(handle);
        else
            ::CryptReleaseContext(handle, 0);
    }
};

// The subject's common name, cut to 255 characters by the buffer; an empty name gives empty text.
std::string CommonName(PCCERT_CONTEXT certificate) {
    wchar_t name[256] = {};
    ::CertGetNameStringW(certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME), name,
                         static_cast<DWORD>(std::size(name)));
    return Narrow(name);
}

// FILETIME is already UTC, so no zone is converted; the result reads "DD.MM.YYYY hh:mm UTC".
std::string TimeText(const FILETIME& time) {
    SYSTEMTIME parts{};
    ::FileTimeToSystemTime(&time, &parts);
    // The text has 20 characters, well inside the 32 of the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04u %02u:%02u UTC", parts.wDay, parts.wMonth, parts.wYear,
                  parts.wHour, parts.wMinute);
    return text;
}

// The certificate's DER bytes, copied out as the Authenticode signer takes them.
std::string Der(PCCERT_CONTEXT certificate) {
    return std::string(reinterpret_cast<const char*>(certificate->pbCertEncoded), certificate->cbCertEncoded);
}

// CertVerifyTimeValidity with no time checks against the current time: positive means past
// NotAfter, negative means before NotBefore.
Status CheckValidity(PCCERT_CONTEXT certificate) {
    const LONG validity = ::CertVerifyTimeValidity(nullptr, certificate->pCertInfo);
    if (validity > 0)
        return Status::Error(ErrorCode::InvalidData, "the certificate '" + CommonName(certificate) +
                                                         "' expired on " +
                                                         TimeText(certificate->pCertInfo->NotAfter));
    if (validity < 0)
        return Status::Error(ErrorCode::InvalidData, "the certificate '" + CommonName(certificate) +
                                                         "' is not valid before " +
                                                         TimeText(certificate->pCertInfo->NotBefore));
    return Status::Ok();
}

/// Copies a CryptoAPI key into an ephemeral RSA and AES provider: the provider an imported key lands in
/// may not do SHA-256.
Status CopyKey(PrivateKey& key) {
    // The key type from the certificate is tried first, then both slots; for AT_KEYEXCHANGE the
    // list is AT_KEYEXCHANGE, AT_KEYEXCHANGE, AT_SIGNATURE, and the condition skips any other
    // value.
    HCRYPTKEY userKey = 0;
    for (DWORD keyType : {key.keyType, static_cast<DWORD>(AT_KEYEXCHANGE), static_cast<DWORD>(AT_SIGNATURE)})
        if ((keyType == AT_KEYEXCHANGE || keyType == AT_SIGNATURE) &&
            ::CryptGetUserKey(key.handle, keyType, &userKey))
            break;
    if (userKey == 0)
        return LastErrorStatus("open the private key of", "the certificate");
    DWORD size = 0;
    // The first export asks for the blob size; exporting only works because Sign imports with
    // CRYPT_EXPORTABLE.
    const bool sized = ::CryptExportKey(userKey, 0, PRIVATEKEYBLOB, 0, nullptr, &size);
    std::vector<std::uint8_t> blob(sized ? size : 0);
    const bool exported = sized && ::CryptExportKey(userKey, 0, PRIVATEKEYBLOB, 0, blob.data(), &size);
    // The error is taken before CryptDestroyKey, which may overwrite it.
    const DWORD exportError = ::GetLastError();
    ::CryptDestroyKey(userKey);
    if (!exported)
        return Win32Status(exportError, "read the private key of", "the certificate");
    Status status = Status::Ok();
    // CRYPT_VERIFYCONTEXT opens a provider with no stored container, so the copy lives only in
    // memory and leaves nothing to delete.
    if (!::CryptAcquireContextW(&key.copy.provider_, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) ||
        !::CryptImportKey(key.copy.provider_, blob.data(), size, 0, 0, &key.copy.key_))
        status = LastErrorStatus("load the private key of", "the certificate");
    // The blob's algorithm decides the slot: an RSA signature key lands in AT_SIGNATURE, anything
    // else in AT_KEYEXCHANGE.
    key.copy.keyType_ = reinterpret_cast<const BLOBHEADER*>(blob.data())->aiKeyAlg == CALG_RSA_SIGN
                            ? AT_SIGNATURE
                            : AT_KEYEXCHANGE;
    ::SecureZeroMemory(blob.data(), blob.size());
    // The blob is wiped even when the import failed, and the import error is returned only after
    // that.
    return status;
}

// Signs an already computed SHA-256 digest with PKCS#1 v1.5 padding and returns the signature
// bytes big-endian.
common::Result<std::string> SignDigest(const PrivateKey& key, const crypto::Sha256Digest& digest) {
    if (key.keyType == CERT_NCRYPT_KEY_SPEC) {
        // The padding names SHA-256 so that the signature carries that algorithm's identifier.
        BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
        DWORD size = 0;
        // NCryptSignHash takes a non-const pointer, but the digest is only read.
        auto* hash = const_cast<std::uint8_t*>(digest.data());
        // The first call with no output buffer yields the signature size.
        SECURITY_STATUS status =
            ::NCryptSignHash(key.handle, &padding, hash, static_cast<DWORD>(digest.size()), nullptr, 0, &size,
                             BCRYPT_PAD_PKCS1);
        std::string signature(size, '\0');
        if (status == ERROR_SUCCESS)
            status = ::NCryptSignHash(key.handle, &padding, hash, static_cast<DWORD>(digest.size()),
                                      reinterpret_cast<std::uint8_t*>(signature.data()), size, &size,
                                      BCRYPT_PAD_PKCS1);
        if (status != ERROR_SUCCESS)
            return Win32Status(static_cast<unsigned long>(status), "sign with", "the certificate's key");
        // The second call may report fewer bytes than the first, so the string is cut to that.
        signature.resize(size);
        return signature;
    }
    // The CryptoAPI path uses the copied key in the ephemeral provider, never the imported one.
    HCRYPTHASH hash = 0;
    if (!::CryptCreateHash(key.copy.provider_, CALG_SHA_256, 0, 0, &hash))
        return LastErrorStatus("sign with", "the certificate's key");
    DWORD size = 0;
    std::string signature;
    // HP_HASHVAL sets the finished digest as the hash value, so nothing is hashed again; the first
    // sign call only yields the size.
    bool signedDigest = ::CryptSetHashParam(hash, HP_HASHVAL, digest.data(), 0) &&
                        ::CryptSignHashW(hash, key.copy.keyType_, nullptr, 0, nullptr, &size);
    if (signedDigest) {
        signature.resize(size);
        signedDigest = ::CryptSignHashW(hash, key.copy.keyType_, nullptr, 0,
                                        reinterpret_cast<std::uint8_t*>(signature.data()), &size);
    }
    // The error is taken before CryptDestroyHash can change it.
    const DWORD error = ::GetLastError();
    ::CryptDestroyHash(hash);
    if (!signedDigest)
        return Win32Status(error, "sign with", "the certificate's key");
    // CryptoAPI gives the signature little-endian.
    signature.resize(size);
    // Reversing the whole buffer turns the little-endian result into big-endian order.
    std::reverse(signature.begin(), signature.end());
    return signature;
}

/// Takes a whole HTTP response body.
class BodyReceiver final : public HttpReceiver {
  public:
    int status = 0;
    std::string body;
    // Only the status code is kept; the announced length is ignored.
    bool Begin(int code, std::optional<std::uint64_t>) override {
        status = code;
        return true;
    }
    bool Receive(std::span<const std::uint8_t> bytes) override {
        constexpr std::size_t kLimit = 1 << 20;
        body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Reports false once the body holds more than 1 << 20 = 1,048,576 bytes; the chunk that
        // crossed the limit is already appended.
        return body.size() <= kLimit;
    }
};

// Posts an RFC 3161 query for the digest and returns the token taken from the authority's
// response.
common::Result<std::string> FetchTimeStamp(Win32Http& http, const std::string& url,
                                           const crypto::Sha256Digest& digest) {
    BodyReceiver response;
    if (Status sent =
            http.Post(url, "application/timestamp-query", authenticode::TimeStampRequest(digest), response);
        !sent.ok())
        return Status::Error(sent.code(), "time stamp: " + sent.message(), sent.osError());
    // Any status but 200 fails, with the URL and code in the message.
    if (response.status != 200)
        return Status::Error(ErrorCode::Failed, "time stamp: the authority '" + url + "' answered " +
                                                    std::to_string(response.status));
    return authenticode::TimeStampToken(response.body);
}

} // namespace

// Reads the program, signs it with the key of the certificate file and writes the result to
// signedCopy; the program itself is only read.
Status Win32CodeSigner::Sign(std::string_view program, std::string_view signedCopy, const SigningKey& key) {
    if (!fs_.FileExists(key.certificate))
        return Status::Error(ErrorCode::NotFound,
                             "the certificate file '" + key.certificate + "' does not exist");
    auto pfx = fs_.ReadAll(key.certificate);
    if (!pfx.ok())
        return pfx.status();
    CRYPT_DATA_BLOB blob{static_cast<DWORD>(pfx.value().size()), reinterpret_cast<BYTE*>(pfx.value().data())};
    if (!::PFXIsPFXBlob(&blob))
        return Status::Error(ErrorCode::InvalidData,
                             "the certificate file '" + key.certificate + "' is no PKCS#12 (.pfx) file");
    // The wide password is wiped right after the import, size() * sizeof(wchar_t) bytes.
    std::wstring password = Wide(key.password);
    // CRYPT_EXPORTABLE lets CopyKey export the key, and CRYPT_USER_KEYSET puts it in the user's
    // key store, which ImportedStore empties again.
    ImportedStore store(::PFXImportCertStore(&blob, password.c_str(), CRYPT_EXPORTABLE | CRYPT_USER_KEYSET));
    // The import error is kept before SecureZeroMemory; any import failure is reported as a wrong
    // password, carrying that error.
    const DWORD importError = ::GetLastError();
    ::SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    if (store.Get() == nullptr)
        return Status::Error(ErrorCode::AccessDenied,
                             "wrong password for the certificate file '" + key.certificate + "'",
                             static_cast<long>(importError));

    PCCERT_CONTEXT signerCertificate = nullptr;
    authenticode::Signer signer;
    // The first certificate with a key-provider property becomes the signer; all others, keyed or
    // not, go into the chain in store order.
    for (PCCERT_CONTEXT certificate = nullptr;
         (certificate = ::CertEnumCertificatesInStore(store.Get(), certificate)) != nullptr;) {
        DWORD size = 0;
        const bool hasKey =
            ::CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size);
        if (hasKey && signerCertificate == nullptr)
            signerCertificate = ::CertDuplicateCertificateContext(certificate);
        else
            signer.chain.push_back(Der(certificate));
    }
    if (signerCertificate == nullptr)
        return Status::Error(ErrorCode::InvalidData, "the certificate file '" + key.certificate +
                                                         "' holds no certificate with its private key");
    // Frees the duplicated signer context on every return from here on; being declared after
    // store, it is freed before the store closes.
    struct CertificateFree {
        PCCERT_CONTEXT certificate;
        ~CertificateFree() { ::CertFreeCertificateContext(certificate); }
    } freeSigner{signerCertificate};
    if (Status valid = CheckValidity(signerCertificate); !valid.ok())
        return valid;
    signer.certificate = Der(signerCertificate);

    // Declared after the store, so its handles are released before ImportedStore deletes the keys.
    PrivateKey privateKey;
    if (!::CryptAcquireCertificatePrivateKey(
            signerCertificate, CRYPT_ACQUIRE_ALLOW_NCRYPT_KEY_FLAG | CRYPT_ACQUIRE_SILENT_FLAG, nullptr,
            &privateKey.handle, &privateKey.keyType, &privateKey.mustFree))
        return LastErrorStatus("open the private key of", key.certificate);
    // Only CryptoAPI keys are copied; CNG keys already do SHA-256.
    if (privateKey.keyType != CERT_NCRYPT_KEY_SPEC)
        if (Status copied = CopyKey(privateKey); !copied.ok())
            return copied;
    // Both callbacks capture locals by reference, which holds because SignImage runs before Sign
    // returns.
    signer.signDigest = [&privateKey](const crypto::Sha256Digest& digest) {
        return SignDigest(privateKey, digest);
    };
    // With no URL, timeStamp stays unset and no authority is asked.
    if (!key.timeStampUrl.empty())
        signer.timeStamp = [this, &key](const crypto::Sha256Digest& digest) {
            return FetchTimeStamp(http_, key.timeStampUrl, digest);
        };

    auto image = fs_.ReadAll(program);
    if (!image.ok())
        return image.status();
    auto signedImage = authenticode::SignImage(std::move(image).value(), signer);
    if (!signedImage.ok())
        return signedImage.status();
    // The signed image goes to signedCopy only after every step above succeeded.
    return fs_.WriteAll(signedCopy, signedImage.value());
}

} // namespace platform::win32
