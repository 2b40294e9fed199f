/*
 * Registers the shared resources of the vehicles, each as a path with a function that makes it.
 * Their figures come from sheets, and the code adds what it makes itself: sounds, particles and
 * the telemetry panel. AddVehicleResources has to run before the first car is fitted, as the
 * fitting code asks for the settings and initial settings.
 */
#include "content/cars/vehicle_resources.h"

#include "content/cars/vehicle_effects.h"
#include "content/screens/telemetry_panel.h"
#include "content/screens/touch_panel.h"
#include "engine/core/sheet.h"
#include "procedural/sounds/sounds.h"
#include "vehicle_sim/core/initial_settings.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/replay/records.h"
#include "vehicle_sim/wheel/ground_materials.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr int DetachablePartLayer = 10;

void AddSounds(Traxvel_Settings& settings) {
    // The group that AddSource and FitEmitters pass on, so the sounds of all cars can be turned up
    // or down together.
    settings.audioMixer = std::make_shared<AudioMixerGroup>(AudioMixerGroup{.name = "Vehicles"});
    settings.gearShiftingSamples = Sounds::GearShifts();
    settings.crashSamples = Sounds::Crashes();
    settings.blowoutSample = Sounds::BlowOffs();
    settings.exhaustFlameSamples = Sounds::ExhaustPops();
    settings.reversingClip = Sounds::ReverseWhine();
    settings.windSample = Sounds::Wind();
    settings.stopClip = Sounds::Brakes();
    settings.tyreDeflateClip = Sounds::TyreDeflate();
    settings.tyreInflateClip = Sounds::TyreInflate();
    settings.tyreFlatClip = Sounds::FlatTyre();
    settings.indicatorSample = Sounds::IndicatorTick();
    settings.bumpSample = Sounds::Bump();
    settings.NOSSample = Sounds::Nitrous();
    settings.turboSample = Sounds::Turbo();
}

std::shared_ptr<Traxvel_Settings> MakeSettings() {
    auto settings = std::make_shared<Traxvel_Settings>();
    ReadSheet(Sheet::Load("vehicles/settings.json"), *settings);
    // Comes after the sheet has been read, so the sounds and particles made here are the ones that
    // stand.
    AddSounds(*settings);
    // A contact gives one large burst; a scratch gives a few sparks at a time.
    settings->txContactParticles = VehicleEffects::ImpactSparks();
    settings->txScratchParticles = VehicleEffects::ScrapeSparks();
    settings->tyreDeflateParticles = VehicleEffects::RimSparks();
    settings->TxTraxvelTelemetry = MakeTemplate("Telemetry", BuildTelemetryPanel);
    return settings;
}

void DressGround(const Sheet& sheet, Traxvel_GroundMaterials::GroundMaterialFrictions& ground) {
    // The names passed to OneOf below are in the order of this enum. A new kind needs the same
    // place in both, and a case of its own.
    enum class Particles { Smoke, Dust, Clods, Sparks };
    // Only dust and clods use the colour; a ground without one gets white.
    const Color color = sheet.Get("color", Colors::White);
    switch (sheet["particles"].OneOf<Particles>({"smoke", "dust", "clods", "sparks"})) {
        case Particles::Smoke: ground.groundParticles = VehicleEffects::TyreSmoke(); break;
        case Particles::Dust: ground.groundParticles = VehicleEffects::Dust(color); break;
        case Particles::Clods: ground.groundParticles = VehicleEffects::Clods(color); break;
        case Particles::Sparks: ground.groundParticles = VehicleEffects::RimSparks(); break;
    }

    // Holds functions and not clips, so only the chosen sound is made. The order must match the
    // names below: "grass" gives 1 and so calls GrassSkid.
    constexpr std::array skids{Sounds::AsphaltSkid, Sounds::GrassSkid, Sounds::SandSkid,
                               Sounds::GravelSkid};
    ground.groundSound = skids[sheet["sound"].OneOf<int>({"asphalt", "grass", "sand", "gravel"})]();
    // Unlike the colour, this has no default, so every ground must state it.
    ground.skidmark = VehicleEffects::Skidmarks(sheet.Require<float>("markDarkness"));
}

std::shared_ptr<Traxvel_GroundMaterials> MakeGrounds() {
    const Sheet sheet = Sheet::Load("vehicles/grounds.json");
    // Reads the figures of all grounds at once; the looks and sounds follow one by one.
    auto grounds = std::make_shared<Traxvel_GroundMaterials>(sheet.As<Traxvel_GroundMaterials>());
    const std::vector<Sheet> entries = sheet["frictions"].Items();
    // Relies on the frictions being in the order of the sheet's entries, one for each, so that
    // both can share an index.
    for (std::size_t i = 0; i < entries.size(); ++i) DressGround(entries[i], grounds->frictions[i]);
    return grounds;
}

std::shared_ptr<Traxvel_InitialSettings> MakeInitialSettings() {
    return std::make_shared<Traxvel_InitialSettings>(
        Sheet::Load("vehicles/initial_settings.json").As<Traxvel_InitialSettings>());
}

}  // namespace

void AddVehicleResources() {
    RegisterPedalFill();
    Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath, MakeSettings);
    Resources::Add<Traxvel_GroundMaterials>(Traxvel_GroundMaterials::ResourcePath, MakeGrounds);
    Resources::Add<Traxvel_InitialSettings>(Traxvel_InitialSettings::ResourcePath,
                                            MakeInitialSettings);
    // Records have no sheet and start out empty.
    Resources::Add<Traxvel_Records>(Traxvel_Records::ResourcePath,
                                    [] { return std::make_shared<Traxvel_Records>(); });
    // The name comes from a default Traxvel_Settings, which avoids loading the sheet and making
    // every sound just for this. It is therefore the built-in name, whatever the sheet holds.
    Layers::SetName(DetachablePartLayer, Traxvel_Settings{}.DetachablePartLayer);
}

}  // namespace Tarmavion::Content
