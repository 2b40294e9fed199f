/*
 * Turns an obstacle's distance into a display grade and a beep rhythm, with infinity, meaning no
 * obstacle, giving grade 0 and no beeps.
 */
#include "modes/training/rules/parking_sensor_grades.h"

#include <algorithm>

namespace Tarmavion {

int ParkingSensorGrades::Level(float metres) {
    if (metres <= 0.6f) return 3;
    if (metres <= 1.5f) return 2;
    if (metres <= DetectionRange) return 1;
    return 0;
}

bool ParkingSensorGrades::Continuous(float metres) {
    return metres <= Touching;
}

float ParkingSensorGrades::BeepInterval(float metres) {
    // Zero stands for both a steady tone and silence, so callers need Continuous to tell them
    // apart.
    if (Continuous(metres) || !(metres <= DetectionRange)) return 0.0f;
    const float closeness =
        std::clamp((metres - Touching) / (DetectionRange - Touching), 0.0f, 1.0f);
    return FastestInterval + (SlowestInterval - FastestInterval) * closeness;
}

}  // namespace Tarmavion
