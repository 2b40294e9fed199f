/*
 * Draws random text from OpenSSL and hashes what is checked later: tokens with SHA-256, passwords
 * with scrypt and a fresh salt. Failures of the random source or of scrypt are thrown as
 * std::runtime_error.
 */
#include "relay_server/service/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

#include "engine/core/base64.h"

namespace QRX::Relay {
namespace {

using Digest = std::array<std::uint8_t, SHA256_DIGEST_LENGTH>;

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string RandomText(int bytes) {
    std::vector<std::uint8_t> random(bytes);
    if (RAND_bytes(random.data(), bytes) != 1)
        throw std::runtime_error("There is no randomness to be had.");
    return engine::EncodeBase64(random, engine::Base64::UrlSafe);
}

std::string HashToken(std::string_view token) {
    Digest digest;
    SHA256(BytesOf(token), token.size(), digest.data());
    return engine::EncodeBase64(digest, engine::Base64::UrlSafe);
}

// The salt is declared before the hash and so is set first, which Derive needs, as it reads it.
PasswordHash::PasswordHash(std::string_view password)
    : salt(RandomText(16)), hash(Derive(password)) {}

bool PasswordHash::Matches(std::string_view password) const {
    // Both sides are 32 bytes from Derive, and the comparison takes as long wherever they differ.
    return CRYPTO_memcmp(Derive(password).data(), hash.data(), hash.size()) == 0;
}

std::string PasswordHash::Derive(std::string_view password) const {
    // These need about 128 * 16384 * 8 bytes, 16 MiB, which is within the limit OpenSSL applies
    // when given 0.
    constexpr int cost = 1 << 14, blockSize = 8, parallelism = 1;
    Digest key;
    if (EVP_PBE_scrypt(password.data(), password.size(), BytesOf(salt), salt.size(), cost,
                       blockSize, parallelism, 0, key.data(), key.size()) != 1) {
        throw std::runtime_error("A password could not be hashed.");
    }
    return {key.begin(), key.end()};
}

}  // namespace QRX::Relay
