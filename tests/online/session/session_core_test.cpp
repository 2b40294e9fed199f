#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "online/session/session.h"
#include "support/world_test.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

class SessionCore : public support::WorldTest {
protected:
    static std::shared_ptr<QrxMultiplayerConfig> Settings(int roomCapacity = 15) {
        auto settings = std::make_shared<QrxMultiplayerConfig>();
        settings->RoomCapacity = roomCapacity;
        settings->ChatCensorshipCollection = "word_filter/chat.json";
        return settings;
    }

    QrxMultiplayerSession& MakeSession(std::shared_ptr<QrxMultiplayerConfig> settings) {
        return Object::Create("Online").AddWith<QrxMultiplayerSession>(
            [&](QrxMultiplayerSession& session) { session.config = settings; });
    }
};

TEST_F(SessionCore, TheFirstSessionStaysTheOnlyOneAndOutlivesSceneLoads) {
    Resources::Add<QrxMultiplayerConfig>(std::string(QrxMultiplayerConfig::ResourcePath),
                                         [] { return Settings(); });
    QrxMultiplayerSession& first = QrxMultiplayerSession::EnsureExists();
    EXPECT_EQ(&QrxMultiplayerSession::EnsureExists(), &first);
    Object& intruder = Object::Create("Second");
    const Ref<Object> second = intruder;
    intruder.Add<QrxMultiplayerSession>();
    Frames();
    EXPECT_EQ(QrxMultiplayerSession::Instance(), &first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first.Owner().OwningScene(), &Scenes::Kept());
    EXPECT_EQ(first.State(), MultiplayerSessionState::Offline);
    EXPECT_TRUE(first.CurrentRoom().empty());
}

TEST_F(SessionCore, WithoutAWordCollectionChatStaysUnavailable) {
    auto settings = Settings();
    settings->ChatCensorshipCollection.clear();
    const QrxMultiplayerSession& session = MakeSession(settings);
    support::ExpectError("Multiplayer censorship collection is missing.");
    EXPECT_FALSE(session.IsChatAvailable());
}

TEST_F(SessionCore, AnEmptyRoomReadsTheConfiguredCapacity) {
    const QrxMultiplayerSession& session = MakeSession(Settings(15));
    EXPECT_EQ(session.RoomCapacity(), 15);
    EXPECT_EQ(session.CurrentRoomCapacity(), 15);
    EXPECT_EQ(session.CustomRoomCapacity(), 15);
    EXPECT_EQ(ToString(MultiplayerSessionState::LoadingScene), "LoadingScene");
}

}  // namespace
