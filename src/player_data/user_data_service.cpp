#include "player_data/user_data_service.h"

#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "player_data/document/document_json.h"
#include "player_data/document/timestamp.h"
#include "player_data/legacy_preferences.h"
#include "player_data/user_data_runtime.h"

namespace QRX::UserData {

using namespace engine;

namespace {

struct ServiceState {
    std::unique_ptr<IUserDataStore> store = std::make_unique<PrefsUserDataStore>();
    /// The last is the current one. Those it replaced stay, since callers may hold their records.
    std::vector<std::unique_ptr<UserDataDocument>> documents;
    bool loaded = false;
    bool loadedFromStore = false;
    /// What the document was read from, when a later version wrote it: saves keep what it adds.
    std::shared_ptr<const Json> newer;

    void Adopt(UserDataDocument document) {
        document.EnsureDefaults();
        documents.push_back(std::make_unique<UserDataDocument>(std::move(document)));
        loaded = true;
    }
};

ServiceState& State() {
    return PerRun<ServiceState>();
}

/// Keeps what can be read of the stored document. Whatever a fresh document or a repaired one
/// would replace is first set aside, so that no save is lost without a copy.
std::optional<ParsedDocument> ReadStored(IUserDataStore& store) {
    const std::string text = store.LoadJson();
    if (text.empty()) {
        LogWarning(
            "[UserData] The central save holds no text. It is kept aside, and a fresh "
            "document starts.");
        store.SetAside();
        return std::nullopt;
    }
    try {
        std::vector<std::string> skipped;
        std::optional<ParsedDocument> parsed = ParseDocument(text, &skipped);
        for (const std::string& field : skipped) {
            LogWarning(
                "[UserData] A field of the central save is unusable and takes its default. "
                "{}",
                field);
        }
        if (!skipped.empty()) store.SetAside();
        if (parsed) return parsed;
    } catch (const std::exception& error) {
        LogWarning("[UserData] Failed to parse central save. Starting a fresh document. {}",
                   error.what());
    }
    store.SetAside();
    return std::nullopt;
}

UserDataDocument CreateFresh() {
    UserDataDocument document;
    MigrateLegacyStaticKeys(Prefs(), document);
    return document;
}

bool IsIncomingOlder(const UserDataMeta& incoming, const UserDataMeta& current) {
    if (incoming.saveRevision > current.saveRevision) return false;
    const auto incomingTime = TryParseUtc(incoming.updatedAtUtc);
    const auto currentTime = TryParseUtc(current.updatedAtUtc);
    if (incomingTime && currentTime && incomingTime != currentTime) {
        return incomingTime < currentTime;
    }
    return incoming.saveRevision < current.saveRevision;
}

}  // namespace

void UserDataService::EnsureLoaded() {
    ServiceState& state = State();
    if (state.loaded) return;

    UserDataRuntime::FollowApplication();
    state.loadedFromStore = state.store->HasData();
    state.newer.reset();
    if (auto stored = state.loadedFromStore ? ReadStored(*state.store) : std::nullopt) {
        state.newer = std::move(stored->newer);
        state.Adopt(std::move(stored->document));
    } else {
        state.Adopt(CreateFresh());
        MarkDirty(true);
    }
}

UserDataDocument& UserDataService::Current() {
    EnsureLoaded();
    return *State().documents.back();
}

bool UserDataService::LoadedFromCentralStore() {
    EnsureLoaded();
    return State().loadedFromStore;
}

void UserDataService::SetStore(std::unique_ptr<IUserDataStore> newStore, bool reload) {
    State().store = newStore ? std::move(newStore) : std::make_unique<PrefsUserDataStore>();
    if (!reload) return;
    State().loaded = false;
    EnsureLoaded();
}

bool UserDataService::SaveNow() {
    UserDataDocument& document = Current();
    document.EnsureDefaults();
    const std::string text = WriteDocument(document, JsonLayout::Compact, State().newer.get());
    if (State().store->SaveJson(text)) return true;

    LogWarning("[UserData] Failed to write the save. It stays pending.");
    UserDataRuntime::ScheduleRetry();
    return false;
}

void UserDataService::SavePrivateProgress() {
    MarkDirty(true);
}

void UserDataService::SavePrivateProgressSoon() {
    MarkDirty(false);
}

void UserDataService::MarkDirty(bool immediate) {
    UserDataDocument& document = Current();
    UserDataMeta& meta = document.meta;
    if (meta.saveRevision < std::numeric_limits<std::int64_t>::max()) ++meta.saveRevision;
    meta.updatedAtUtc = FormatUtc(Time::Utc());
    Changed.Raise(document);

    if (immediate) {
        SaveNow();
    } else {
        UserDataRuntime::ScheduleSave(UserDataRuntime::DefaultSaveDelaySeconds);
    }
}

std::string UserDataService::ExportCloudJson(bool includeLocalSettings) {
    UserDataDocument copy = Current();
    copy.EnsureDefaults();
    return includeLocalSettings ? WriteDocument(copy) : WriteDocumentWithoutLocalSettings(copy);
}

bool UserDataService::TryImportCloudJson(std::string_view json) {
    if (IsBlank(json)) return false;

    std::optional<ParsedDocument> incoming;
    try {
        incoming = ParseDocument(json);
    } catch (const std::exception& error) {
        LogWarning("[UserData] Cloud save import failed. {}", error.what());
    }
    if (!incoming) return false;

    UserDataDocument& document = incoming->document;
    document.EnsureDefaults();
    if (IsIncomingOlder(document.meta, Current().meta)) return false;

    if (!incoming->hasLocalSettings) document.localSettings = Current().localSettings;
    State().newer = std::move(incoming->newer);
    State().Adopt(std::move(document));
    MarkDirty(true);
    return true;
}

std::string UserDataService::GetRawJson() {
    return WriteDocument(Current(), JsonLayout::Indented);
}

}  // namespace QRX::UserData
