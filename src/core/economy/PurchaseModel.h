#pragma once

#include <string>

/// One product of the store, as far as the games' behaviours need to know it.
struct PurchaseModel {
    std::string id;
    /// In currency units, such as 4.99.
    float sale_price = 0;
};
