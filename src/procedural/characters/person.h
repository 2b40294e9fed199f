#pragma once

#include "engine/core/color.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace Tarmavion::Content {

enum class Top { TShirt, Sweater, Jacket, WorkVest };
enum class Hair { Short, Long, Bun, Cap, Bald };

/// How one person looks. The default is the player.
struct Outfit {
    Top top = Top::Jacket;
    Hair hair = Hair::Short;
    bool feminine = false;
    bool beard = false;
    bool shorts = false;
    engine::Color skinColor = engine::Color::Hex(0xE0AC8A);
    engine::Color hairColor = engine::Color::Hex(0x3B2A20);
    engine::Color topColor = engine::Color::Hex(0xC8502E);
    engine::Color shirtColor = engine::Color::Hex(0xECE8E0);  ///< under a jacket or vest; the cap
    engine::Color trousersColor = engine::Color::Hex(0x35465F);
    engine::Color shoesColor = engine::Color::Hex(0x2B2D33);

    bool operator==(const Outfit&) const = default;
};

/// Someone off the street: the same number gives the same person.
Outfit PasserBy(int number);

/// Makes `object` a person 1.8 m tall who stands on its origin, facing +z, and moves by the
/// animator's "Speed" (m/s), "Jump", "FreeFall", "Crouched" and "Walk".
engine::Animator& AddPerson(engine::Object& object, const Outfit& outfit = {});

/// Makes `object` a driver whose hip joints are at its origin, 0.1 m above the cushion, leaning
/// back by 15 degrees; the top of the head is 0.86 m higher. Hands and feet follow the animator's
/// goals, and the body its "Steering" (-1..1), "Reversing" and "Danger".
engine::Animator& AddSeatedPerson(engine::Object& object, const Outfit& outfit = {});

}  // namespace Tarmavion::Content
