/*
 * Builds two garage pages on sheets of the same kind: one for the car's registration plates, one
 * for decorative plates. AddSheet makes the column at the right and marks the rest of the page as
 * the camera's stage. Each page then adds its own controller to the page root and fills in its
 * references from top to bottom, so the order of the calls is the order on the sheet.
 */
#include "content/screens/plate_screens.h"

#include "appearance/paint/paint_stage.h"
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/plate_ui_controller.h"
#include "appearance/plates/vehicle_registration_panel.h"
#include "content/cars/plate_fittings.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "tuning/hub/tuning_menu.h"

namespace Tarmavion::Content {

using namespace engine;
using Shop = VehicleRegistrationShop;

namespace {

constexpr float SheetWidth = 820.0f;
// Gives 780 / 1.5 = 520 by 168 / 1.5 = 112 millimetres.
constexpr Vec2 PreviewSize{780.0f, 168.0f};  // a plate, 1.5 units a millimetre

/// A sheet at the right of the page, beside which the garage camera frames the car, so that its
/// plates can be watched while they are edited.
Widget<ui::Image> AddSheet(const TuningPage& page) {
    // The sheet hangs from the top right corner and its height follows its content, so added rows
    // make it grow downwards.
    const auto sheet = page.body.Panel("Sheet").At(Anchor::TopRight).Width(SheetWidth);
    sheet.FitHeight().AsColumn({.spacing = 18, .padding = 28});
    // An empty group that serves only as a rectangle. Its right inset is the sheet's width plus
    // 40, so it keeps the same margin to the sheet as to the page's edges and must change along
    // with SheetWidth.
    page.root.Add<PaintStage>().region =
        page.body.Group("Stage").Fill({40, 40, SheetWidth + 40, 40}).Box();
    return sheet;
}

void AddPreview(Node sheet, VehicleRegistrationPanel& panel) {
    // Leaves 12 units above and below the plate, within which its glow can show.
    const auto frame = sheet.Group("Preview").Height(PreviewSize.y + 24);
    const auto face = frame.Image("Plate", Picture(), 0.0f, Colors::White)
                          .Size(PreviewSize.x, PreviewSize.y)
                          .At(Anchor::Center);
    face->cornerRadius = 10.0f;
    face->glowWidth = 18.0f;
    panel.previewFace = face;
    // Makes one line of text on the plate, dark and centred. Both lines start at the same spot and
    // have to be moved apart for the plate's style. Wrapping is off, so a long number stays on one
    // line.
    const auto write = [&](const char* name) {
        const auto label = face.Label(name, "", TextRole::Display).At(Anchor::Center);
        label->color = Color::Hex(0x151515);
        label->wrap = false;
        label->richText = true;
        return Ref<ui::Label>(*label);
    };
    panel.installedNumber = write("Number");
    panel.installedRegion = write("Region");
}

void AddCountries(Node sheet, VehicleRegistrationPanel& panel) {
    const auto row = sheet.Row("Countries", {.spacing = 10, .expand = true}).Height(64);
    // One tab and one caption for each option, added together, so the same index finds the option,
    // its tab and its label.
    for (const auto& option : VehicleRegistrationPanel::CountryOptions) {
        const auto tab = row.Tab(std::string("Country ") + option.nameKey, "");
        tab.FontSize(24);
        panel.countries.emplace_back(*tab);
        panel.countryLabels.emplace_back(tab.Caption());
    }
}

void AddFields(Node sheet, VehicleRegistrationPanel& panel) {
    // The height is that of a column: caption 32, gap 6 and input 72 make 110.
    const auto row = sheet.Row("Fields", {.spacing = 16}).Height(110);
    const auto numberColumn = row.Column("Number Column", {.spacing = 6}).Grow();
    numberColumn.Label("Caption", "", TextRole::Caption).Phrase("plates.number").Height(32);
    panel.number = numberColumn.Input("Number", "", 24).Height(72);
    const auto regionColumn = row.Column("Region Column", {.spacing = 6}).Width(220);
    // Has no phrase of its own, unlike the number's caption, so its text is left to the panel that
    // holds it.
    panel.regionCaption = regionColumn.Label("Caption", "", TextRole::Caption).Height(32);
    panel.region = regionColumn.Input("Region", "", 3).Height(72);
}

void AddActions(Node sheet, VehicleRegistrationPanel& panel) {
    const auto row = sheet.Row("Actions", {.spacing = 16, .expand = true}).Height(84);
    const auto random = row.Button("Random", "", Tone::Secondary, Icon::Refresh);
    panel.randomButton = random;
    panel.randomLabel = random.Caption();
    const auto buy = row.Button("Buy", "", Tone::Primary);
    panel.buyButton = buy;
    panel.buyLabel = buy.Caption();
    // Lies on the sheet below the buttons and keeps its 32 units even when empty, so a message
    // does not shift the rows under it.
    panel.status = sheet.Label("Status", "").FontSize(24).Colored(Palette::Bad).Height(32);
    panel.status->align = Anchor::Center;
}

// Both toggles are built switched on, so a car's plates count as visible until the panel says
// otherwise.
void AddVisibility(Node sheet, VehicleRegistrationPanel& panel) {
    const auto row = sheet.Row("Visibility", {.spacing = 24, .expand = true}).Height(64);
    panel.front = row.Toggle("Front", "", true).Phrase("plates.front");
    panel.rear = row.Toggle("Rear", "", true).Phrase("plates.rear");
}

}  // namespace

void AddRegistrationPage(const TuningPage& page) {
    // Has to exist before the builders run, as they write straight into its fields.
    auto& panel = page.root.Add<VehicleRegistrationPanel>();
    panel.categoryMenu = page.menu.categoryMenu;
    panel.balance = page.balance;
    panel.styles =
        Resources::Load<VehicleRegistrationStyles>(VehicleRegistrationStyles::ResourcePath);
    const auto sheet = AddSheet(page);
    AddPreview(sheet, panel);
    AddCountries(sheet, panel);
    AddFields(sheet, panel);
    AddActions(sheet, panel);
    sheet.Divider();
    AddVisibility(sheet, panel);
}

}  // namespace Tarmavion::Content

namespace Tarmavion::Content {
namespace {

// The size equals the cells of both grids below, 84 x 84; change them together.
Widget<ui::Button> AddPad(Node grid, std::string name, Icon icon) {
    return grid.IconButton(std::move(name), icon, Tone::Secondary, 84);
}

/// A caption over a row of buttons.
Node AddGroup(Node sheet, std::string name, const char* captionKey) {
    // Returns the column, so whatever the caller adds to it lands under the caption.
    const auto group = sheet.Column(std::move(name), {.spacing = 10});
    group.Label("Caption", "", TextRole::Caption).Phrase(captionKey).Height(32);
    return group;
}

}  // namespace

void AddDecorativePlatesPage(const TuningPage& page) {
    auto& controller = page.root.Add<PlateUIController>();
    const auto sheet = AddSheet(page);

    const auto style = AddGroup(sheet, "Style", "plates.decor.style");
    controller.styleDropdown = style.DropDown("Style List").Height(72);
    // Copies the names into the controller. The function is called twice, so it must refer to the
    // same list each time, or the two iterators would not belong together.
    controller.styleNames.assign(DecorativePlateNames().begin(), DecorativePlateNames().end());

    const auto place = sheet.Row("Place", {.spacing = 16, .expand = true}).Height(84);
    controller.spawnFrontButton =
        place.Button("Front Plate", "", Tone::Primary, Icon::Plus).Phrase("plates.front");
    controller.spawnRearButton =
        place.Button("Rear Plate", "", Tone::Primary, Icon::Plus).Phrase("plates.rear");
    controller.deleteButton =
        place.Button("Remove", "", Tone::Danger, Icon::Trash).Phrase("plates.decor.remove");

    const auto tools = sheet.Row("Tools", {.spacing = 32});
    const auto move = AddGroup(tools, "Move", "plates.decor.move");
    // The grid fills row by row, so the order of the six pads below is their layout: out, up, in,
    // then left, down, right. That puts the up arrow right above the down arrow, with left and
    // right at its sides.
    const auto grid = move.Grid("Pad", {84, 84}, 12, 3);
    controller.moveForwardButton = AddPad(grid, "Move Out", Icon::Plus);
    controller.moveUpButton = AddPad(grid, "Move Up", Icon::ArrowUp);
    controller.moveBackwardButton = AddPad(grid, "Move In", Icon::Minus);
    controller.moveLeftButton = AddPad(grid, "Move Left", Icon::ArrowLeft);
    controller.moveDownButton = AddPad(grid, "Move Down", Icon::ArrowDown);
    controller.moveRightButton = AddPad(grid, "Move Right", Icon::ArrowRight);

    const auto turn = AddGroup(tools, "Turn", "plates.decor.turn");
    // Two columns here: both tilts in the first row and both turns in the second. With the pads at
    // 276 units, the gap of 32 and these 180, the tools take 488 of the sheet's 764.
    const auto turns = turn.Grid("Pad", {84, 84}, 12, 2);
    controller.rotateUpButton = AddPad(turns, "Tilt Up", Icon::ChevronUp);
    controller.rotateDownButton = AddPad(turns, "Tilt Down", Icon::ChevronDown);
    controller.rotateLeftButton = AddPad(turns, "Turn Left", Icon::ChevronLeft);
    controller.rotateRightButton = AddPad(turns, "Turn Right", Icon::ChevronRight);
}

}  // namespace Tarmavion::Content
