#include "relay_server/transport/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "engine/core/files.h"

namespace QRX::Relay {
namespace {

constexpr long day = 24 * 3600;

template <class T, class Free>
std::unique_ptr<T, Free> Own(T* made, Free free) {
    if (!made) throw std::runtime_error("A certificate could not be made.");
    return {made, free};
}

template <class Write>
void SavePem(const std::filesystem::path& file, engine::Readers readers, Write write) {
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free);
    const bool encoded = write(memory.get()) == 1;
    char* bytes = nullptr;
    const auto size = static_cast<std::size_t>(BIO_get_mem_data(memory.get(), &bytes));
    if (!encoded || !engine::WriteFile(file, {bytes, size}, readers))
        throw std::runtime_error("Cannot write " + file.string() + ".");
}

}  // namespace

CertificateFiles EnsureLocalCertificate(const std::filesystem::path& folder) {
    const CertificateFiles files{folder / "relay-cert.pem", folder / "relay-key.pem"};
    if (exists(files.certificate) && exists(files.key)) return files;

    const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto owned = Own(X509_new(), X509_free);
    X509* certificate = owned.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), std::time(nullptr));
    X509_gmtime_adj(X509_getm_notBefore(certificate), -day);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3650 * day);
    X509_set_pubkey(certificate, key.get());

    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Tarmavion relay"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    // Not an authority: whoever trusts it trusts it for these names alone.
    for (const auto& [kind, value] :
         {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1"},
          {NID_basic_constraints, "critical,CA:FALSE"}}) {
        X509_add_ext(
            certificate,
            Own(X509V3_EXT_conf_nid(nullptr, nullptr, kind, value), X509_EXTENSION_free).get(), -1);
    }
    X509_sign(certificate, key.get(), EVP_sha256());

    SavePem(files.key, engine::Readers::Owner, [&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    SavePem(files.certificate, engine::Readers::Everyone,
            [&](BIO* out) { return PEM_write_bio_X509(out, certificate); });
    return files;
}

}  // namespace QRX::Relay
