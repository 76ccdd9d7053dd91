#pragma once

#include "core/text/Localization.h"
#include "engine/values/Format.h"

/// An amount of coins in the game's number format.
std::string coinText(engine::Decimal amount);

/// The text of a key, with values for its {0}, {1} and so on.
template <class... Values>
std::string localized(const std::string& key, const Values&... values) {
    return engine::format(Localization::Localize(key), values...);
}
