/*
 * Draws the round minimap and the full map around the player's body, and passes the body's
 * position to the edge markers while the full map is closed. SetMapIcon stores a world target and
 * a kind for each slot; every late frame turns those targets and the remote players' positions
 * into map units. The full map reads the minimap's slots, so one call serves both. OnCreate has to
 * run before SetMapIcon, because it sizes the slot arrays.
 */
#include "modes/free_roam/free_roam_navigation.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "localization/untranslated_text.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/full_map_pan_zoom.h"
#include "online/screens/hud_view.h"
#include "online/session/session.h"

namespace Tarmavion::FreeRoam {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

/// Heading in radians: 0 facing north, positive toward east.
float HeadingOf(Vec3 forward) {
    // East is x and north is z, so a forward of (1, 0, 0) gives a quarter turn.
    return std::atan2(forward.x, forward.z);
}

/// A world offset turned into heading-up minimap units.
Vec2 Turned(Vec2 offset, float heading) {
    // Facing east, c is 0 and s is 1, so a target 10 to the east, (10, 0), comes out as (0, 10),
    // straight up.
    const float c = std::cos(heading), s = std::sin(heading);
    return {c * offset.x - s * offset.y, s * offset.x + c * offset.y};
}

// Pulls a far point back to the rim without changing its direction: (30, 40) with a rim of 25 is
// halved to (15, 20).
Vec2 ClampToRim(Vec2 point, float rim) {
    const float squared = point.x * point.x + point.y * point.y;
    if (squared <= rim * rim) return point;
    return point * (rim / std::sqrt(squared));
}

/// The icon's first and second child images: its coloured fill and its glyph.
std::pair<ui::Image*, ui::Image*> ChildImages(Object& object) {
    // Children without an image are passed over, and a part that is not there stays null. The fill
    // must come before the glyph among the children.
    std::pair<ui::Image*, ui::Image*> found{nullptr, nullptr};
    for (Object& child : object.Children()) {
        ui::Image* image = child.Get<ui::Image>();
        if (!image) continue;
        if (found.first) return {found.first, image};
        found.first = image;
    }
    return found;
}

ui::Image& Diamond(Object& parent, std::string name, float size, Color color) {
    ui::Image& diamond = ui::AddChild<ui::Image>(parent, std::move(name));
    // A square turned by 45 degrees is about 1.41 times its side across, so the 0.75 brings the
    // diamond close to the asked size: 20 gives a side of 15 and about 21 from tip to tip.
    diamond.GetBox().Place(ui::Anchor::Center, Vec2(0.0f), Vec2(size * 0.75f));
    diamond.Owner().SetLocalRotation(AngleAxis(45.0f, Axis::Forward));
    diamond.color = color;
    diamond.pointerTarget = false;
    return diamond;
}

/// The online overlay sorts above every game panel, so it steps aside while the full map is up.
void StepOnlineHudAside(bool aside) {
    using QRX::Multiplayer::QrxMultiplayerHudView;
    for (QrxMultiplayerHudView* hud : Scenes::FindAll<QrxMultiplayerHudView>())
        hud->StepAside(aside);
}

}  // namespace

void FreeRoamNavigation::OnCreate() {
    const float half = minimap ? minimap->Width() * 0.5f : 0.0f;
    // Minimap units for one world unit: a minimap 200 wide with a view radius of 100 gives 1. It
    // is worked out only here, so later changes of width or radius do not reach it.
    scale = viewRadius > 0.0f ? half / viewRadius : 0.0f;
    if (mapImage) mapImage->SetSize(Vec2(worldSize * scale));

    for (Marker& marker : markers)
        if (marker.root) marker.root->Owner().SetActive(false);
    // Parallel to mapIcons, so one index serves all three lists. Kind -1 means no look was set
    // yet, which makes the first valid kind count as a change.
    mapIconTargets.assign(mapIcons.size(), Vec3(0.0f));
    mapIconKinds.assign(mapIcons.size(), -1);
    for (const Ref<ui::Box>& icon : mapIcons)
        if (icon) icon->Owner().SetActive(false);

    // The handlers capture this, so the subscriptions are kept in taps and dropped in OnDestroy.
    if (minimapButton) taps += minimapButton->clicked.Subscribe([this] { OpenFullMap(); });
    if (fullMapClose) taps += fullMapClose->clicked.Subscribe([this] { CloseFullMap(); });
    taps += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshUnits(); });
    RefreshUnits();

    if (ui::Box* area = fullMapArea.Get()) {
        FullMapPanZoom& panZoom = area->Owner().GetOrAdd<FullMapPanZoom>();
        // The picture that pans and zooms is found by its name, so renaming that child breaks the
        // link.
        Object* map = area->Owner().Find("Map");
        panZoom.Initialize(*area, map ? map->Get<ui::Box>() : nullptr);
        fullMapPanZoom = panZoom;
    }
    if (fullMap) fullMap->SetActive(false);
    // Room for eight remote players up front; the lists still grow beyond that.
    minimapRemoteIcons.reserve(8);
    fullMapRemoteIcons.reserve(8);
    remotePositions.reserve(8);
    remoteNames.reserve(8);
}

void FreeRoamNavigation::OnDisable() {
    // Also brings the online overlay back if the map was open at that moment.
    CloseFullMap();
}

void FreeRoamNavigation::OnDestroy() {
    taps.Clear();
}

void FreeRoamNavigation::SetMapIcon(int index, bool active, Vec3 target, int kind) {
    if (index < 0 || index >= MapIconCapacity()) return;
    ui::Box* icon = mapIcons[index].Get();
    if (!icon) return;
    icon->Owner().SetActive(active);
    // An icon switched off keeps its old target, which is not read until it is active again.
    if (active) mapIconTargets[index] = target;
    // The colours decide which kinds are valid; a kind without one leaves the icon's look alone.
    if (kind < 0 || kind == mapIconKinds[index] || kind >= static_cast<int>(kindColors.size()))
        return;
    mapIconKinds[index] = kind;
    const auto [fill, glyph] = ChildImages(icon->Owner());
    if (fill) fill->color = kindColors[kind];
    // Slots move up when the challenges are removed, so the glyph follows the kind too.
    if (glyph && kind < static_cast<int>(kindIcons.size()) && kindIcons[kind])
        glyph->sprite = kindIcons[kind];
}

void FreeRoamNavigation::SetMinimapVisible(bool visible) {
    // Kept apart from the panel's state, as OnLateFrame uses it to skip the minimap work while
    // hidden.
    minimapVisible = visible;
    if (minimap) minimap->Owner().SetActive(visible);
}

bool FreeRoamNavigation::FullMapOpen() const {
    return fullMap && fullMap->ActiveSelf();
}

void FreeRoamNavigation::OpenFullMap() {
    Object* panel = fullMap.Get();
    // A second call while the map is open does nothing, so it cannot reset a view the player has
    // panned.
    if (!panel || FullMapOpen()) return;
    if (panel->Parent()) panel->SetSiblingIndex(panel->Parent()->ChildCount() - 1);
    panel->SetActive(true);
    StepOnlineHudAside(true);

    if (FullMapPanZoom* panZoom = fullMapPanZoom.Get()) {
        const RigidBody* body = FreeRoamDirector::PlayerBody();
        // Starts the view at the player, or at the middle of the map when there is no body.
        panZoom->ResetView(body ? FullMapPoint(body->Owner().Position()) : Vec2(0.0f));
    }
    if (fullMapTitle) fullMapTitle->SetText(QrxUiLocalization::Text("freeroam.map.title"));
    for (std::size_t i = 0; i < legendLabels.size() && i < legendKeys.size(); ++i)
        if (ui::Label* label = legendLabels[i].Get())
            label->SetText(QrxUiLocalization::Text(legendKeys[i]));
    // Icons are placed at once, so the map does not open with those of its last showing.
    PlaceFullMapIcons();
    ShowRemoteLegend();
}

void FreeRoamNavigation::ShowRemoteLegend() {
    Object* row = remoteLegendRow.Get();
    const auto* session = QRX::Multiplayer::QrxMultiplayerSession::Instance();
    // An empty room name means the session is in no room, and the row for other players is hidden.
    const bool inRoom = session && !session->CurrentRoom().empty();
    if (row && row->ActiveSelf() != inRoom) row->SetActive(inRoom);
}

// Copies slot i of the minimap to slot i of the full map: whether it is shown, where and in which
// look. Slots beyond the shorter list are left alone.
void FreeRoamNavigation::PlaceFullMapIcons() {
    for (std::size_t i = 0; i < fullMapIcons.size() && i < mapIcons.size(); ++i) {
        ui::Box* icon = fullMapIcons[i].Get();
        if (!icon) continue;
        const bool shown = mapIcons[i] && mapIcons[i]->Owner().ActiveSelf();
        icon->Owner().SetActive(shown);
        if (!shown) continue;
        icon->SetAnchoredPosition(FullMapPoint(mapIconTargets[i]));
        const int kind = mapIconKinds[i];
        // No kind was set yet, so the icon keeps the look it came with.
        if (kind < 0) continue;
        if (i < fullMapFills.size() && fullMapFills[i] &&
            kind < static_cast<int>(kindColors.size()))
            fullMapFills[i]->color = kindColors[kind];
        if (i < fullMapGlyphs.size() && fullMapGlyphs[i] &&
            kind < static_cast<int>(kindIcons.size()) && kindIcons[kind])
            fullMapGlyphs[i]->sprite = kindIcons[kind];
    }
}

void FreeRoamNavigation::CloseFullMap() {
    if (fullMap) fullMap->SetActive(false);
    StepOnlineHudAside(false);
}

// Hides the first rows of the legend and moves the rest up into their place. With rows at -10, -40
// and -70 and a count of 1, the pitch is 30, and the last two move to -10 and -40. The shift
// starts from the current positions, so a second call would move them further.
void FreeRoamNavigation::HideLegendRows(int count) {
    if (count <= 0 || legendLabels.size() < 2) return;
    std::vector<ui::Box*> rows;
    for (const Ref<ui::Label>& label : legendLabels) {
        Object* parent = label ? label->Owner().Parent() : nullptr;
        ui::Box* row = parent ? parent->Get<ui::Box>() : nullptr;
        // All rows are gathered before any is changed, so a label without a row leaves the legend
        // untouched.
        if (!row) return;
        rows.push_back(row);
    }
    // Taken from the first two rows, so the rows must be evenly spaced.
    const float pitch = rows[0]->AnchoredPosition().y - rows[1]->AnchoredPosition().y;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i) < count) {
            rows[i]->Owner().SetActive(false);
        } else {
            rows[i]->SetAnchoredPosition(rows[i]->AnchoredPosition() +
                                         Vec2{0.0f, static_cast<float>(count) * pitch});
        }
    }
}

// Scales a world place to the map area, measured from its middle: with an area 800 wide and a
// world of 4000, a place 1000 east of the centre lies at x = 200. The y of worldCentre holds a
// world z.
Vec2 FreeRoamNavigation::FullMapPoint(Vec3 world) const {
    const Vec2 size = fullMapArea ? fullMapArea->Size() : Vec2(0.0f);
    if (worldSize <= 0.0f) return Vec2(0.0f);
    return {size.x * (world.x - worldCentre.x) / worldSize,
            size.y * (world.z - worldCentre.y) / worldSize};
}

void FreeRoamNavigation::OnLateFrame() {
    const RigidBody* body = FreeRoamDirector::PlayerBody();
    if (!body) return;
    const Vec3 position = body->Owner().Position();
    const Vec3 forward = body->Owner().Forward();

    if (const auto* session = QRX::Multiplayer::QrxMultiplayerSession::Instance()) {
        // Copied once a frame and used by both maps. Without a session the lists are emptied,
        // which makes ShowRemotePlayers hide its icons.
        session->CopyRemotePlayerMarkers(remotePositions, remoteNames);
    } else {
        remotePositions.clear();
        remoteNames.clear();
    }
    if (minimapVisible) UpdateMinimap(position, forward);
    if (!FullMapOpen()) return UpdateMarkers(position);
    // A crate drops or is taken, a place is found, while the player looks at the map.
    PlaceFullMapIcons();
    if (ui::Box* arrow = fullMapPlayer.Get()) {
        arrow->SetAnchoredPosition(FullMapPoint(position));
        // The full map keeps north up, so the arrow turns instead. Heading grows clockwise and the
        // rotation counter-clockwise, hence the minus.
        arrow->Owner().SetLocalRotation(AngleAxis(-HeadingOf(forward) * RadToDeg, Axis::Forward));
    }
    UpdateFullMapPlayers();
}

void FreeRoamNavigation::UpdateMinimap(Vec3 position, Vec3 forward) {
    const float heading = HeadingOf(forward);
    // The same angle and direction as in Turned; the two must agree, or the icons would drift from
    // the turned map.
    if (rotor) rotor->Owner().SetLocalRotation(AngleAxis(heading * RadToDeg, Axis::Forward));
    // The picture moves against the player: 100 units east of the centre at scale 0.5 puts it at x
    // = -50.
    if (mapImage)
        mapImage->SetAnchoredPosition(Vec2{worldCentre.x - position.x, worldCentre.y - position.z} *
                                      scale);
    const float radius = minimap ? minimap->Width() * 0.5f : 0.0f;
    // Where Turned sends a due north direction: facing east, the badge sits at the left edge.
    if (north)
        north->SetAnchoredPosition({-std::sin(heading) * radius, std::cos(heading) * radius});
    const float rim = radius - RimInset;
    // Far targets stay visible on the rim, in their true direction.
    const auto onMinimap = [&](Vec3 target) {
        const Vec2 offset{scale * (target.x - position.x), scale * (target.z - position.z)};
        return ClampToRim(Turned(offset, heading), rim);
    };
    for (std::size_t i = 0; i < mapIcons.size(); ++i) {
        ui::Box* icon = mapIcons[i].Get();
        if (icon && icon->Owner().ActiveSelf())
            icon->SetAnchoredPosition(onMinimap(mapIconTargets[i]));
    }
    Object* layer = iconLayer ? &iconLayer->Owner() : nullptr;
    if (!layer) return;
    // Must come before the names are placed, as it creates missing icons and moves them to this
    // frame's positions.
    ShowRemotePlayers(minimapRemoteIcons, *layer, onMinimap);
    for (std::size_t i = 0; i < remotePositions.size() && i < minimapRemoteIcons.size(); ++i) {
        RemoteIcon& icon = minimapRemoteIcons[i];
        if (icon.root) PlaceMinimapName(icon, icon.root->AnchoredPosition(), radius);
    }
}

// Looks for a spot where the whole name lies in the round window and clear of the north badge,
// then moves only the label; the icon stays where it is.
void FreeRoamNavigation::PlaceMinimapName(RemoteIcon& icon, Vec2 point, float radius) const {
    ui::Label* name = icon.label.Get();
    if (!name) return;
    ui::Box& box = name->GetBox();
    // Inside the round window, which lies a few units within the frame, and clear of the badge.
    constexpr float WindowInset = 7.0f, Step = 2.0f;
    const float inside = radius - WindowInset;
    // Uses the measured text width, not the box width, so a short name is not pushed in more than
    // it needs.
    const Vec2 half{icon.nameWidth * 0.5f, box.Height() * 0.5f};
    const Vec2 badge = north ? north->AnchoredPosition() : Vec2(0.0f);
    const Vec2 badgeHalf = north ? north->Size() * 0.5f + Vec2(2.0f) : Vec2(-1.0f);
    const auto fits = [&](Vec2 centre) {
        // A circle has no dents, so a rectangle whose four corners are inside lies fully inside.
        for (const Vec2& corner : {centre - half, centre + half, centre + Vec2(half.x, -half.y),
                                   centre + Vec2(-half.x, half.y)}) {
            if (Dot(corner, corner) > inside * inside) return false;
        }
        // Two boxes are clear of each other once they are apart on one axis; badgeHalf adds 2
        // units of space.
        return !north || std::abs(centre.x - badge.x) >= half.x + badgeHalf.x ||
               std::abs(centre.y - badge.y) >= half.y + badgeHalf.y;
    };
    // Below the icon as the full map has it, else above; slid toward the middle as far as needed.
    const float gap = 1.0f + remotePlayerIconSize * 0.5f + half.y;
    // Stays the choice when neither side has a fitting place.
    Vec2 chosen{point.x, point.y - gap};
    bool found = false;
    for (const float side : {-1.0f, 1.0f}) {
        const float y = point.y + side * gap;
        for (float shift = 0.0f; !found; shift += Step) {
            // The last try is exactly in the middle column, without stepping past it: from x = 5
            // the tries are 5, 3, 1 and 0.
            const bool last = shift >= std::abs(point.x);
            const Vec2 centre{last ? 0.0f : point.x - std::copysign(shift, point.x), y};
            if (fits(centre)) {
                chosen = centre;
                found = true;
            }
            if (last) break;
        }
        if (found) break;
    }
    // The name's box hangs from its top edge, from the icon's middle.
    box.SetAnchoredPosition(chosen - point + Vec2(0.0f, half.y));
}

void FreeRoamNavigation::UpdateFullMapPlayers() {
    // Icons share the player arrow's parent, so positions from FullMapPoint mean the same for
    // both.
    Object* parent = fullMapPlayer ? fullMapPlayer->Owner().Parent() : nullptr;
    if (!parent) return;
    const std::size_t before = fullMapRemoteIcons.size();
    ShowRemotePlayers(fullMapRemoteIcons, *parent,
                      [this](Vec3 target) { return FullMapPoint(target); });
    // The pan and zoom is told only when new icons were made, not each frame.
    if (fullMapRemoteIcons.size() != before && fullMapPanZoom) fullMapPanZoom->RefreshIcons();
    // A room can be joined or left while the map is open.
    ShowRemoteLegend();
}

// Shows one pooled icon for each remote player. The pool grows when needed and never shrinks;
// spare icons are hidden and used again. Each map passes its own way of turning a world position
// into its units.
template <class Place>
void FreeRoamNavigation::ShowRemotePlayers(std::vector<RemoteIcon>& pool, Object& parent,
                                           const Place& place) {
    const std::size_t count = remotePositions.size();
    while (pool.size() < count) pool.push_back(MakeRemoteIcon(parent));
    for (std::size_t i = 0; i < pool.size(); ++i) {
        RemoteIcon& icon = pool[i];
        if (!icon.root) continue;
        const bool shown = i < count;
        icon.root->Owner().SetActive(shown);
        if (!shown) continue;
        icon.root->SetAnchoredPosition(place(remotePositions[i]));
        // An icon may stand for another player than last frame, so the name is compared and then
        // set and measured only on a change.
        if (i < remoteNames.size() && icon.shownName != remoteNames[i]) {
            icon.shownName = remoteNames[i];
            if (ui::Label* label = icon.label.Get()) {
                label->SetText(icon.shownName);
                // Longer names are cut to the box with an ellipsis, so the box width is the upper
                // limit.
                icon.nameWidth = std::min(label->PreferredWidth(), label->GetBox().Width());
            }
        }
    }
}

FreeRoamNavigation::RemoteIcon FreeRoamNavigation::MakeRemoteIcon(Object& parent) const {
    ui::Box& root = ui::AddBox(parent, "Online Player");
    root.Owner().SetLayer(parent.Layer());
    root.Place(ui::Anchor::Center, Vec2(0.0f), Vec2(remotePlayerIconSize));
    Diamond(root.Owner(), "Outline", remotePlayerIconSize, White);
    // Added after the outline so that it lies on top. At size 20 the sides are 15 and 11.25, which
    // leaves a white band of just under 2 units all round.
    Diamond(root.Owner(), "Fill", remotePlayerIconSize - 5.0f, remotePlayerColor);

    ui::Label& name = ui::AddChild<ui::Label>(root.Owner(), "Name");
    ui::Box& box = name.GetBox();
    box.SetAnchor(ui::Anchor::Center);
    // The top middle is the fixed point, so the name hangs down from the position it is given.
    box.SetPivot({0.5f, 1.0f});
    box.SetSize({140.0f, remotePlayerLabelSize + 6.0f});
    // One unit below the icon. The full map keeps this place, while PlaceMinimapName sets its own
    // each frame.
    box.SetAnchoredPosition({0.0f, -1.0f - remotePlayerIconSize / 2.0f});
    if (fullMapTitle) name.font = fullMapTitle->font;
    name.fontSize = remotePlayerLabelSize;
    name.bold = true;
    name.align = ui::Anchor::Top;
    name.wrap = false;
    name.overflow = ui::TextOverflow::Ellipsis;
    // Markup typed into a player's name is shown as plain characters.
    name.richText = false;
    name.color = White;
    name.outlineWidth = 0.25f;
    name.outlineColor = Color{0.0f, 0.0f, 0.0f, 220.0f / 255.0f};
    name.pointerTarget = false;
    // A player's own name, which the global re-translation must leave as it is.
    name.Owner().Add<QRX::Localization::UntranslatedText>();
    root.Owner().SetSiblingIndex(parent.ChildCount() - 1);
    // The stored name starts empty, so the first real name counts as a change and gets measured.
    return {root, name, {}};
}

}  // namespace Tarmavion::FreeRoam
