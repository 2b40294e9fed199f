#include <gtest/gtest.h>

#include "content/dev/city_views.h"
#include "driver/game_driver.h"
#include "engine/core/sheet.h"
#include "engine/render/camera.h"
#include "engine/render/detail_switch.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"

namespace {

using namespace engine;

using View = Tarmavion::Content::CityView;

/// The share of pixels whose colour differs by more than a faint shade.
float ChangedShare(const Texture& one, const Texture& other) {
    int changed = 0;
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            const Vec4 difference =
                glm::abs(one.GetPixel(x, y).ToVec4() - other.GetPixel(x, y).ToVec4());
            changed += std::max({difference.r, difference.g, difference.b}) > 0.05f;
        }
    }
    return static_cast<float>(changed) / (one.Width() * one.Height());
}

/// The city from the developers' views (streets, plazas, the park, the dock, the highway and high
/// over the roofs), drawn with the levels of detail on and off.
class CityDetailDrawing : public testing::Test {
protected:
    void SetUp() override {
        game.Start({.scene = "CityViews/skyline", .width = 480, .height = 270});
        graphics = &game.StartDrawing();
        views = Tarmavion::Content::LoadCityViews();
    }

    TexturePtr Shot(const View& view, bool levels, float farClip) {
        Object& eye = *Scenes::Active().Top().Find("Camera");
        eye.SetWorldPose({view.from, LookRotation(view.at - view.from)});
        Camera& camera = *eye.Get<Camera>();
        camera.nearClip = 0.15f;
        camera.farClip = farClip;
        DetailSwitch::SetEnabled(levels);
        game.Advance(3 * game.frameSeconds);
        const TexturePtr shot = graphics->ReadScreen();
        if (const char* shots = std::getenv("TARMAVION_SHOTS")) {
            shot->SavePng(fmt::format("{}/detail_{}_q{}_{}_{}.png", shots, view.id,
                                      Quality::Level(), levels ? "on" : "off", farClip));
        }
        return shot;
    }

    support::GameDriver game;
    Graphics* graphics = nullptr;
    std::vector<View> views;
};

TEST_F(CityDetailDrawing, NothingWithin150MetresChangesAndFarAwayOnlyDetailDoes) {
    // Within 150 m the pictures are the same to the pixel. Farther, the coarse levels leave out
    // cornices, rims, chimneys, masts and roof plant, round kerbs' corners less and give trees
    // fewer faces: a few pixels each, at most 1.1 % of the picture in any view.
    constexpr float FarBudget = 0.015f;
    for (const int quality : {0, 2}) {
        Quality::SetLevel(quality);
        for (const View& view : views) {
            SCOPED_TRACE(fmt::format("{} at quality {}", view.id, quality));
            const float nearShare = ChangedShare(*Shot(view, true, 150), *Shot(view, false, 150));
            const float farShare = ChangedShare(*Shot(view, true, 1200), *Shot(view, false, 1200));
            EXPECT_EQ(nearShare, 0.0f);
            EXPECT_LE(farShare, FarBudget);
        }
    }
}

}  // namespace
