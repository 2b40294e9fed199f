/*
 * Registers what the shell looks up by resource path, pairing each path with a function that
 * builds the object. Sheets are read inside those functions, so that work happens whenever
 * Resources calls them.
 */
#include "content/shell_resources.h"

#include "content/cars/roster.h"
#include "content/screens/ad_cards.h"
#include "content/screens/loading_screen.h"
#include "engine/core/sheet.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_file.h"
#include "shell/garage/vehicle_catalog.h"
#include "shell/menus/popups.h"
#include "shell/scenes/scene_transition.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion::Content {

using namespace engine;
using Garage::GarageVehicleCatalog;

void AddShellResources() {
    Resources::Add<TarmavionVehicleRosterAsset>(TarmavionVehicleRosterAsset::ResourcePath, [] {
        auto roster = std::make_shared<TarmavionVehicleRosterAsset>();
        roster->vehicles = RosterCars();
        return roster;
    });
    Resources::Add<GarageVehicleCatalog>(GarageVehicleCatalog::ResourcePath, [] {
        auto catalog = std::make_shared<GarageVehicleCatalog>();
        // Only the "offers" entry is read; the rest of the catalog keeps its defaults.
        Sheet::Load("garage/offers.json").Read("offers", catalog->offers);
        return catalog;
    });
    Resources::Add<MenuLinks>(MenuLinks::ResourcePath, [] {
        return std::make_shared<MenuLinks>(Sheet::Load("settings/links.json").As<MenuLinks>());
    });
    Resources::AddTemplate(TarmavionSceneTransition::ResourcePath, BuildLoadingScreen);
    // Registered under the provider type, so that HouseAds can be replaced here without touching
    // the code that asks for ads.
    Resources::Add<AdsProvider>(AdsProvider::ResourcePath, [] {
        return std::make_shared<HouseAds>(AdCards(Sheet::Load("settings/ads.json")));
    });
    Resources::Add<AnalyticsService>(AnalyticsService::ResourcePath, [] {
        // A current World must exist when this function runs, since it supplies the data folder.
        return std::make_shared<AnalyticsFile>(World::Current().DataFolder());
    });
}

}  // namespace Tarmavion::Content
