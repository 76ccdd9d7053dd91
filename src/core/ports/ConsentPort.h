#pragma once

#include "core/ports/Port.h"

/// The data-protection consent.
class ConsentPort {
public:
    virtual ~ConsentPort() = default;

    /// Queues the popup that asks for it.
    virtual void showConsentPopup() {}
};
