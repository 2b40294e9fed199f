#pragma once

#include <functional>

namespace engine {

/// Spreads the work that new things cost on their first frame over several frames: linking
/// programs, copying textures to the device and making their mipmaps, the driver's own work on the
/// first draw of each kind, and any steps queued here, such as painting pictures. While it runs, a
/// frame takes on such work only until it has lasted `frameMilliseconds`, and leaves out the draws
/// that would need more; so run it only while something that is already warm covers the view, or
/// `Uncover` it. A camera's view that left out a draw shows its background instead.
class WarmUp {
public:
    static constexpr double DefaultFrameMilliseconds = 40.0;

    /// Starts, or starts counting afresh for `Done`.
    static void Start(double frameMilliseconds = DefaultFrameMilliseconds);
    /// Forgets what is queued and draws everything again.
    static void Stop();
    static bool Running();
    /// For a running warm-up once the overlay is what the player sees: the overlay's draws are
    /// never left out from now on, each frame takes on new work for `frameMilliseconds`, and the
    /// warm-up stops by itself once it is done. The cameras' views show as each comes in whole.
    static void Uncover(double frameMilliseconds = DefaultFrameMilliseconds);
    static bool Uncovered();

    /// Runs `step` in the spare time of frames, after the drawing, until it gives false; steps run
    /// in order.
    static void Queue(std::function<bool()> step);
    /// Once no step is queued and a whole frame since `Start` has left nothing out.
    static bool Done();

    /// Asked by the renderer before work that a draw does only the first time. False once the
    /// frame has spent its time, and then the draw is left for a later frame.
    static bool MayTakeOn();
};

}  // namespace engine
