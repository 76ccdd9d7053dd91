/*
 * Formats coin amounts with the whole-number format that the economy settings hold.
 */
#include "shell/Texts.h"

#include "core/economy/GameEcon.h"

std::string coinText(engine::Decimal amount) {
    return engine::formatValue(amount, *GameEcon::numberFormatInt);
}
