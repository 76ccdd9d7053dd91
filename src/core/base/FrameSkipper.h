#pragma once

#include "engine/scene/Component.h"

/// The base of components whose logic runs in their first frame and then once every few frames.
class FrameSkipper : public engine::Component {
public:
    /// While set, the logic does not run at all.
    bool disableSkip = false;
    /// Further logic that other code hangs on the same tick.
    std::function<void()> updateLogic;

    int framesToSkip() const { return period; }
    /// At least 1, which is every frame.
    void setFramesToSkip(int frames) { period = frames < 1 ? 1 : frames; }

protected:
    virtual void UpdateLogic() {}
    void onFrame() override;

private:
    int frameSkipper = 0;
    int period = 30;
};
