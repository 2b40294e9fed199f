#include "player_data/user_data_runtime.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;

namespace {

struct RuntimeState {
    Ref<UserDataRuntime> instance;
    bool isQuitting = false;
    Subscriptions application;
};

RuntimeState& State() {
    return PerRun<RuntimeState>();
}

}  // namespace

void UserDataRuntime::FollowApplication() {
    World& world = World::Current();
    Subscriptions& application = State().application;
    application.Clear();
    application += world.afterPause.Subscribe([](bool paused) {
        if (paused) Flush();
    });
    application += world.afterFocus.Subscribe([](bool focused) {
        if (!focused) Flush();
    });
    application += world.afterQuit.Subscribe([] {
        State().isQuitting = true;
        Flush();
    });
}

void UserDataRuntime::ScheduleSave(float delaySeconds) {
    if (State().isQuitting) {
        UserDataService::SaveNow();
        return;
    }
    UserDataRuntime& runner = FindOrCreate();
    runner.saveRoutine.Stop();
    runner.saveRoutine = runner.Run(SaveAfter(delaySeconds));
}

void UserDataRuntime::ScheduleRetry() {
    if (!State().isQuitting) ScheduleSave(RetryDelaySeconds);
}

UserDataRuntime& UserDataRuntime::FindOrCreate() {
    if (!State().instance) {
        Object& object = Object::Create("UserDataRuntime");
        object.KeepAcrossScenes();
        State().instance = object.Add<UserDataRuntime>();
    }
    return *State().instance;
}

void UserDataRuntime::Flush() {
    if (!State().instance) return;
    State().instance->saveRoutine.Stop();
    UserDataService::SaveNow();
}

Routine UserDataRuntime::SaveAfter(float delaySeconds) {
    if (delaySeconds > 0.0f) co_await RealSeconds(delaySeconds);
    UserDataService::SaveNow();
}

}  // namespace QRX::UserData
