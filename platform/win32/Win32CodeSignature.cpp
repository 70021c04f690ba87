// platform/win32/Win32CodeSignature.cpp: WinVerifyTrust over a handle we keep open without write or
// delete sharing, then our own look at the signer: its chain must have no error at all (Wine's provider
// accepts a chain that ends in an untrusted root or stops short of any root), and its common name must
// be the expected publisher.
#include "platform/win32/Win32CodeSignature.h"

#include "platform/win32/LongPath.h"
#include "platform/win32/Scoped.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <string>
#include <utility>

namespace platform::win32 {

namespace {

class Win32HeldFile final : public HeldFile {
  public:
    explicit Win32HeldFile(ScopedHandle file) : file_(std::move(file)) {}

  private:
    ScopedHandle file_;
};

common::Status Refused(std::string_view path, std::string_view why, long osError = 0) {
    return common::Status::Error(common::ErrorCode::InvalidData,
                                 "check the signature of '" + std::string(path) + "': " + std::string(why),
                                 osError);
}

/// Closes the trust provider's state however the check ends.
class TrustState {
  public:
    TrustState(GUID action, WINTRUST_DATA& data) : action_(action), data_(data) {}
    ~TrustState() {
        data_.dwStateAction = WTD_STATEACTION_CLOSE;
        ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_);
    }
    TrustState(const TrustState&) = delete;
    TrustState& operator=(const TrustState&) = delete;

  private:
    GUID action_;
    WINTRUST_DATA& data_;
};

common::Status CheckSigner(std::string_view path, HANDLE stateData, std::string_view publisher) {
    CRYPT_PROVIDER_DATA* provider = ::WTHelperProvDataFromStateData(stateData);
    CRYPT_PROVIDER_SGNR* signer =
        provider != nullptr ? ::WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    if (signer == nullptr || signer->pChainContext == nullptr)
        return Refused(path, "no signer");
    const CERT_CHAIN_CONTEXT* chain = signer->pChainContext;
    if (chain->TrustStatus.dwErrorStatus != CERT_TRUST_NO_ERROR)
        return Refused(path, "the signer's certificate chain is not trusted",
                       static_cast<long>(chain->TrustStatus.dwErrorStatus));
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    CERT_CHAIN_POLICY_STATUS policyStatus{};
    policyStatus.cbSize = sizeof policyStatus;
    if (!::CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_AUTHENTICODE, chain, &policy, &policyStatus) ||
        policyStatus.dwError != 0)
        return Refused(path, "the signer's certificate is not valid for code signing",
                       static_cast<long>(policyStatus.dwError));
    CRYPT_PROVIDER_CERT* certificate = ::WTHelperGetProvCertFromChain(signer, 0);
    if (certificate == nullptr || certificate->pCert == nullptr)
        return Refused(path, "no signer certificate");
    wchar_t name[256] = {};
    ::CertGetNameStringW(certificate->pCert, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME),
                         name, static_cast<DWORD>(std::size(name)));
    const std::string signerName = Narrow(name);
    if (signerName != publisher)
        return Refused(path, "signed by '" + signerName + "', not by '" + std::string(publisher) + "'");
    return common::Status::Ok();
}

} // namespace

common::Result<std::unique_ptr<HeldFile>> Win32CodeSignature::VerifyAndHold(std::string_view path,
                                                                            std::string_view publisher) {
    if (HoldsNul(path))
        return Win32Status(ERROR_INVALID_NAME, "open", path);
    const std::wstring fullPath = FullPath(path);
    // Read sharing only: nobody may write, rename or delete the file while we hold it, but the loader
    // may still open it to start the program.
    ScopedHandle file(::CreateFileW(fullPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return LastErrorStatus("open", path);

    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = fullPath.c_str();
    fileInfo.hFile = file.Get();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_SAFER_FLAG;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG trust = ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    TrustState state(action, data);
    if (trust != ERROR_SUCCESS)
        return Refused(path, "no valid signature", trust);
    if (common::Status signer = CheckSigner(path, data.hWVTStateData, publisher); !signer.ok())
        return signer;
    return std::unique_ptr<HeldFile>(std::make_unique<Win32HeldFile>(std::move(file)));
}

} // namespace platform::win32
