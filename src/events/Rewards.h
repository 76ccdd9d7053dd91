#pragma once

#include "engine/values/Decimal.h"

#include <string>

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Node;
}

/// Credits a popup's reward and has it on the disk before anything else happens; the coins then fly into the
/// counter, whose completion the popup hears. Without a flight the popup closes at once.
void payReward(engine::Decimal reward, const std::string& source, GridCoinCollectAnimationInstantiator* flight,
               engine::Node& popup);
