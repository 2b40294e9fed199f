#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace engine {

/// The root of one ad on screen. It counts down in real time, and can be closed at any moment.
class AdCard final : public Component {
public:
    float seconds = 5.0f;
    Ref<ui::Label> countdown;     ///< the whole seconds that are left
    Ref<ui::Image> progressFill;  ///< fills as the time passes
    Ref<Object> whileRunning;     ///< gives way to `whenFinished` when the time is up
    Ref<Object> whenFinished;

    Signal<> finished;  ///< it was watched to its end
    Signal<> closed;

    /// Takes the card away for good.
    void Close();

private:
    void OnStart() override;
    Routine CountDown();
};

}  // namespace engine
