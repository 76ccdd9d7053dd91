/*
 * Saves a tracker's purchase point in PurchaseProxy at each tap of its button, for purchases that
 * name none themselves.
 */
#include "store/PurchasePoints.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "store/Purchases.h"

void PurchasePointTracker::onCreate() {
    engine::Button* button = node().get<engine::Button>();
    if (!button) {
        engine::logWarning("PurchasePointTracker: No widget button found.");
        return;
    }
    // The field is read at the tap, not here, so a point assigned after creation still counts.
    button->clicked.connect(this, [this] { PurchaseProxy::SetCurrentPurchasePoint(currentPoint); });
}

void WidgetPurchasePointButtonTracker::onStart() {
    if (engine::Button* button = node().get<engine::Button>())
        button->clicked.connect(this, [this] { PurchaseProxy::SetCurrentPurchasePoint(purchasePoint); });
}
