#pragma once

#include "core/ports/Port.h"

/// The device's local notifications.
class NotificationsPort {
public:
    virtual ~NotificationsPort() = default;

    virtual bool allOn() { return false; }
    virtual void setAllOn(bool /*on*/) {}
};
