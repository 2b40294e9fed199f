/*
 * Follows a language from the saved preference or the device to what the player reads: label
 * texts, numbers and capitals. Labels are made first, then Start() installs the runtime, and
 * SetLanguage() sends the change on to them. A label is translated through a LocalizedText binder,
 * either bound to a key by code or guessed from the text the label shows. The tests tell these two
 * kinds apart, and count the change notices in the fixture.
 */
#include "localization/ui_localization.h"

#include "engine/input/device.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/label.h"
#include "localization/localization_runtime.h"
#include "localization/localized_text.h"
#include "localization/localizer.h"
#include "localization/phrase_object.h"
#include "localization/untranslated_text.h"
#include "support/world_test.h"

namespace QRX::Localization {
namespace {

using namespace engine;

class Language : public support::WorldTest {
protected:
    // Without a parent the label gets an object of its own; with one it becomes a child, which
    // matters where a component on the parent decides about the texts below it.
    static ui::Label& AddLabel(std::string_view text, Object* parent = nullptr) {
        auto& label =
            (parent ? parent->AddChild("Label") : Object::Create("Label")).Add<ui::Label>();
        label.SetText(text);
        return label;
    }

    /// Starts the runtime and lets its first refreshes pass.
    void Start() {
        // The refreshes are over 0.5 + 1.5 = 2 s after the start, so 2.2 s leaves none to
        // interfere with a test. Notices up to here are dropped, and tests count from zero.
        QrxUiLocalization::Install();
        Advance(2.2);
        notices = 0;
    }

    // Declared before the subscription whose callback writes to it, so that it is initialised
    // first and destroyed last.
    int notices = 0;
    Subscription onChange = QrxUiLocalization::LanguageChanged.Subscribe([this] { ++notices; });
};

TEST_F(Language, IsTheSavedOneElseTheDevices) {
    // A saved language wins over the device's, in any case and also as a code such as "ru-RU"; a
    // blank one counts as none. An unknown one, "Turkmen", gives English and not the device's
    // Russian. A device set to "az" gets English too.
    const char* const cases[][3] = {
        {"", "ru", "ВЫХОД"},           {" ", "tr", "ÇIKIŞ"},     {"", "az", "EXIT"},
        {"AZERBAIJAN", "ru", "ÇIXIŞ"}, {"ru-RU", "en", "ВЫХОД"}, {"turkish", "en", "ÇIKIŞ"},
        {"Turkmen", "ru", "EXIT"},
    };
    for (const auto& [saved, device, text] : cases) {
        // Written past SetLanguage(), so Text() has to notice the new preference and device
        // language by itself on its next call.
        preferences.SetString(QrxUiLocalization::LanguagePreferenceKey, saved);
        Device::Current().language = device;
        EXPECT_EQ(QrxUiLocalization::Text("exit"), text) << saved << " on " << device;
    }
}

TEST_F(Language, UnknownKeysAndTextsComeBackUnchanged) {
    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(QrxUiLocalization::Text("no.such.key"), "no.such.key");
    EXPECT_EQ(QrxUiLocalization::TranslateKnown(" odd "), " odd ");
    // The second argument is the key of a phrase to show when the text is unknown. The next case
    // shows that a known text ignores it and loses its outer blanks, whereas an unknown text
    // without such a key keeps them.
    EXPECT_EQ(QrxUiLocalization::TranslateKnown("odd", "MultiplayerError"), "Ошибка сетевой игры");
    EXPECT_EQ(QrxUiLocalization::TranslateKnown(" EXIT ", "MultiplayerError"), "ВЫХОД");
    // The minutes are padded to two digits: 5 becomes "05".
    EXPECT_EQ(QrxUiLocalization::Format("quests.time_hours", 3, 5), "3 ч 05 мин");
}

TEST_F(Language, AChangeBeforeTheRuntimeExistsStillReachesTheLabels) {
    const auto& label = AddLabel("EXIT");
    // Start() is not called here, so the change itself has to reach a label made earlier, and
    // still give just one notice.
    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(label.Text(), "ВЫХОД");
    EXPECT_EQ(notices, 1);
}

TEST_F(Language, AChangeReachesOpenAndHiddenLabelsOnceAndIsSaved) {
    const auto& open = AddLabel("EXIT");
    // The odd spelling is part of the case: the label is found as the front bumper's phrase all
    // the same.
    const auto& hidden = AddLabel("Front Bunp");
    const auto& unknown = AddLabel("120");
    // Hidden before the runtime starts, so the label is reached only if inactive objects are
    // searched as well.
    hidden.Owner().SetActive(false);
    Start();

    // Only the first call changes anything. Repeating the language or passing a blank one gives no
    // notice and leaves the saved "Russian" in place.
    for (const char* language : {"Russian", "Russian", " "})
        QrxUiLocalization::SetLanguage(language);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(open.Text(), "ВЫХОД");
    EXPECT_EQ(hidden.Text(), "Передний бампер");
    // A text that matches no phrase gets no binder, so the runtime does not hold on to counters
    // and the like.
    EXPECT_EQ(unknown.Owner().Get<LocalizedText>(), nullptr);
    EXPECT_EQ(preferences.GetString(QrxUiLocalization::LanguagePreferenceKey), "Russian");

    QrxUiLocalization::SetLanguage("Azerbaijan");
    EXPECT_EQ(open.Text(), "ÇIXIŞ");
    EXPECT_EQ(hidden.Text(), "Ön bamper");
}

TEST_F(Language, WhatPlayersWroteIsLeftAlone) {
    Object& card = Object::Create("Card");
    // The mark sits on the card, not on the label, and has to cover the labels below it.
    card.Add<UntranslatedText>();
    const auto& nickname = AddLabel("Drift", &card);
    auto& field = Object::Create("Field").AddWith<ui::InputField>([](ui::InputField& input) {
        input.label = AddLabel("", &input.Owner());
        input.placeholder = AddLabel("Enter name...", &input.Owner());
    });
    // Typed before the runtime starts, so its first search already meets the player's word in the
    // field's label. The placeholder of the same field is the game's own text and is translated.
    field.SetText("Drift");
    Start();

    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(nickname.Text(), "Drift");
    EXPECT_EQ(field.label->Text(), "Drift");
    EXPECT_EQ(field.placeholder->Text(), "Введите название...");
}

TEST_F(Language, AGuessedBinderLetsGoOnceCodeWritesAnotherText) {
    auto& status = AddLabel("OFFLINE");
    Start();

    // "3 / 8" replaces the text by which the runtime guessed the phrase. Neither switching the
    // object off and on nor a new language may bring "OFFLINE" back.
    status.SetText("3 / 8");
    status.Owner().SetActive(false);
    status.Owner().SetActive(true);
    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(status.Text(), "3 / 8");

    // Letting go is not final: a text that is a phrase again is matched anew at the next change.
    status.SetText("ONLINE");
    QrxUiLocalization::SetLanguage("Azerbaijan");
    EXPECT_EQ(status.Text(), "ONLAYN");
}

TEST_F(Language, ANamedBinderKeepsItsPhraseUntilItIsDisabled) {
    auto& label = AddLabel("");
    // Its English text is also that of the phrase "Racing".
    auto& binder = LocalizedText::Bind(label, "drag.racing");
    EXPECT_EQ(label.Text(), "RACING");
    // The refreshes now see "RACING" on the label. A guess by text could pick the other phrase, so
    // the binder's key has to win.
    Start();
    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(label.Text(), "ИДЁТ ЗАЕЗД");

    // Disabling the binder is how code takes the label back; its own text then survives a change
    // of language.
    binder.SetEnabled(false);
    label.SetText("12.4");
    QrxUiLocalization::SetLanguage("Turkish");
    EXPECT_EQ(label.Text(), "12.4");
}

TEST_F(Language, ANewSceneIsRefreshedThreeTimesInRealTime) {
    Ref<ui::Label> label;
    Scenes::AddSimple("Garage", [&](Object& top) { label = AddLabel("EXIT", &top); });
    Start();
    QrxUiLocalization::SetLanguage("Russian");
    // With game time stopped, the refreshes below can come only from real time.
    Time::SetScale(0.0f);
    for (const auto load = Scenes::Load("Garage"); !load->done;) Frames();
    Frames();
    EXPECT_EQ(label->Text(), "ВЫХОД");

    // Each text is checked shortly before and after a refresh. The first is due at 0.5 s, seen at
    // 0.3 and 0.55 s; the next at 2.0 s, seen at 1.85 and 2.1 s.
    for (const double pause : {0.5, 1.5}) {
        label->SetText("MENU");
        Advance(pause - 0.2);
        EXPECT_EQ(label->Text(), "MENU");
        Advance(0.25);
        EXPECT_EQ(label->Text(), "МЕНЮ");
    }
    // There is no fourth refresh: what is written from now on stays as it is.
    label->SetText("MENU");
    Advance(3.0);
    EXPECT_EQ(label->Text(), "MENU");
}

TEST_F(Language, ASceneLocalizerGetsTheTableBesideItsOwnPhrases) {
    Start();
    // A second Install() must find the running runtime and not add another.
    QrxUiLocalization::Install();
    EXPECT_EQ(Scenes::FindAll<QrxUiLocalizationRuntime>().size(), 1u);
    // Removes the localizer in use, and the frame lets that take effect, so that the scene's own
    // one below takes its place.
    Localizer::GetOrCreate().Owner().Destroy();
    Frames();

    Object& host = Object::Create("Scene phrases");
    host.Add<Localizer>();
    host.AddChild("greeting").Add<PhraseObject>().AddEntry("Azerbaijani", "Salam");
    auto& label = AddLabel("");
    LocalizedText::Bind(label, "greeting").fallbackText = "Hello";

    QrxUiLocalization::SetLanguage("Azerbaijan");
    EXPECT_EQ(label.Text(), "Salam");
    // "greeting" has an Azerbaijani entry only, so in Russian the binder shows its fallback text.
    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(label.Text(), "Hello");
    // One object for each phrase of the table, plus "greeting": the scene's localizer was filled
    // once, and nothing of the destroyed one is left.
    EXPECT_EQ(Scenes::FindAll<PhraseObject>().size(), QrxUiLocalization::Phrases().size() + 1);
}

TEST_F(Language, NumbersAreGroupedAndMarkedAsEachLanguageWritesThem) {
    struct Case {
        const char* language;
        const char* number;    ///< 12500.5 by "#,0.0"
        const char* distance;  ///< "{0:N0} m" of 1200
        const char* time;      ///< "{0:0.0} s" of 7.25
    };
    // 7.25 is exact in binary, so "7.3" shows that halves are rounded away from zero; rounding to
    // even would give 7.2. Russian groups digits with the narrow no-break space U+202F, escaped
    // because it looks like a plain space.
    const Case cases[] = {
        {"English", "12,500.5", "1,200 m", "7.3 s"},
        {"Turkish", "12.500,5", "1.200 m", "7,3 sn"},
        {"Azerbaijan", "12.500,5", "1.200 m", "7,3 san"},
        {"Russian", "12\u202F500,5", "1\u202F200 м", "7,3 с"},
    };
    for (const Case& c : cases) {
        QrxUiLocalization::SetLanguage(c.language);
        EXPECT_EQ(QrxUiLocalization::Number(12500.5, "#,0.0"), c.number) << c.language;
        EXPECT_EQ(QrxUiLocalization::Format("career.world_jobs.distance", 1200), c.distance);
        EXPECT_EQ(QrxUiLocalization::Format("parking.training.time_value", 7.25f), c.time);
    }
    // What the caller wrote into the text beforehand keeps its own form.
    EXPECT_EQ(QrxUiLocalization::Format("quests.level", "4\u2009000"), "УР. 4\u2009000");
}

TEST_F(Language, CapitalsKeepTheDotOfATurkishI) {
    // Turkish and Azerbaijani turn "i" into "İ" and "ı" into "I", while English "i" becomes "I".
    // Tags are passed over: "<b>" stays in small letters though the "i" inside it is raised.
    const char* const cases[][3] = {
        {"English", "Supply drop <b>i</b>", "SUPPLY DROP <b>I</b>"},
        {"Turkish", "İkmal sandığı, yıkım", "İKMAL SANDIĞI, YIKIM"},
        {"Azerbaijan", "Digər oyunçular", "DİGƏR OYUNÇULAR"},
        {"Russian", "Новое место", "НОВОЕ МЕСТО"},
    };
    for (const auto& [language, text, capitals] : cases) {
        QrxUiLocalization::SetLanguage(language);
        EXPECT_EQ(QrxUiLocalization::Capitals(text), capitals) << language;
    }
}

}  // namespace
}  // namespace QRX::Localization
