#pragma once

#include <string>

namespace Tarmavion {

struct Options;

/// A second player with no one at the controls, for trying online play alone and for tests: it
/// goes online on the relay of the command line once the first scene is up, and drives in
/// circles.
class HeadlessOnlinePlayer {
public:
    /// Once the World exists and before the game starts: points the online settings at the
    /// relay.
    static void PointAtRelay(const Options& options);

    explicit HeadlessOnlinePlayer(const Options& options);

    void AfterFrame();
    /// Whether the player has got into the room, or failed to: from then on its frames count.
    bool Arrived() const { return arrived; }
    /// Such as `"online":"Online","remote_players":1`.
    std::string Summary() const;

private:
    std::string room;
    bool asked = false;
    bool arrived = false;
};

}  // namespace Tarmavion
