#pragma once

namespace QRX::UserData {

/// Tells the player, once a run, that the save file could not be used and was kept aside, and
/// that the game now saves in a fresh one.
class SaveFileNotice {
public:
    static constexpr float Seconds = 6.0f;  ///< real time, long enough to read it

    /// Start-up, after the first scene and its toast: tells of what happened before, and follows
    /// what comes.
    static void Install();
};

}  // namespace QRX::UserData
