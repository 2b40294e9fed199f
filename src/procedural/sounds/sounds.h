#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

/// The game's clips. Each call returns the same clip, whose samples are made when first heard.
namespace Tarmavion::Content::Sounds {

using Clip = engine::AudioClipPtr;
using Clips = std::vector<Clip>;

// Drivetrain
Clips GearShifts();
Clip ReverseWhine();  ///< loop
Clip Turbo();         ///< loop
Clip TurboFlutter();  ///< loop
Clips BlowOffs();
Clips LongBlowOffs();
Clip Supercharger();  ///< loop
Clip Nitrous();       ///< loop
Clips ExhaustPops();

// Tyres and air
Clip AsphaltSkid();  ///< loop
Clip GravelSkid();   ///< loop
Clip GrassSkid();    ///< loop
Clip SandSkid();     ///< loop
Clip Brakes();       ///< loop
Clip Wind();         ///< loop
Clip Bump();
Clip TyreDeflate();
Clip TyreInflate();
Clip FlatTyre();  ///< loop
Clip AirSuspension();

// Body
Clips Crashes();
Clips WoodImpacts();
Clip DoorOpen();
Clip DoorClose();

// Signals
Clip IndicatorTick();
Clip IndicatorTock();
Clip HornHigh();     ///< loop
Clip HornLow();      ///< loop
Clip SirenWail();    ///< loop
Clip SirenYelp();    ///< loop
Clip SirenHiLo();    ///< loop
Clip SirenManual();  ///< loop
Clip AirHorn();      ///< loop
/// A new siren loop. `hertzAt` gives its pitch from 0, the loop's start, to 1, its end.
Clip Siren(std::string name, float seconds, std::function<float(float)> hertzAt);

// Free roam
/// Countdown, go, gate, camera, smash, star, reward and fail, in that order.
Clips FreeRoamCues();

// Off the road
Clip Drone();  ///< loop
Clip Click();
Clip MenuMusic();      ///< loop
Clip DragCountdown();  ///< the start tree's beep for each amber
Clip DragStart();      ///< the start tree's tone on green

}  // namespace Tarmavion::Content::Sounds
