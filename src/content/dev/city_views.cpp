/*
 * Builds scenes that show the finished city through fixed cameras, or its map picture on a flat
 * quad. Both builders are coroutines that pass on the progress of the city's own build step by
 * step, and they set up their cameras once the city stands.
 */
#include "content/dev/city_views.h"

#include "engine/core/sheet.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_layer.h"
#include "engine/scene/scenes.h"
#include "procedural/city/city.h"
#include "shell/city_map.h"

namespace Tarmavion::Content {

using namespace engine;

void ReadSheet(const Sheet& sheet, CityView& view) {
    view = {sheet.Require<std::string>("id"), sheet.Require<Vec3>("from"),
            sheet.Require<Vec3>("at")};
}

std::vector<CityView> LoadCityViews() {
    return Sheet::Load("city/views.json").As<std::vector<CityView>>();
}

namespace {

using View = CityView;

// The views come by value because the coroutine goes on after its caller's list is gone.
SceneBuild BuildViews(Object& top, std::vector<View> views) {
    for (SceneBuild build = BuildCity(top.AddChild("City")); build.Advance();)
        co_yield build.Progress();
    // At most three columns, with the rows rounded up: 7 views give 3 columns and (7 + 2) / 3 = 3
    // rows.
    const int count = views.size(), columns = std::min(count, 3),
              rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        Object& eye =
            top.AddChild("Camera", views[i].from, LookRotation(views[i].at - views[i].from));
        auto& camera = eye.Add<Camera>();
        camera.fieldOfView = 50.0f;
        // A quarter of the eye's height, such as 50 for an eye at 200, so a viewpoint has to lie
        // above height 0.
        camera.nearClip = views[i].from.y / 4;
        camera.farClip = 1200.0f;
        camera.depth = i;
        // With 7 views, number 4 gets x = 1/3 and y = 1 - 2/3 = 1/3, the middle cell.
        camera.viewport = {1.0f * (i % columns) / columns, 1.0f - (i / columns + 1.0f) / rows,
                           1.0f / columns, 1.0f / rows};
        if (i == 0) eye.SetTag("MainCamera");
        if (count == 1) eye.Add<PostLayer>();
    }
}

SceneBuild BuildMapView(Object& top) {
    Object& city = top.AddChild("City");
    for (SceneBuild build = BuildCity(city); build.Advance();) co_yield build.Progress();
    // The city is built here just for its picture; left active, it would be drawn along with the
    // quad.
    city.SetActive(false);
    const MaterialPtr material = Material::Unlit(Colors::White);
    material->SetTexture("_MainTex", city.Get<CityMap>()->picture);
    AddMesh(top.AddChild("Map", Axis::Forward), QuadMesh(), material);
    Object& eye = top.AddChild("Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.Add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 0.5f;
}

}  // namespace

void AddCityViewScenes() {
    const auto views = LoadCityViews();
    Scenes::Add("CityMap", BuildMapView);
    Scenes::Add("CityViews", [views](Object& top) { return BuildViews(top, views); });
    for (const View& view : views) {
        Scenes::Add("CityViews/" + view.id,
                    [view](Object& top) { return BuildViews(top, {view}); });
    }
}

}  // namespace Tarmavion::Content
