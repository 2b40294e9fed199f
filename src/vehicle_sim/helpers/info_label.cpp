/*
 * Shows a message by restarting a timer, and switches the label on or off each frame according to
 * that timer.
 */
#include "vehicle_sim/helpers/info_label.h"

#include "engine/scene/time.h"
#include "engine/ui/text/label.h"

namespace Tarmavion {

void Traxvel_InfoLabel::RevealInfo(std::string_view info) {
    if (!text) return;
    text->SetText(info);
    timer = 0.0f;
}

void Traxvel_InfoLabel::OnCreate() {
    text = Owner().Get<engine::ui::Label>();
    if (text) text->SetEnabled(false);
}

void Traxvel_InfoLabel::OnFrame() {
    // Tested before the frame's time is added, so a new message is drawn even if that frame was
    // long.
    if (text) text->SetEnabled(timer < ShowSeconds);
    timer += engine::Time::Delta();
}

void Traxvel_InfoLabel::Clear() {
    if (text) text->SetText({});
    // Puts the timer at its limit, so the next frame leaves the label hidden.
    timer = ShowSeconds;
}

}  // namespace Tarmavion
