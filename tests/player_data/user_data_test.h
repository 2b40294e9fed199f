#pragma once

#include <gmock/gmock.h>

#include "player_data/document/document_json.h"
#include "player_data/user_data_service.h"
#include "support/world_test.h"

namespace QRX::UserData {

/// A store that counts its writes, and can be made to fail.
struct SpyStore final : IUserDataStore {
    std::string text;
    int writes = 0;
    bool failing = false;

    bool HasData() const override { return !text.empty(); }
    std::string LoadJson() const override { return text; }
    bool SaveJson(std::string json) override {
        if (failing) return false;
        text = std::move(json);
        ++writes;
        return true;
    }
    void SetAside() override {}
    void Delete() override { text.clear(); }

    UserDataDocument Saved() const { return ParseDocument(text).value().document; }
};

/// A World with a new player document in a `SpyStore`, which has counted no write yet.
class UserDataTest : public support::WorldTest {
protected:
    UserDataTest() {
        auto spy = std::make_unique<SpyStore>();
        store = spy.get();
        UserDataService::SetStore(std::move(spy), true);
        store->writes = 0;
    }

    static std::int64_t Revision() { return UserDataService::Current().meta.saveRevision; }

    SpyStore* store;
};

}  // namespace QRX::UserData
