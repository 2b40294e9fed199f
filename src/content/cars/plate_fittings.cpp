/*
 * Gives a car its registration plates and the places for its decorative ones. FitPlates hangs a
 * registration plate on the front and rear markers, adds a zone just before each, and puts an
 * inactive plate manager on the car; AddScenePlateManager adds the scene's own. Both managers get
 * the same list of templates, painted once on first use. AddPlateResources has to run before the
 * first FitPlates, since the look of the registration plates is loaded from the resource it
 * registers.
 */
#include "content/cars/plate_fittings.h"

#include <fmt/format.h>

#include "appearance/plates/plate_manager.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "content/cars/registration_styles.h"
#include "engine/render/material.h"
#include "engine/render/merged_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/ui/text/text_bitmap.h"
#include "engine/ui/text/world_label.h"
#include "player_data/user_data_service.h"
#include "procedural/cars/body/finish.h"
#include "shell/tuning_ui_theme.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// In metres. It limits faces, texts and whole decorative plates, but not the blank of a
// registration plate, so a distant car still shows a white plate.
constexpr float PlateDrawDistance = 60.0f;

RegistrationStylesPtr Styles() {
    return Resources::Load<VehicleRegistrationStyles>(VehicleRegistrationStyles::ResourcePath);
}

/// A different valid number for each car of the roster, with Cyrillic letters.
std::pair<std::string, std::string> StockRegistration(int rosterIndex) {
    // Strings rather than chars, as a Cyrillic letter takes two bytes in UTF-8.
    static constexpr std::array<const char*, 12> letters{"А", "В", "Е", "К", "М", "Н",
                                                         "О", "Р", "С", "Т", "У", "Х"};
    static constexpr std::array<const char*, 8> regions{"77", "50", "78",  "16",
                                                        "23", "66", "102", "799"};
    // A negative index counts as 0. Car 0 gets В345КУ with region 77, car 1 gets О482УВ with
    // region 50. The digits run from 100 to 999 and, as 137 and 900 share no factor, repeat only
    // after 900 cars.
    const int i = std::max(rosterIndex, 0);
    const std::string number =
        fmt::format("{}{:03}{}{}", letters[(i * 5 + 1) % 12], (i * 137 + 245) % 900 + 100,
                    letters[(i * 7 + 3) % 12], letters[(i * 3 + 10) % 12]);
    return {number, regions[i % regions.size()]};
}

/// The white blank and the black mount that the face lies on. They belong to the plate, so that a
/// hidden plate takes them along and leaves the bare bumper.
const MeshPtr& PlateBlank() {
    static const MeshPtr blank = [] {
        constexpr Vec2 size = CarModel::PlateSize;
        MeshBuilder mesh;
        // The mount is 8 mm larger than the blank on each side and reaches from z = -0.066 to
        // -0.006. The blank's front at -0.003 stands out of it, and the face at 0.0035 lies before
        // both.
        mesh.Paint(FinishColor(Finish::Plastic)).Box({0.0f, 0.0f, -0.036f}, {size + 0.016f, 0.06f});
        mesh.Paint(FinishColor(Finish::White)).Box({0.0f, 0.0f, -0.008f}, {size, 0.01f});
        return mesh.Build();
    }();
    return blank;
}

/// A plate object faces out of the car along its +z; its face and texts look back at it.
void AddRegistrationPlate(Object& marker, const std::pair<std::string, std::string>& stock) {
    const RegistrationStylesPtr styles = Styles();
    const VehicleRegistrationStyles::Style& russian =
        *styles->Get(VehicleRegistrationCountry::Russia);
    Object& holder = marker.AddChild("Registration Plate");
    // Turned half round because the quad looks along its own -z. Under this child a smaller z is
    // therefore farther out from the car, and the layouts' depth of -0.001 brings the texts to 4.5
    // mm before the marker.
    Object& face = holder.AddChild("Face", {0.0f, 0.0f, 0.0035f}, Euler(0.0f, 180.0f, 0.0f));
    MeshRenderer& surface = AddMesh(face, russian.mesh, russian.face);
    surface.maxDrawDistance = PlateDrawDistance;
    surface.shadowCasting = ShadowCasting::Off;

    auto& plate = holder.Add<VehicleRegistrationPlate>();
    plate.styles = styles;
    plate.faceMesh = surface;
    plate.surfaces.emplace_back(surface);
    MeshRenderer& blank = AddMesh(holder.AddChild("Blank"), PlateBlank(), TrimMaterial());
    blank.shadowCasting = ShadowCasting::Off;
    plate.surfaces.emplace_back(blank);
    std::vector<MeshRenderer*> texts;
    // Adds one text under the face, centred in the box its layout gives, and enters its renderer
    // twice: in surfaces for the plate, and in texts for the merge that follows both calls.
    const auto write = [&](const char* name, const std::string& text,
                           const VehicleRegistrationStyles::LabelLayout& layout) {
        auto& label = face.AddChild(name).Add<ui::WorldLabel>();
        layout.Apply(label, russian.font);
        label.align = Vec2(0.5f);
        label.wrap = false;
        label.color = Color::Hex(0x151515);
        label.SetText(text);
        label.GetRenderer().maxDrawDistance = PlateDrawDistance;
        plate.surfaces.emplace_back(label.GetRenderer());
        texts.push_back(&label.GetRenderer());
        return Ref<ui::Label>(label);
    };
    plate.number = write("Number", stock.first, russian.worldNumber);
    plate.region = write("Region", stock.second, russian.worldRegion);
    // Both texts of a plate in one call.
    face.AddChild("Texts").Add<MergedRenderer>().Merge(texts);
}

/// A zone is a direct child of the car, a little in front of its registration plate.
Ref<Object> AddZone(Object& root, const Object& marker, const char* name) {
    // The marker may sit deeper in the car than a direct child, so its pose is taken in the world
    // and brought back into the root's space. The 12 mm clear the registration texts at 4.5 mm and
    // leave room for a decorative plate's backing, which reaches 5.5 mm behind its own origin.
    Pose pose = marker.WorldPose();
    pose.position = pose.TransformPoint({0.0f, 0.0f, 0.012f});
    const Pose inCar{root.InverseTransformPoint(pose.position),
                     Inverse(root.Rotation()) * pose.rotation};
    return root.AddChild(name, inCar.position, inCar.rotation);
}

/// A plate of `size` metres that shows `paint` to whoever looks at the car.
TemplatePtr DecorativePlate(std::string name, TexturePtr face) {
    // The template keeps the texture and shares it among its plates. The face's mesh and the
    // materials are made for each plate, the backing's mesh once for all styles.
    return MakeTemplate(std::move(name), [face](Object& root) {
        constexpr Vec2 half = CarModel::PlateSize * 0.5f;
        MaterialPtr material = Material::Lit(Colors::White, 0.55f);
        material->SetTexture("_MainTex", face);
        const MeshPtr mesh = MeshBuilder()
                                 .Quad({-half.x, -half.y, 0}, {-half.x, half.y, 0},
                                       {half.x, half.y, 0}, {half.x, -half.y, 0})
                                 .Build();
        Object& front = root.AddChild("Face", Vec3(0.0f), Euler(0.0f, 180.0f, 0.0f));
        MeshRenderer& renderer = AddMesh(front, mesh, material);
        renderer.maxDrawDistance = PlateDrawDistance;
        renderer.shadowCasting = ShadowCasting::Off;
        static const MeshPtr back =
            MeshBuilder().Box({0.0f, 0.0f, -0.003f}, {half * 2.0f + 0.008f, 0.005f}).Build();
        AddMesh(root.AddChild("Backing"), back, Material::Lit(Color::Hex(0x1A1A1A), 0.3f))
            .maxDrawDistance = PlateDrawDistance;
    });
}

/// Paints a 520 x 112 face: a background, a frame, and a word.
TexturePtr PaintDecor(const std::function<Color(Vec2)>& background, Color frame, Color ink,
                      const char* word, ui::FontFace font) {
    constexpr int width = 520, height = 112;
    const ui::TextStyle style{
        .font = font, .fontSize = 72, .autoSize = true, .align = Vec2(0.5f), .wrap = false};
    const auto letters = ui::TextBitmap::Render(word, style, width - 40, height - 24);
    return Texture::Generate(width, height, [&](Vec2 uv) {
        const int x = static_cast<int>(uv.x * width), y = static_cast<int>(uv.y * height);
        if (x < 5 || y < 5 || x >= width - 5 || y >= height - 5) return frame;
        // The word's 480 x 88 bitmap starts at pixel (20, 12). Inside the frame x - 20 runs from
        // -15 to 494 and y - 12 from -7 to 94, so CoverageAt is also asked about points beyond the
        // bitmap.
        return Lerp(background(uv), ink, letters.CoverageAt(x - 20, y - 12));
    });
}

std::vector<TemplatePtr> MakeDecorativePlates() {
    const auto carbon = [](Vec2 uv) {
        // The parity of column plus row makes the check; 130 x 28 cells on a 520 x 112 face are 4
        // pixels square.
        const bool weave = (static_cast<int>(uv.x * 130) + static_cast<int>(uv.y * 28)) % 2;
        return weave ? Color::Hex(0x1B1C1F) : Color::Hex(0x2A2C31);
    };
    const auto chequer = [](Vec2 uv) {
        const bool white = (static_cast<int>(uv.x * 26) + static_cast<int>(uv.y * 6)) % 2;
        return white ? Color::Hex(0xEDEDED) : Color::Hex(0x202020);
    };
    const auto sunset = [](Vec2 uv) {
        // The weights add up to 1, so the blend goes from 0 at uv (0, 1) to 1 at the opposite
        // corner, (1, 0).
        return Lerp(Color::Hex(0xFF7A3D), Color::Hex(0x8E2DE2), uv.x * 0.7f + (1 - uv.y) * 0.3f);
    };
    return {
        DecorativePlate("Carbon Plate",
                        PaintDecor(carbon, TuningUiTheme::Accent, TuningUiTheme::Accent,
                                   "TARMAVION", ui::FontFace::HeavyItalic)),
        DecorativePlate("Chequered Plate",
                        PaintDecor(chequer, Color::Hex(0xD52B1E), Color::Hex(0xD52B1E), "",
                                   ui::FontFace::Heavy)),
        DecorativePlate("Sunset Plate", PaintDecor(sunset, Colors::White, Colors::White, "DRIFT",
                                                   ui::FontFace::HeavyItalic)),
    };
}

}  // namespace

const std::vector<TemplatePtr>& DecorativePlates() {
    static const std::vector<TemplatePtr> plates = MakeDecorativePlates();
    return plates;
}

// Matched with DecorativePlates by position, so a new style needs an entry at the same place in
// both.
const std::vector<const char*>& DecorativePlateNames() {
    static const std::vector<const char*> names{"plates.decor.carbon", "plates.decor.chequered",
                                                "plates.decor.sunset"};
    return names;
}

void FitPlates(const CarModel& model, int rosterIndex) {
    Object& root = model.car->Owner();
    const auto stock = StockRegistration(rosterIndex);
    AddRegistrationPlate(*model.frontPlate, stock);
    AddRegistrationPlate(*model.rearPlate, stock);

    auto& zones = root.Add<PlateZones>();
    zones.frontZone = AddZone(root, *model.frontPlate, "Front Plate Zone");
    zones.rearZone = AddZone(root, *model.rearPlate, "Rear Plate Zone");
    // The id comes from the index, so a car that moves in the roster goes by the id of its new
    // place.
    zones.carID = QRX::UserData::UserDataService::MakeVehicleId(rosterIndex);

    // Another player's plates are shown by a manager of the car's own.
    Object& remote = root.AddChild("Plate Manager");
    remote.Add<PlateManager>().plateTemplates = DecorativePlates();
    // The scene's manager of the same name is not switched off like this.
    remote.SetActive(false);
}

void AddScenePlateManager(Object& top) {
    top.AddChild("Plate Manager").Add<PlateManager>().plateTemplates = DecorativePlates();
}

void AddPlateResources() {
    Resources::Add<VehicleRegistrationStyles>(std::string(VehicleRegistrationStyles::ResourcePath),
                                              [] { return MakeRegistrationStyles(); });
}

}  // namespace Tarmavion::Content
