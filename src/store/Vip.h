#pragma once

#include "core/economy/PurchaseModel.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// The tier tables of a loyalty programme that these games carry and do not use: for each level, the points that
/// reach it and what it grants.
class VipEconomy {
public:
    static constexpr int currentVersion = 3;
    using Level = std::map<std::string, int>;

    /// Version 2 or 3, and version 1 for any other number.
    static const std::vector<Level>& GetVipConfiguration(int version);
    /// The cashback percentage of each level, whatever the version.
    static const std::vector<std::map<std::string, engine::Decimal>>& GetVipConfigurationDecimal(int version);
};

/// Remembers the pack last selected in a store, for a preview of what it would add.
class VipPreviewer {
public:
    static const std::optional<PurchaseModel>& LastSelectedPack();
    /// Posts "UpdateVipPreview".
    static void NewPackSelected(const PurchaseModel& pack);
};
