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
    /// Asked every frame once the counted frames are played, with the real time in seconds;
    /// true once the player may stop. Two players started together seldom play at one speed,
    /// so a player first waits a while for someone to share the room with and takes its summary.
    /// Then it gets out of its car, which tells the other that it is done, and stays until the
    /// other is done too (or gone), so that the other can count it in turn.
    bool MayStop(double realSeconds);
    /// Such as `"online":"Online","remote_players":1`, as it stood when the player was done.
    std::string Summary() const { return summary.empty() ? Describe() : summary; }

private:
    std::string Describe() const;
    /// Whether the one who shares the room has got out of their car.
    static bool OtherIsDone();

    std::string room;
    bool asked = false;
    bool arrived = false;
    std::string summary;
    double doneAt = -1;
};

}  // namespace Tarmavion
