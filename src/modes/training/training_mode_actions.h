#pragma once

namespace Tarmavion {

/// What the training HUD's buttons ask of the mode that runs the level. The mode answers by
/// calling the HUD back; `RefreshText` asks it to do so with its current state.
class ITrainingModeActions {
public:
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void ToggleView() = 0;
    virtual void OpenMissions() = 0;
    virtual void Exit() = 0;
    virtual void Retry() = 0;
    virtual void Next() = 0;
    virtual void RefreshText() = 0;

protected:
    ~ITrainingModeActions() = default;
};

}  // namespace Tarmavion
