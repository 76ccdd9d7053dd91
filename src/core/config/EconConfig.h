/*
 * Holds the default prices, rewards, unlock levels and timers as plain numbers.
 * GameEcon::ReadFromConfig copies many of them into GameEcon's own fields, and the server's knobs
 * then overwrite those copies, so this struct keeps its values.
 */
#pragma once

#include "core/storage/EncodableModel.h"

#include <optional>

/// One stage of a daily challenge.
struct DailyChallengeTier : EncodableModel {
    // Zero stands for a number that was not given.
    int stage = 0, letters = 0, wordLength = 0, reqWords = 0, reward = 0;
    int guessesAllowed = 0, givenLetters = 0, availableLetters = 0;

protected:
    std::vector<EncodeToSource> EncodedFields() override;
};

/// A build's economy, before the server's knobs change it. Read the values through GameEcon.
struct EconConfig {
    std::string NumberFormat = "#,##0";
    int DefaultPlayerCoins = 500;

    int DCGuessAgainPrice = 100, HintCost = 120, HintPickerCost = 240, MegaHintCost = 650;

    // The frequency is a number of days: GameEcon copies it into emailCollectTimeoutDays.
    int EmailPromptUnlockLevel = 51, EmailPromptFrequency = 14;
    int ReviewPromptUnlockLevel = 33, GameOfTheWeekUnlockLevel = 20;
    int HintTutorialLevel = 20, PickerHintTutorialLevel = 34, MegaHintTutorialLevel = 42;

    int ExtraReqIncrement = 1, MaxExtraReqLevelsPerChapter = 10, ExtraRequiredQuantityPerLevel = 2;
    int InitalExtraWordsReq = 10, ExtraWordsReqInc = 2, MaxExtraWordsReq = 100;
    int HintsPerChapterNonBuyer = 1, HintsPerChapterOneTimeBuyer = 5, HintsPerChapterRepeatBuyer = 10;

    int TimerHours = 24;
    // The names count from 1 but GameEcon's fields from 0, so Day1Reward becomes dailyReward_0.
    int Day1Reward = 30, Day2Reward = 40, Day3Reward = 50, Day4Reward = 75, Day5Reward = 100;

    int WordCoinBonus = 5, ChapterCompleteBonus = 25, RateBonus = 250, FacebookConnectBonus = 500;
    int VideoAdRewardCoins = 25, EmailWelcome = 240, EmailThankYou = 450, RPNMonthly = 150, RPNHoliday = 120;
    int IncentivizedEmailPrompt = 150, RewardCoins = 30;

    // An unset stage gets no entry in GameEcon's map, and the others keep their places: with only
    // stages 1 and 3 set, the keys are 0 and 2.
    std::optional<DailyChallengeTier> Stage1MorningValues, Stage2MorningValues, Stage3MorningValues,
        Stage4MorningValues, Stage5MorningValues;
    std::optional<DailyChallengeTier> Stage1EveningValues, Stage2EveningValues, Stage3EveningValues,
        Stage4EveningValues, Stage5EveningValues;

    int VideoAdPlayerLevel = 22, AdsControlPopup = 27;

    bool WGWaterfall = true;
    int WGWaterfallIntervalDays = 7, WaterfallDisplayMinutes = 10, WaterfallLevel = 21;

    bool AdvancedPlayerEnabled = true;
    int AdvancedPlayerPopupDisplay = 3, AdvancedPlayerLevelToSkip = 56;

    // The size is a whole percentage, which GameEcon divides by 100, so 50 becomes 0.5.
    int DiscountSizePercent = 50, DiscountChapterMinutes = 30, DiscountChapterFrequency = 5;
    int DiscountDailyBonusMinutes = 60;
};
