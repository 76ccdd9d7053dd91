#pragma once

#include "engine/base/Random.h"
#include "games/letterwheel/LetterWheelBot.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"
#include "support/GameRun.h"

/// The letter-wheel game's own bot, on the driver of a game run in this process.
class WheelBot : public LetterWheelBot {
public:
    explicit WheelBot(GameRun& run) : LetterWheelBot([&run]() -> engine::Driver& { return *run.drive; }) {}
};
