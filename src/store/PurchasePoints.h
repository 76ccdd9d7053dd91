#pragma once

#include "core/ports/StorePort.h"
#include "engine/scene/Component.h"

/// Set on a store button's object: a tap on the button marks where the purchase starts.
class PurchasePointTracker : public engine::Component {
public:
    TrackerPurchasePoints currentPoint = TrackerPurchasePoints::Unknown;

protected:
    void onCreate() override;
};

/// The same, for a button made after its tracker: it looks for the button when it starts, and says nothing without one.
class WidgetPurchasePointButtonTracker : public engine::Component {
public:
    TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;

protected:
    void onStart() override;
};
