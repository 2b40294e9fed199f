/*
 * Offers the wheel designs of the table below as sets that a car can wear. A design's model is
 * made once in a run and serves its left and right templates alike. All rims wear one paint, which
 * the library also holds, so repainting that material changes every set.
 */
#include "content/cars/wheel_library.h"

#include "appearance/wheels/wheel_set.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "procedural/cars/body/wheel_model.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

struct Design {
    const char* name;
    WheelStyle style;
    bool handed;  ///< a right model of its own; else the left one is mirrored
};

/// Three looks: a forked five-spoke, a fine mesh of twelve, and a deep-dished rally wheel.
const Design designs[] = {
    {"Forged Fork", {.rimRadius = 0.23f, .spokes = 5, .spokeWidth = 0.035f, .fork = 14.0f}, true},
    {"Mesh Twelve",
     {.rimRadius = 0.235f, .spokes = 12, .spokeWidth = 0.018f, .dish = 0.035f},
     false},
    {"Rally Six",
     {.width = 0.24f, .rimRadius = 0.19f, .spokes = 6, .spokeWidth = 0.05f, .dish = 0.05f},
     true},
};

/// The wheel models made in this run, by design.
struct WheelModels {
    // Keyed by the address of the name and not by its text, so look models up only with the name
    // held in the table.
    std::map<const char*, WheelModel> byDesign;
};

const MaterialPtr& Rubber() {
    static const MaterialPtr rubber = Material::Lit(Colors::White);
    return rubber;
}

TemplatePtr WheelTemplate(const Design& design, bool left) {
    const std::string name = std::string(design.name) + (left ? " Left" : " Right");
    // The design is captured by value, so the template does not depend on the reference it was
    // given.
    return MakeTemplate(name, [design, left](Object& root) {
        auto& models = PerRun<WheelModels>().byDesign;
        const WheelModel& model = models.try_emplace(design.name, design.style).first->second;
        // The model's outer face looks along +x, so a left wheel is turned half round to show it.
        const Quat outward = Euler(0.0f, left ? 180.0f : 0.0f, 0.0f);
        AddMesh(root.AddChild("Wheel", {}, outward), model.mesh, {Rubber(), LibraryRimPaint()});
        WheelSpec& spec = root.Add<WheelSpec>();
        spec.canonicalDiameterMeters = 2.0f * design.style.radius;
        spec.canonicalWidthMeters = design.style.width;
        // Has to agree with AddWheelLibrary, which leaves the right model unset for just these
        // designs. "Mesh Twelve" is such a one.
        spec.mirrorRightByNegativeScaleX = !design.handed;
    });
}

}  // namespace

const MaterialPtr& LibraryRimPaint() {
    // Made on the first call and the same object ever after; a copy would not follow a repaint.
    static const MaterialPtr rim = [] {
        MaterialPtr paint = Material::Lit(Color::Hex(0xC9CDD2), 0.7f, 0.4f);
        paint->name = "Library Rim";
        return paint;
    }();
    return rim;
}

Object& AddWheelLibrary(Object& parent) {
    Object& holder = parent.AddChild("Wheel Library");
    WheelLibrary& library = holder.Add<WheelLibrary>();
    library.rimPaint = LibraryRimPaint();
    for (const Design& design : designs) {
        auto set = std::make_shared<WheelSet>();
        set->name = design.name;
        set->leftModel = WheelTemplate(design, true);
        if (design.handed) set->rightModel = WheelTemplate(design, false);
        library.allSets.push_back(std::move(set));
    }
    return holder;
}

}  // namespace Tarmavion::Content
