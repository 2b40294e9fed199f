#pragma once

/// The scenes that the game's code asks for or recognises.
namespace Tarmavion::SceneNames {

inline constexpr const char* Loader = "LoadScene";
inline constexpr const char* MainMenu = "MainMenu11";
inline constexpr const char* City = "MapSceneDay";
inline constexpr const char* Showroom = "GameScene";

}  // namespace Tarmavion::SceneNames
