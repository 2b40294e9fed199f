/*
 * Turns a tuning slot or a variant index into a caption in one of four languages. A slot's caption
 * comes from one table, searched first by normalised part name and then by part type; a slot that
 * matches neither shows its own name or a general word. Variant captions are built from the index,
 * except those of siren presets, which bring their own titles. The caller passes the language each
 * time, as none is remembered here.
 */
#include "tuning/body_kit/body_kit_titles.h"

#include <array>
#include <optional>
#include <vector>

#include "appearance/body_kit/part_name.h"
#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/siren/vehicle_sgu.h"
#include "engine/core/text.h"
#include "engine/core/text_format.h"

namespace Tarmavion::BodyKitTitles {

using namespace engine;
using Type = TuningPartType;

namespace {

/// English, Turkish, Azerbaijani, Russian.
using Texts = std::array<const char*, 4>;

// One caption and the keys that lead to it. A row without names is found by type alone, and a row
// without types by name alone.
struct TitleRow {
    std::vector<std::string_view> names;  ///< normalised part names
    std::vector<Type> types;
    Texts texts;
};

// The table is built on the first call and kept. The first matching row wins, so a name or type
// repeated in a later row would never be reached there.
const std::vector<TitleRow>& Rows() {
    static const std::vector<TitleRow> rows{
        {{"frontbump", "frontbumper"},
         {Type::FrontBump},
         {"Front bumper", "Ön tampon", "Ön bamper", "Передний бампер"}},
        {{"rearbump", "rearbumper"},
         {Type::RearBump},
         {"Rear bumper", "Arka tampon", "Arxa bamper", "Задний бампер"}},
        {{}, {Type::HeadLightLeft}, {"Left headlight", "Sol far", "Sol fara", "Левая фара"}},
        {{}, {Type::HeadLightRight}, {"Right headlight", "Sağ far", "Sağ fara", "Правая фара"}},
        {{"grill"}, {Type::Grill}, {"Grille", "Izgara", "Barmaqlıq", "Решётка"}},
        {{"spoiler"}, {Type::Spoiler}, {"Spoiler", "Spoyler", "Spoyler", "Спойлер"}},
        {{"exhaust"}, {Type::Exhaust}, {"Exhaust", "Egzoz", "Egzoz", "Выхлоп"}},
        {{"mirror"}, {Type::Mirror}, {"Mirrors", "Aynalar", "Güzgülər", "Зеркала"}},
        {{"trunk"}, {Type::Trunk}, {"Trunk", "Bagaj", "Baqaj", "Багажник"}},
        {{"trunkbadge", "trunkbagde"},
         {Type::TrunkBadge},
         {"Trunk badge", "Bagaj amblemi", "Baqaj emblemi", "Шильдик багажника"}},
        {{"shild"}, {Type::Shild}, {"Badge", "Amblem", "Emblem", "Шильдик"}},
        {{"bonnet"}, {Type::Bonnet}, {"Hood", "Kaput", "Kapot", "Капот"}},
        {{"skirt", "skirts"},
         {Type::Skirts},
         {"Side skirts", "Yan marşpiyeller", "Yan ətəklər", "Пороги"}},
        {{"scoop"}, {Type::Skoop}, {"Air intake", "Hava girişi", "Hava girişi", "Воздухозаборник"}},
        {{"frontlight"},
         {Type::FrontTailLight},
         {"Headlights", "Farlar", "Ön optika", "Передняя оптика"}},
        {{},
         {Type::RearTailLight},
         {"Taillights", "Arka farlar", "Arxa fənərlər", "Задняя оптика"}},
        {{"diffuser"},
         {Type::Diffuser, Type::Diffuser2},
         {"Diffuser", "Difüzör", "Diffuzor", "Диффузор"}},
        {{"strobelight"},
         {Type::StrobeLight},
         {"Strobe lights", "Çakar lambalar", "Stroboskoplar", "Стробоскопы"}},
        {{"spliter"}, {Type::Spliter}, {"Splitter", "Splitter", "Splitter", "Сплиттер"}},
        {{"fenders"}, {Type::Fenders}, {"Fenders", "Çamurluklar", "Qanadlar", "Крылья"}},
        {{"antenna"}, {Type::Antenna}, {"Antenna", "Anten", "Anten", "Антенна"}},
        {{"roof"}, {Type::Roof}, {"Roof", "Tavan", "Dam", "Крыша"}},
        {{"doorhandle"},
         {Type::DoorHandle},
         {"Door handles", "Kapı kolları", "Qapı tutacaqları", "Ручки дверей"}},
        {{"rearlight"},
         {Type::RearLight},
         {"Rear lights", "Arka farlar", "Arxa fənərlər", "Задние фонари"}},
        {{"taillight"}, {}, {"Taillight", "Arka stop", "Arxa stop", "Задняя оптика"}},
        {{"antichrome"}, {}, {"Anti-chrome", "Krom silme", "Xrom silmə", "Антихром"}},
        {{"frontklight"},
         {},
         {"Front fog lights", "Ön sis farları", "Ön duman faraları", "Передние противотуманки"}},
        {{"sgu"}, {}, {"Siren unit", "Siren ünitesi", "Siren bloku", "СГУ"}},
    };
    return rows;
}

constexpr Texts tuningPart{"Tuning part", "Tuning parçası", "Tüninq detalı", "Деталь"};

// The cases must follow the order of Texts; English is the default as well as the first entry.
const char* Pick(const Texts& texts, Language language) {
    switch (language) {
        case Language::Turkish: return texts[1];
        case Language::Azerbaijani: return texts[2];
        case Language::Russian: return texts[3];
        default: return texts[0];
    }
}

std::string Numbered(const Texts& format, Language language, std::string_view value) {
    return ReplaceAll(Pick(format, language), "{0}", value);
}

}  // namespace

Language LanguageOf(std::string_view name) {
    if (name == "Russian") return Language::Russian;
    if (name == "Turkish") return Language::Turkish;
    if (name == "Azerbaijan" || name == "Azerbaijani") return Language::Azerbaijani;
    return Language::English;
}

std::string PartTitle(const TuningAnchor& slot, Language language) {
    // The table's names are compared as they stand, so a new one must be entered in its normalised
    // form.
    const std::string name = NormalizedPartName(slot.partName);
    // Names are tried over the whole table before any type. A slot of type RearTailLight whose
    // normalised name is "taillight" therefore reads "Arka stop" in Turkish, not "Arka farlar".
    for (const TitleRow& row : Rows()) {
        for (const std::string_view known : row.names) {
            if (name == known) return Pick(row.texts, language);
        }
    }
    // A siren slot is titled by name alone; if its name is not in the table it goes straight to
    // the fallback.
    if (slot.partType != Type::Sgu) {
        for (const TitleRow& row : Rows()) {
            for (const Type type : row.types) {
                if (type == slot.partType) return Pick(row.texts, language);
            }
        }
    }
    // A name that the table lacks is shown untranslated in every language.
    return IsBlank(slot.partName) ? Pick(tuningPart, language) : slot.partName;
}

std::string VariantTitle(std::string_view partName, int index, bool hasDefaultPart,
                         Language language) {
    static constexpr std::string_view kitPrefix = "Комплект ";
    // Siren presets from 1 up have titles of their own. Only a title that begins with the kit
    // prefix is translated, keeping what follows it: "Комплект 3" becomes "Kit 3" in English.
    // Other titles are returned unchanged. Index 0 and below use the general captions.
    if (partName == VehicleSgu::PartName && index >= 1) {
        const std::string title = VehicleSgu::GetPresetTitle(index);
        if (!title.starts_with(kitPrefix)) return title;
        return Numbered({"Kit {0}", "Set {0}", "Dəst {0}", "Комплект {0}"}, language,
                        std::string_view(title).substr(kitPrefix.size()));
    }
    if (index < 0) return Pick({"Not selected", "Seçilmedi", "Seçilməyib", "Не выбрано"}, language);
    // Index 0 is the stock part where the slot has one, and the bare slot where it has not.
    if (index == 0) {
        return hasDefaultPart
                   ? Pick({"Standard", "Standart", "Standart", "Стандарт"}, language)
                   : Pick({"No part", "Parça yok", "Detal yoxdur", "Без детали"}, language);
    }
    return Numbered({"Variant {0}", "Varyant {0}", "Variant {0}", "Вариант {0}"}, language,
                    std::to_string(index));
}

}  // namespace Tarmavion::BodyKitTitles
