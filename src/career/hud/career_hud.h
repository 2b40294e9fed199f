#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/hud/career_choice_view.h"
#include "career/rules/career_waypoint_projection.h"
#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion::Career {

class CareerDirector;
class CareerParkingHud;

/// The career's screen: one modal panel at a time, the objective with its progress, the
/// interaction and jobs buttons, the garage shortcut, a reward toast and two timed suggestions.
/// It translates everything it shows.
class CareerHud final : public engine::Component, public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr float GarageSuggestionSeconds = 120.0f;  ///< real time
    static constexpr float AnotherJobSolidSeconds = 3.0f;
    static constexpr float AnotherJobFadeSeconds = 3.0f;

    engine::Ref<engine::Object> modal;
    engine::Ref<engine::ui::Label> heading, speaker, speakerRole, body;
    engine::Ref<engine::Object> speakerBadge, headerRule;
    std::vector<engine::Ref<CareerChoiceView>> choices;
    engine::Ref<engine::Object> choiceList;
    engine::Ref<engine::ui::Button> primary;
    engine::Ref<engine::ui::Label> primaryLabel;
    engine::Ref<engine::ui::Button> dismiss, jobs, career, garageShortcut, interaction;
    engine::Ref<engine::ui::Label> objective, chapter, stepNumber, interactionLabel;
    engine::Ref<engine::ui::Image> objectiveBadge, progressFill, preview;
    engine::Ref<engine::ui::CanvasGroup> objectiveFade, modalFade, droneVisibility, rewardToast;
    engine::Ref<engine::Object> previewRoot;
    engine::Ref<engine::ui::Label> previewName, previewDescription;
    engine::Ref<engine::ui::Label> rewardBalance, rewardGain;
    engine::Ref<engine::Object> parkingWaypointIcon, defaultWaypointIcon;
    /// The parking job's own panel, with its result; optional.
    engine::Ref<CareerParkingHud> parkingUi;

    /// The marker that leads to the current target, and the rectangle it moves in.
    engine::Ref<engine::ui::Box> waypoint, waypointParent;
    engine::Ref<engine::ui::Box> waypointArrow;       ///< optional: points outward off screen
    engine::Ref<engine::Object> missionWaypointIcon;  ///< optional: shown with the marker
    /// Optional: the distance to the target, under the marker, or over it on the bottom edge.
    engine::Ref<engine::ui::Label> waypointDistance;
    float waypointEdgePadding = 12.0f;  ///< canvas units from the safe edge
    bool preferSideEdges = true;
    float verticalEdgeAngle = 55.0f;  ///< degrees of elevation where the top and bottom begin

    void Bind(CareerDirector& director, engine::Camera* camera);
    void OpenPanel(std::string_view title, std::string_view name, std::string_view text,
                   bool conversation);
    void CloseModal();
    void SetPrimary(std::string_view label);
    void SetPreview(engine::ui::SpritePtr picture, std::string_view description);
    void SetObjective(std::string_view title, std::string_view text);
    void HideObjective();
    void SetProgress(int index, int count);
    void SetInteraction(std::string_view label, bool available);
    void SetParkingObjective(bool parking);
    void SetFirstDriveObjectiveLayout(bool centered);
    void ShowParkingResult(float seconds, int hits, int coins);
    void ShowReward(std::int64_t balance, int amount);
    void ShowAnotherJobSuggestion();
    void ShowGarageSuggestion();
    void HideGarageSuggestion();
    void SetOnFoot(bool value);
    /// Where the waypoint leads, and a label that names the target.
    void SetWaypoint(std::optional<engine::Vec3> position, std::string_view label);
    /// Where the player is, from which the marker measures its distance.
    void SetWaypointOrigin(engine::Vec3 from) { waypointOrigin = from; }

    bool HasParkingPanel() const { return static_cast<bool>(parkingUi); }
    int ChoiceCount() const { return static_cast<int>(choices.size()); }
    CareerChoiceView* Choice(int index) const;
    bool ModalVisible() const;
    bool GarageSuggestionVisible() const;
    bool AnotherJobSuggestionVisible() const;
    const std::optional<engine::Vec3>& WaypointTarget() const { return waypointTarget; }
    const std::string& WaypointLabel() const { return lastTarget; }
    bool WaypointShown() const { return waypointShown; }
    const CareerWaypointProjection& WaypointProjection() const { return waypointProjection; }

private:
    int ExecutionOrder() const override { return 10000; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    void RefreshLanguage();
    void SetDroneActive(bool active);
    void RefreshNavigation();
    void HideAnotherJobSuggestion();
    void SetObjectiveOpacity(float alpha);
    void SetStepNumber(std::string_view text);
    void ShowWaypoint(bool shown);
    void PlaceWaypoint(engine::Vec3 position, const engine::Camera& camera);
    void PointWaypointArrow(engine::Vec2 viewport, const engine::Rect& bounds, bool offscreen);
    void ShowWaypointDistance(engine::Vec3 target, bool above);
    void LayOut(engine::Object* object, engine::Vec2 min, engine::Vec2 max);
    engine::Routine FadeModal();
    engine::Routine CountReward(std::int64_t balance, int amount);
    engine::Routine ExpireAnotherJob();
    engine::Routine ExpireGarage();

    engine::Ref<CareerDirector> owner;
    engine::Ref<engine::Camera> worldCamera;
    bool bound = false;
    bool hasObjective = false;
    bool onFoot = false;
    bool parkingObjective = false;
    bool anotherJobSuggested = false;
    double anotherJobShownAt = 0.0;
    bool garageSuggested = false;
    engine::Color defaultBadgeColor;
    engine::Color defaultNumberColor;
    float defaultNumberSize = 0.0f;
    std::vector<engine::Ref<engine::ui::Label>> localizedLabels;
    bool labelsCollected = false;
    std::string interactionSource;
    std::string shownChapter, shownObjective;
    std::optional<engine::Vec3> waypointTarget;
    std::string lastTarget;
    CareerWaypointProjection waypointProjection;
    bool waypointShown = false;
    engine::Vec3 waypointOrigin{0.0f};
    int shownWaypointMetres = -1;
    bool distanceAbove = false;
    std::string metresFormat = "{0} m", kilometresFormat = "{0} km";
    std::string_view decimalMark = ".";
    engine::Vec2 arrowDirection{0.0f};
    engine::RoutineHandle fade, reward, anotherJobTimer, garageTimer;
    engine::Subscription languageNotice, droneNotice;
};

}  // namespace Tarmavion::Career
