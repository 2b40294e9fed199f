/*
 * Gives city tests a common start: the game opens in the city scene and runs for a second so that
 * the car settles, after which the helpers reach the scene's map and turn its roads into flat
 * paths.
 */
#pragma once

#include <gtest/gtest.h>

#include "driver/game_driver.h"
#include "procedural/city/plan/outline.h"
#include "shell/city_map.h"
#include "shell/scenes/scene_names.h"

namespace support {

/// The city, with the player's car at rest on a spawn point.
class CityTest : public testing::Test {
protected:
    using Path = Tarmavion::Content::City::Path;

    void SetUp() override {
        game.Start({.scene = Tarmavion::SceneNames::City});
        game.Advance(1.0);
    }

    static engine::Object& Scenery() { return *engine::Scenes::Active().Top().Find("City"); }
    static const Tarmavion::CityMap& Map() { return *Scenery().Get<Tarmavion::CityMap>(); }

    // Drops the height; a path point's second coordinate is the world's z.
    static Path CentreLine(const Tarmavion::CityRoad& road) {
        Path path;
        for (engine::Vec3 point : road.points) path.push_back({point.x, point.z});
        return path;
    }

    GameDriver game;
};

}  // namespace support
