#pragma once

#include "engine/scene/Component.h"

namespace look {
class ProgressBar;
}

/// Shows a count against its target on the progress bar of its node: `bar.node().add<ExtraProgress>()`.
class ExtraProgress : public engine::Component {
public:
    /// While it is 0 the bar stays as it is.
    float target = 0;

    float current() const { return count; }
    void setCurrent(float value);
    void UpdateUI();

private:
    float count = 0;
};
