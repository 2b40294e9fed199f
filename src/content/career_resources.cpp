/*
 * Turns career/missions.json into the career's settings: four missions, the starter cars, and the
 * templates and material made in code. MakeSettings loads the sheet and hands its sections to the
 * readers, which build steps, dialogue nodes and replies from the nested items. The sheet holds
 * phrase keys, which are replaced with the phrases' Russian text while reading. AddCareerResources
 * registers MakeSettings under the path that CareerSettings names.
 */
#include "content/career_resources.h"

#include "career/record/career_settings.h"
#include "content/screens/career_hud_template.h"
#include "engine/core/log.h"
#include "engine/core/sheet.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "procedural/city/kit/props.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace Career;
using QRX::Localization::Phrase;
using QRX::Localization::QrxUiLocalization;

namespace {

/// The phrase's own text, by which the career's screens find its translation again.
std::string PhraseText(const std::string& key) {
    for (const Phrase& phrase : QrxUiLocalization::Phrases()) {
        if (phrase.key == key) return phrase.russian;
    }
    // A missing phrase does not stop the load: the key itself stands in as the text.
    LogWarning("The career names a phrase \"{}\" that the table lacks.", key);
    return key;
}

std::string PhraseAt(const Sheet& sheet, std::string_view key) {
    // An absent field gives an empty text, while a field naming an unknown phrase gives the key
    // and a warning.
    return sheet.Has(key) ? PhraseText(sheet.Require<std::string>(key)) : std::string();
}

CareerStepKind ReadKind(const Sheet& sheet) {
    // The position of a name picks the enumerator, so this list has to keep the order of
    // CareerStepKind.
    return sheet.OneOf<CareerStepKind>({"dialogue", "chooseVehicle", "enterVehicle", "driveTo",
                                        "exitVehicle", "interact", "park", "tutorialTip",
                                        "driveAway", "stopVehicle"});
}

std::shared_ptr<CareerDialogue> ReadDialogue(const Sheet& sheet) {
    auto dialogue = std::make_shared<CareerDialogue>();
    for (const Sheet& item : sheet.Items()) {
        CareerDialogueNode node;
        node.id = item.Require<std::string>("id");
        // Needs two phrase keys, which are joined with a middle dot. With fewer, at() throws
        // std::out_of_range; further ones are ignored.
        const std::vector<Sheet> speaker = item["speaker"].Items();
        node.speaker = PhraseText(speaker.at(0).As<std::string>()) + " \u00B7 " +
                       PhraseText(speaker.at(1).As<std::string>());
        node.text = PhraseAt(item, "text");
        for (const Sheet& answer : item["replies"].Items()) {
            // A reply without "next" gets an empty id, and one without "pause" gets false.
            node.replies.push_back({PhraseAt(answer, "text"), answer.Get<std::string>("next", ""),
                                    answer.Get("pause", false)});
        }
        dialogue->nodes.push_back(std::move(node));
    }
    return dialogue;
}

CareerMissionPtr ReadMission(const Sheet& sheet) {
    auto mission = std::make_shared<CareerMission>();
    mission->id = sheet.Require<std::string>("id");
    mission->title = PhraseAt(sheet, "title");
    for (const Sheet& item : sheet["steps"].Items()) {
        CareerStep step;
        step.id = item.Require<std::string>("id");
        step.kind = ReadKind(item["kind"]);
        step.objective = PhraseAt(item, "objective");
        step.target = item.Get<std::string>("target", "");
        // "confirm" wins when a step has both; with neither, the label is empty.
        step.interactionLabel = PhraseAt(item, item.Has("confirm") ? "confirm" : "label");
        if (item.Has("dialogue")) step.dialogue = ReadDialogue(item["dialogue"]);
        mission->steps.push_back(std::move(step));
    }
    std::string error;
    // Checked once all steps are in, so that Validate sees the whole mission.
    if (!mission->Validate(error)) sheet.Fail(error);
    return mission;
}

std::vector<CareerVehicleChoice> ReadStarterCars(const Sheet& sheet) {
    std::vector<CareerVehicleChoice> cars;
    for (const Sheet& item : sheet.Items()) {
        const TemplatePtr model = TarmavionVehicleRoster::TryGet(item.Require<int>("roster"));
        // A roster number without a model is skipped, so positions in the list can differ from
        // those in the sheet.
        if (!model) continue;
        cars.push_back({model->Name(), PhraseAt(item, "description"), model, nullptr});
    }
    return cars;
}

/// A car left at the kerb: a saloon of the city's streets in a solid box resting on its pivot.
void BuildParkedCar(Object& root) {
    // Half of the 1.45 height is 0.725, which puts the bottom of the box at 0.
    root.Add<BoxCollider>(Vec3(1.9f, 1.45f, 4.5f), Vec3(0.0f, 0.725f, 0.0f));
    // One paint shared by every car built here; a change to it would show on all of them.
    static const MaterialPtr paint = Material::Lit(Colors::White);
    AddMesh(root.AddChild("Body"), City::ShapeOf(City::Prop::SilverSaloon).mesh, paint);
}

std::shared_ptr<CareerSettings> MakeSettings() {
    const Sheet sheet = Sheet::Load("career/missions.json");
    auto settings = std::make_shared<CareerSettings>();
    settings->openingMission = ReadMission(sheet["opening"]);
    settings->supplyRunMission = ReadMission(sheet["supplyRun"]);
    settings->parkingMission = ReadMission(sheet["parking"]);
    settings->taxiMission = ReadMission(sheet["taxi"]);
    settings->starterCars = ReadStarterCars(sheet["starterCars"]);
    settings->parkingObstacleTemplate = MakeTemplate("Parked Car", BuildParkedCar);
    settings->parkingLineMaterial = Material::Unlit(Colors::White);
    settings->hudTemplate = MakeTemplate("Career HUD", BuildCareerHud);
    return settings;
}

}  // namespace

void AddCareerResources() {
    Resources::Add<CareerSettings>(CareerSettings::ResourcePath, MakeSettings);
}

}  // namespace Tarmavion::Content
