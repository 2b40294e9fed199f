#pragma once

#include <string>
#include <string_view>

namespace QRX::Relay {

/// Unguessable text of so many random bytes, in the URL-safe alphabet.
std::string RandomText(int bytes);

/// What is stored in place of a token. A quick hash serves, since a token cannot be guessed.
std::string HashToken(std::string_view token);

/// A salted, slow hash of a room's password. Both operations take tens of milliseconds.
class PasswordHash {
public:
    explicit PasswordHash(std::string_view password);
    bool Matches(std::string_view password) const;

private:
    std::string Derive(std::string_view password) const;

    std::string salt;
    std::string hash;
};

}  // namespace QRX::Relay
