#pragma once

#include "engine/ui/ui_fwd.h"

namespace Tarmavion::Content {

/// The pictograms that screens share. A screen draws one of its own the same way, with
/// `engine::ui::Drawing`.
enum class Icon {
    // Finding the way
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    ChevronLeft,
    ChevronRight,
    ChevronUp,
    ChevronDown,
    Close,
    Check,
    Plus,
    Minus,
    Menu,
    Home,
    Exit,
    Refresh,
    Search,
    Info,
    Warning,
    Play,
    Pause,
    Stop,
    Gear,
    Sliders,
    Edit,
    Trash,
    // Rewards
    Coin,
    Star,
    StarOutline,
    Lock,
    Trophy,
    Gift,
    Crate,
    Video,
    Clock,
    Quests,
    Flag,
    Target,
    Bolt,
    // Driving
    Car,
    SteeringWheel,
    Tyre,
    Gauge,
    Garage,
    Wrench,
    Paint,
    Fuel,
    Headlight,
    Horn,
    Parking,
    Cone,
    Camera,
    Eye,
    Map,
    Pin,
    Navigation,
    Briefcase,
    // People and the device
    Person,
    People,
    Chat,
    Send,
    Globe,
    Signal,
    Sound,
    Display,
    News,
    Count
};

const engine::ui::SpritePtr& IconSprite(Icon icon);

/// Gives rich text the coin and the upgrade marks, for this run.
void RegisterTextSprites();

}  // namespace Tarmavion::Content
