#pragma once

#include <filesystem>

namespace QRX::Relay {

struct CertificateFiles {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

/// The relay's own certificate for localhost and the loopback addresses, made if the folder has
/// none. Throws `std::runtime_error` when it cannot be.
CertificateFiles EnsureLocalCertificate(const std::filesystem::path& folder);

}  // namespace QRX::Relay
