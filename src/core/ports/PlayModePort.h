#pragma once

#include <optional>
#include <string>

#include "core/ports/Port.h"
#include "engine/values/Decimal.h"

/// Whether the level on screen is a daily challenge rather than one of the game.
class PlayModePort {
public:
    virtual ~PlayModePort() = default;

    virtual bool playingChallenge() { return false; }
    /// False leaves the challenge.
    virtual void setPlayingChallenge(bool /*playing*/) {}
    /// For analytics: the stage being played, and its word.
    virtual std::string stageForTracking() { return {}; }
    virtual std::string levelForTracking() { return {}; }

    struct OpenChallenge {
        bool evening = false;
        /// Of five.
        int stagesDone = 0;
    };
    /// The challenge that can be played now and is not complete yet.
    virtual std::optional<OpenChallenge> openChallenge() { return std::nullopt; }

    /// The stage in play of a challenge played one hidden word at a time, with its tier.
    struct WordStage {
        std::string levelName;
        /// As the challenge sends it; the game cleans it before play.
        std::string word;
        /// Of the period, from 0.
        int index = 0;
        int availableLetters = 0;
        int guessesAllowed = 0;
        engine::Decimal reward;
    };
    /// Nothing outside a challenge period.
    virtual std::optional<WordStage> currentWordStage() { return std::nullopt; }
    /// Records a word of the stage in play; one that completes it marks the stage done and saves the day.
    virtual void foundWord(const std::string& /*word*/, bool /*completesLevel*/) {}
    /// The current stage is the period's last, and it is done.
    virtual bool currentChallengeComplete() { return false; }
    virtual void addCompletedRewardToPartner(engine::Decimal /*amount*/) {}
    /// Queue the popup of a whole challenge complete, or of one stage.
    virtual void showChallengeComplete() {}
    virtual void showStageComplete() {}
    /// Opens the challenge's own popup, as after its last stage.
    virtual void showChallengePopup() {}
    /// Sends the finished periods of today to the challenge server.
    virtual void updateServerProgression() {}
};
