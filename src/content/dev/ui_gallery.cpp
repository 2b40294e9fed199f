/*
 * Registers the gallery's scenes: an index with a button for each page, and a scene for each page
 * with a button back to the index. Both the index buttons and the registration get their scene
 * names from PageScene, so the two cannot drift apart. Page scenes are built by coroutines that
 * hand out progress, while the index is built in one go.
 */
#include "content/dev/ui_gallery.h"

#include "content/screens/widgets.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr const char* IndexScene = "UIGallery";

std::string PageScene(const UiGalleryPage& page) {
    return std::string(IndexScene) + "/" + page.id;
}

/// Over everything a page draws, so that the way back stays in reach.
void AddWayBack(Object& top) {
    const auto screen = MakeCanvas(top.AddChild("Gallery Corner"), 90);
    screen.SafeArea()
        .IconButton("Gallery", Icon::ArrowLeft, Tone::Glass, 72)
        .At(Anchor::BottomLeft, {24, 24})
        .OnClick("LoadIndex", [] { Scenes::Load(IndexScene); });
}

void BuildIndex(Object& top) {
    Object& eye = top.AddChild("Camera");
    eye.SetTag("MainCamera");
    eye.Add<Camera>().background = TuningUiTheme::Card;
    const auto screen = MakeCanvas(top.AddChild("Screen"));
    const auto window = screen.Panel("Index").At(Anchor::Center).Width(1100).FitHeight();
    window.AsColumn({.spacing = 16, .padding = 40});
    window.Label("Title", "UI gallery", TextRole::Title).Height(64);
    const auto list = window.List("Pages", ui::Orientation::Vertical, {.spacing = 12}).Height(560);
    for (const UiGalleryPage& page : UiGalleryPages()) {
        // The handler keeps its own copy of the scene name, made here, because it runs long after
        // this loop.
        list.Items()
            .Button(page.id, page.title)
            .Height(84)
            .Align({0, 0.5f})
            .OnClick("LoadPage", [scene = PageScene(page)] { Scenes::Load(scene); });
    }
}

SceneBuild BuildPage(const UiGalleryPage& page, Object& top) {
    // Drives the page's own build and passes its progress on. The way back is added once that
    // build has finished.
    for (SceneBuild build = page.build(top); build.Advance();) co_yield build.Progress();
    AddWayBack(top);
}

// Wraps a plain function as a scene build. The co_return makes it a coroutine, and since it takes
// its builder by reference, that function must outlive the build.
SceneBuild InOneSlice(const std::function<void(Object&)>& build, Object& top) {
    build(top);
    co_return;
}

}  // namespace

UiGalleryPage SimplePage(std::string id, std::string title,
                         std::function<void(engine::Object& top)> build) {
    return {std::move(id), std::move(title),
            [build = std::move(build)](Object& top) { return InOneSlice(build, top); }};
}

void AddUiGalleryScenes() {
    Scenes::AddSimple(IndexScene, BuildIndex);
    for (const UiGalleryPage& page : UiGalleryPages()) {
        // Captures the page by reference, which holds because UiGalleryPages returns a static
        // list.
        Scenes::Add(PageScene(page), [&page](Object& top) { return BuildPage(page, top); });
    }
}

}  // namespace Tarmavion::Content
