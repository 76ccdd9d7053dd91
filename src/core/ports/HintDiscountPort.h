#pragma once

#include "core/ports/Port.h"

/// The timed discount on hints.
class HintDiscountPort {
public:
    virtual ~HintDiscountPort() = default;

    virtual bool isHintDiscountAvailable() { return false; }
};
