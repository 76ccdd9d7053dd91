#pragma once

#include "engine/scene/Component.h"

/// For testers: every tracker's event counters over the screen, each with a button that zeroes them. It draws only
/// while activated; its close button deactivates it. A scene holds it; nothing creates it.
class AuditTracker : public engine::Component {
public:
    void setActivate(bool on);
    bool activate() const { return active; }

protected:
    void onFrame() override;

private:
    void rebuild();

    bool active = false;
    float sinceRefresh = 0;
    engine::Ref<engine::Node> overlay;
};
