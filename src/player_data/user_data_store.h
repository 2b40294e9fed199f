#pragma once

#include <string>

#include "player_data/document/user_data_values.h"

namespace QRX::UserData {

/// Where the text of the player document is kept.
class IUserDataStore {
public:
    virtual ~IUserDataStore() = default;

    virtual bool HasData() const = 0;
    virtual std::string LoadJson() const = 0;
    /// Replaces the text, and says whether that is now durable.
    virtual bool SaveJson(std::string json) = 0;
    /// Keeps a copy of the stored text that no save replaces, for one that cannot be read.
    virtual void SetAside() = 0;
    virtual void Delete() = 0;
};

/// Keeps the document under one key of the game's preferences.
class PrefsUserDataStore final : public IUserDataStore {
public:
    explicit PrefsUserDataStore(std::string_view key = UserDataConstants::PrefsKey) : key(key) {}

    bool HasData() const override;
    std::string LoadJson() const override;
    bool SaveJson(std::string json) override;
    /// Copies to the first free "<key>.unreadable-<n>", with its type, which is flushed with the
    /// next save.
    void SetAside() override;
    void Delete() override;

private:
    std::string key;
};

}  // namespace QRX::UserData
