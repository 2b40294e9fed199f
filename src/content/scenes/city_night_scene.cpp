/*
 * Builds the daytime city in full, passing its progress on, then recolours its light and sky and
 * adds the glow of its lamps.
 */
#include "content/scenes/city_night_lamps.h"
#include "content/scenes/city_scene.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// A clear night: a low, cold moon for the one shadow, and a dark sky that still shows the streets.
void TurnToNight(Object& top) {
    // Sun and Sky are looked up by name under top; if either is renamed or absent, its part of the
    // change is skipped without an error.
    if (Object* sun = top.FindDescendant("Sun")) {
        if (Light* moon = sun->Get<Light>()) {
            moon->color = Color::Hex(0xAFC4FF);
            moon->intensity = 0.28f;
        }
        sun->SetLocalRotation(Euler(28, 140, 0));
    }
    if (Object* sky = top.FindDescendant("Sky")) {
        if (Environment* night = sky->Get<Environment>()) {
            night->zenith = Color::Hex(0x070B1C);
            night->horizon = Color::Hex(0x1C2440);
            night->cloudCover = 0.15f;
            night->ambientSky = {0.20f, 0.23f, 0.34f, 1.0f};
            night->ambientGround = {0.16f, 0.14f, 0.13f, 1.0f};
            night->fogDistance = 900.0f;
        }
    }
}

}  // namespace

SceneBuild BuildCityNightScene(Object& top) {
    for (SceneBuild build = BuildCityScene(top); build.Advance();) co_yield build.Progress();
    // Both calls work on objects that the day build has made, so they must follow the loop:
    // LightStreetLamps reads the placements of the city's lamps and adds nothing for a kind it
    // doesn't find.
    TurnToNight(top);
    LightStreetLamps(top);
}

}  // namespace Tarmavion::Content
