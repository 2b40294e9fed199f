/*
 * Seals and opens small named secrets, one file each, under a single key file that the first write
 * creates. Writing loads or makes the key, draws a fresh nonce, encrypts a copy of the secret and
 * stores nonce, tag and ciphertext in that order. Reading cuts the file at the same offsets and
 * returns text only when the tag matches. The key must not change while secrets exist, since none
 * sealed before would open again.
 */
#include "engine/services/secret_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <memory>

#include "engine/core/base64.h"
#include "engine/core/files.h"

// A secret's file holds a nonce, an authentication tag and the secret under AES-256-GCM.

namespace engine {
namespace {

namespace fs = std::filesystem;

// 12 bytes is the nonce length that OpenSSL's GCM assumes by default, so `Crypt` never sets one.
// With these sizes a 5-byte secret makes a 33-byte file.
constexpr std::size_t keyBytes = 32, nonceBytes = 12, tagBytes = 16;
constexpr const char* keyFile = "installation.key";

enum class Direction { Open, Seal };

unsigned char* BytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

bool FillRandomly(std::string& bytes) {
    return RAND_bytes(BytesOf(bytes), static_cast<int>(bytes.size())) == 1;
}

/// Turns `text` in place. Sealing fills `tag`; opening checks it.
bool Crypt(Direction direction, std::string key, std::string nonce, std::string& tag,
           std::string& text) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owned(EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owned.get();
    const bool sealing = direction == Direction::Seal;
    int length = 0;
    // The order matters: opening must hand over the expected tag before the final call, which
    // checks it, while sealing can fetch the tag only after that call. GCM keeps the length, so
    // the text can be overwritten in place. After a failed opening `text` already holds unverified
    // output, which the caller has to drop.
    return EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, BytesOf(key), BytesOf(nonce),
                             sealing) == 1 &&
           EVP_CipherUpdate(cipher, BytesOf(text), &length, BytesOf(text),
                            static_cast<int>(text.size())) == 1 &&
           (sealing ||
            EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1) &&
           EVP_CipherFinal_ex(cipher, BytesOf(text) + length, &length) == 1 &&
           (!sealing ||
            EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, tagBytes, tag.data()) == 1);
}

}  // namespace

std::optional<std::string> SecretStore::Read(std::string_view name) const {
    const std::string key = ReadFile(folder / keyFile).value_or("");
    const std::string sealed = ReadFile(FileOf(name)).value_or("");
    // Exactly 28 bytes is still valid and stands for an empty secret.
    if (key.size() != keyBytes || sealed.size() < nonceBytes + tagBytes) return std::nullopt;
    std::string tag = sealed.substr(nonceBytes, tagBytes),
                text = sealed.substr(nonceBytes + tagBytes);
    if (!Crypt(Direction::Open, key, sealed.substr(0, nonceBytes), tag, text)) return std::nullopt;
    return text;
}

bool SecretStore::Write(std::string_view name, std::string_view secret) const {
    // The result goes unchecked because an existing folder also reports an error; a folder that
    // can't be made shows up when a file is written.
    mkdir(folder.c_str(), S_IRWXU);
    std::string key = ReadFile(folder / keyFile).value_or("");
    if (key.size() != keyBytes) {
        key.resize(keyBytes);
        if (!FillRandomly(key) || !WriteFile(folder / keyFile, key, Readers::Owner)) return false;
    }
    // Each write needs a new nonce, even for the same name: GCM loses its protection when a nonce
    // repeats under one key.
    std::string nonce(nonceBytes, 0), tag(tagBytes, 0), text(secret);
    return FillRandomly(nonce) && Crypt(Direction::Seal, key, nonce, tag, text) &&
           WriteFile(FileOf(name), nonce + tag + text, Readers::Owner);
}

void SecretStore::Delete(std::string_view name) const {
    // Taking the error code keeps `remove` from throwing.
    std::error_code absent;
    fs::remove(FileOf(name), absent);
}

fs::path SecretStore::FileOf(std::string_view name) const {
    // Encoded, so that no name can reach outside the folder.
    return folder / (EncodeBase64(name, Base64::UrlSafe) + ".secret");
}

}  // namespace engine
