/*
 * Feeds a fixed phrase table into the game's localizer and reads the phrases back in the current
 * language. Lookups register the table first, so a caller may ask for text before anything else
 * has set it up. The localizer and the phrase root last used are remembered, which is how a
 * repeated call knows it has nothing to do. Session states reach the same table through
 * `StateKey`.
 */
#include "online/screens/multiplayer_localization.h"

#include <array>

#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "localization/localizer.h"
#include "localization/phrase_object.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::Localizer;
using Localization::PhraseObject;

namespace {

// Put before each key both when registering and when looking up, so a short key such as "Map"
// becomes "QRX Multiplayer/Map" and cannot collide with a plain "Map" elsewhere. Both sides must
// use the same prefix.
constexpr std::string_view Prefix = "QRX Multiplayer/";

// Columns follow the field order of `Phrase`: key, English, Turkish, Azerbaijani, Russian. The
// size must match the rows: too many fail to compile, while too few leave blank phrases that would
// be registered as well. A {0} is a place for the caller's number and has to stay in every
// translation.
constexpr std::array<QrxMultiplayerLocalization::Phrase, 26> Table{{
    {"Online", "ONLINE", "ÇEVRİMİÇİ", "ONLAYN", "ОНЛАЙН"},
    {"Quick", "QUICK PLAY", "HIZLI OYNA", "SÜRƏTLİ OYUN", "БЫСТРАЯ ИГРА"},
    {"Refresh", "REFRESH", "YENİLE", "YENİLƏ", "ОБНОВИТЬ"},
    {"Create", "CREATE ROOM", "ODA OLUŞTUR", "OTAQ YARAT", "СОЗДАТЬ"},
    {"Join", "JOIN", "KATIL", "QOŞUL", "ВОЙТИ"},
    {"Back", "BACK", "GERİ", "GERİ", "НАЗАД"},
    {"Room", "ROOM NAME", "ODA ADI", "OTAQ ADI", "НАЗВАНИЕ КОМНАТЫ"},
    {"Password", "PASSWORD", "ŞİFRE", "ŞİFRƏ", "ПАРОЛЬ"},
    {"Players", "MAX PLAYERS: {0}", "MAKS. OYUNCU: {0}", "MAKS. OYUNÇU: {0}", "МАКС. ИГРОКОВ: {0}"},
    {"Private", "Private (unlisted)", "Özel (listelenmez)", "Şəxsi (siyahıda deyil)",
     "Закрытая (не в списке)"},
    {"Empty", "No public rooms", "Açık oda yok", "Açıq otaq yoxdur", "Нет открытых комнат"},
    {"Configuring", "Checking service…", "Hizmet kontrol ediliyor…", "Xidmət yoxlanılır…",
     "Проверка сервиса…"},
    {"Authenticating", "Authenticating…", "Kimlik doğrulanıyor…", "Giriş yoxlanılır…",
     "Авторизация…"},
    {"Joining", "Joining room…", "Odaya katılınıyor…", "Otağa qoşulur…", "Вход в комнату…"},
    {"Loading", "Loading map…", "Harita yükleniyor…", "Xəritə yüklənir…", "Загрузка карты…"},
    {"Reconnecting", "Reconnecting…", "Yeniden bağlanılıyor…", "Yenidən qoşulur…",
     "Переподключение…"},
    {"Connected", "Connected", "Bağlandı", "Qoşuldu", "Подключено"},
    {"Error", "Connection error", "Bağlantı hatası", "Qoşulma xətası", "Ошибка подключения"},
    {"Ready", "Ready", "Hazır", "Hazır", "Готово"},
    {"Leave", "LEAVE", "AYRIL", "ÇIX", "ВЫЙТИ"},
    {"Locked", "LOCKED", "KİLİTLİ", "KİLİDLİ", "ЗАКРЫТО"},
    {"Admin", "ADMIN", "YÖNETİCİ", "ADMİN", "АДМИН"},
    {"AdminPanel", "ROOM ADMIN", "ODA YÖNETİMİ", "OTAQ İDARƏSİ", "УПРАВЛЕНИЕ КОМНАТОЙ"},
    {"Map", "MAP", "HARİTA", "XƏRİTƏ", "КАРТА"},
    {"SwitchMap", "SWITCH MAP", "HARİTAYI DEĞİŞTİR", "XƏRİTƏNİ DƏYİŞ", "СМЕНИТЬ КАРТУ"},
    {"Close", "CLOSE", "KAPAT", "BAĞLA", "ЗАКРЫТЬ"},
}};

// What was registered last: the localizer that received the table and the object holding its
// phrases.
struct Registration {
    Ref<Localizer> registeredInstance;
    Ref<Object> phraseRoot;
};

Registration& Current() {
    return PerRun<Registration>();
}

}  // namespace

std::span<const QrxMultiplayerLocalization::Phrase> QrxMultiplayerLocalization::Phrases() {
    return Table;
}

void QrxMultiplayerLocalization::EnsureRegistered() {
    Registration& registration = Current();
    // A registered localizer that sleeps is left alone rather than doubled by a new one.
    if (registration.registeredInstance && !registration.registeredInstance->ActiveAndEnabled())
        return;
    Localizer& localizer = Localizer::GetOrCreate();
    // Both must hold for the work to be skipped; a different localizer, or a phrase root that is
    // not set, leads to a new registration.
    if (registration.registeredInstance == &localizer && registration.phraseRoot) return;

    registration.registeredInstance = localizer;
    // English is set only when no language has been chosen, so a player's choice stands.
    if (IsBlank(localizer.CurrentLanguage())) Localizer::SetCurrentLanguageAll("English");
    Object& root = localizer.Owner().AddChild("QRX Multiplayer Phrases");
    registration.phraseRoot = root;
    for (const Phrase& phrase : Table) {
        auto& entries =
            root.AddChild(std::string(Prefix) + std::string(phrase.Key)).Add<PhraseObject>();
        entries.AddEntry("English", std::string(phrase.English));
        entries.AddEntry("Turkish", std::string(phrase.Turkish));
        // The same text goes in under two language names, so it is found whether the localizer
        // calls the language "Azerbaijan" or "Azerbaijani".
        entries.AddEntry("Azerbaijan", std::string(phrase.Azerbaijan));
        entries.AddEntry("Azerbaijani", std::string(phrase.Azerbaijan));
        entries.AddEntry("Russian", std::string(phrase.Russian));
    }
    // Run once after the whole table is in, not per phrase.
    Localizer::UpdateTranslations();
}

// `Text("Join")` looks for "QRX Multiplayer/Join" and gives "JOIN" if no translation is found; a
// key that is not in the table comes back as itself, so the caller gets something to show.
std::string QrxMultiplayerLocalization::Text(std::string_view key) {
    EnsureRegistered();
    std::string_view fallback = key;
    for (const Phrase& phrase : Table) {
        if (phrase.Key == key) fallback = phrase.English;
    }
    const std::string* translated = Localizer::FindTranslation(std::string(Prefix) += key);
    return translated ? *translated : std::string(fallback);
}

// Keys differ from state names where needed: `Online` maps to "Connected", because the key
// "Online" holds the menu's title. States without a case, such as `Offline`, `Browsing` and
// `Leaving`, read as "Ready".
std::string_view QrxMultiplayerLocalization::StateKey(MultiplayerSessionState state) {
    using enum MultiplayerSessionState;
    switch (state) {
        case Configuring: return "Configuring";
        case Authenticating: return "Authenticating";
        case Joining: return "Joining";
        case LoadingScene: return "Loading";
        case Online: return "Connected";
        case Reconnecting: return "Reconnecting";
        case Error: return "Error";
        default: return "Ready";
    }
}

std::string QrxMultiplayerLocalization::State(MultiplayerSessionState state) {
    return Text(StateKey(state));
}

}  // namespace QRX::Multiplayer
