/*
 * Builds the city as a coroutine that passes on the city's own progress, then adds a component
 * that opens the full map when it starts.
 */
#include "content/dev/free_roam_gallery_pages.h"

#include "content/scenes/city_scene.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "modes/free_roam/free_roam_navigation.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamNavigation;

namespace {

/// Sets the maps up once the scene has started, after they have set themselves up.
class MapsWithoutChallenges final : public Component {
public:
    Ref<FreeRoamNavigation> maps;

private:
    void OnStart() override {
        FreeRoamNavigation* navigation = maps.Get();
        if (!navigation) return;
        navigation->SetMinimapVisible(false);
        navigation->HideLegendRows(3);
        navigation->OpenFullMap();
    }
};

}  // namespace

SceneBuild BuildFreeRoamMapsPage(Object& top) {
    for (SceneBuild city = BuildCityScene(top); city.Advance();) co_yield city.Progress();
    // Comes after the loop because the search needs the finished city. It takes in inactive
    // objects too; if it finds no navigation, OnStart leaves the city as it is.
    top.AddChild("Gallery Maps").Add<MapsWithoutChallenges>().maps =
        top.GetInChildren<FreeRoamNavigation>(Inactive::Include);
}

}  // namespace Tarmavion::Content
