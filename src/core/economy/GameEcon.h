#pragma once

#include "core/config/EconConfig.h"
#include "engine/base/Static.h"

#include <array>
#include <map>

namespace quorvane::storage {
class KnobsModel;
}

namespace WordSearch {

/// How one level of a chapter departs from the player's grid size, and how many of its words are hidden.
struct MysteryLevelInfo {
    float gridSizeDeviation = 0;
    int hiddenWords = 0;
};

} // namespace WordSearch

/// Every number that tunes the economy and the generated levels. They start from the build's EconConfig, and the
/// server's knobs overwrite them at the first frame and after every sync. Nothing is pushed: read them when needed.
class GameEcon {
public:
    using Coins = engine::Static<engine::Decimal>;
    using Count = engine::Static<int>;
    using Amount = engine::Static<float>;
    /// One entry for each level of a chapter.
    template <class T>
    using PerLevel = engine::Static<std::array<T, 20>>;

    /// The values of a new EconConfig, which hold until ReadFromConfig.
    static const EconConfig& newConfig();
    static engine::Decimal coins(int EconConfig::*field) { return engine::Decimal(newConfig().*field); }

    static inline engine::Static<std::string> numberFormatInt{newConfig().NumberFormat};
    static inline Coins InitialPlayerCoins{coins(&EconConfig::DefaultPlayerCoins)};
    static inline Coins DCGuessAgainCost{coins(&EconConfig::DCGuessAgainPrice)};
    static inline Coins ChapterClearedReward{coins(&EconConfig::ChapterCompleteBonus)};
    static inline Coins wordCoinBonus{coins(&EconConfig::WordCoinBonus)};
    static inline Coins ExtraWordsReward{coins(&EconConfig::RewardCoins)};
    static inline Coins ratingReward{coins(&EconConfig::RateBonus)};
    static inline Coins videoAdReward{coins(&EconConfig::VideoAdRewardCoins)};
    static inline Coins fbConnectBonus{coins(&EconConfig::FacebookConnectBonus)};
    static inline Coins emailCollectReward{coins(&EconConfig::IncentivizedEmailPrompt)};
    static inline Coins dailyReward_0{coins(&EconConfig::Day1Reward)}, dailyReward_1{coins(&EconConfig::Day2Reward)},
        dailyReward_2{coins(&EconConfig::Day3Reward)}, dailyReward_3{coins(&EconConfig::Day4Reward)},
        dailyReward_4{coins(&EconConfig::Day5Reward)};
    static inline Coins dailyBonusPerFriend{engine::Decimal(1)};
    static inline Count dailyBonusHours{newConfig().TimerHours},
        emailCollectTimeoutDays{newConfig().EmailPromptFrequency};
    static inline engine::Static<bool> coinStorePack1Override;

    /// The levels at which things first appear; -1 switches one off.
    static inline Count hintTutorialLevel{newConfig().HintTutorialLevel},
        hintPickerTutorialLevel{newConfig().PickerHintTutorialLevel},
        hintMEGATutorialLevel{newConfig().MegaHintTutorialLevel};
    static inline Count freeHintPopupLevel{newConfig().VideoAdPlayerLevel}, freeHintPostDailyBonus{26},
        adsControlPopupLevel{newConfig().AdsControlPopup}, emailCollectPopupLevel{newConfig().EmailPromptUnlockLevel};

    /// What a price is multiplied by during the discount.
    static inline Coins hintDiscountAmount{engine::Decimal(newConfig().DiscountSizePercent) / engine::Decimal(100)};
    static inline Count hintDiscountChapterMinutes{newConfig().DiscountChapterMinutes},
        hintDiscountDailyMinutes{newConfig().DiscountDailyBonusMinutes},
        hintDiscountChapterFreq{newConfig().DiscountChapterFrequency};

    /// Extra words, and those of them that a level requires.
    static inline Count InitialExtraWordsReq{newConfig().InitalExtraWordsReq},
        ExtraWordsIncrement{newConfig().ExtraWordsReqInc}, ExtraWordsMaxReq{newConfig().MaxExtraWordsReq};
    static inline Count extraReqBeginningChapter{1}, extraReqDefaultLevelsPerChapter{1};
    static inline Count extraReqIncrement{newConfig().ExtraReqIncrement},
        extraReqMaxLevelsPerChapter{newConfig().MaxExtraReqLevelsPerChapter},
        extraReqQuantityPerLevel{newConfig().ExtraRequiredQuantityPerLevel};
    static inline Count extraReqHintsPerCh_BuyNone{newConfig().HintsPerChapterNonBuyer},
        extraReqHintsPerCh_BuyFirst{newConfig().HintsPerChapterOneTimeBuyer},
        extraReqHintsPerCh_BuyRepeat{newConfig().HintsPerChapterRepeatBuyer};
    static inline Count extraReqPostPurchaseMin{2}, extraReqPostPurchaseMax{6};

    /// Generated levels.
    static inline Amount plvDesiredNumReqWordsBase{6.75f}, plvDesiredNumReqWordsIncrement{0.25f},
        plvDesiredNumReqWordsMax{14};
    static inline Amount plvDesiredWordLengthBase{5}, plvDesiredWordLengthIncrement{0.1f}, plvWordLengthMax{7};
    static inline Amount plvGivenLettersBase{7}, plvGivenLettersDecrement{0.4f}, plvGivenLettersMin{1};
    static inline Count plvMaxExtraWords{6}, plvLettersArrayIncrement{2}, plvNumLettersMax{18};
    static inline Count plvHintsPerCh_BuyNone{2}, plvHintsPerCh_BuyFirst{5}, plvHintsPerCh_BuyRepeat{10};
    static PerLevel<float> plvReqWordDeviations, plvWordLengthDeviations;
    static PerLevel<int> plvExtraWordCounts, plvNumWordLengths, plvLettersArray;

    /// The word search.
    static inline Amount skrDefaultGridSize{10}, skrDefaultGridSizeIncrement{0.25f}, skrMaximumGridSize{12};
    static inline Count ChapterHintThresholdNonBuyer{2}, ChapterHintThresholdFirstTimeBuyer{5},
        ChapterHintThresholdRepeatBuyer{10};
    static inline Count skrMysteryWordIncrement{1}, skrMaxMysteryWordQuantity{10};
    static engine::Static<std::vector<WordSearch::MysteryLevelInfo>> SKRMysteryInfo;

    /// The daily challenge's stages, from 0; those that the build leaves out are absent.
    static inline engine::Static<std::map<int, DailyChallengeTier>> morningChallenges, eveningChallenges;
    static inline engine::Static<std::array<int, 3>> challengeBadgeReqs{{13, 33, 53}};

    /// Takes a build's values. Until then, those of a new EconConfig hold.
    static void ReadFromConfig(const EconConfig& config);
    static void ReadFromKnobs();
    /// The same, from a given model.
    static void ReadFromKnobs(const quorvane::storage::KnobsModel& model);
    /// The "word_gameplay" object that was read last; empty before that.
    static const engine::Json& GetGameplayKnobs();

    /// The prices to charge now.
    static engine::Decimal HintCost();
    static engine::Decimal HintPickerCost();
    static engine::Decimal HintMEGACost();
    static engine::Decimal HintCostUnaltered() { return *_HintCost; }
    static engine::Decimal HintPickerCostUnaltered() { return *_HintPickerCost; }
    static engine::Decimal HintMEGACostUnaltered() { return *_HintMEGACost; }
    static engine::Decimal HintCostDiscounted() { return *_HintCost * *hintDiscountAmount; }
    static engine::Decimal HintPickerCostDiscounted() { return *_HintPickerCost * *hintDiscountAmount; }
    static engine::Decimal HintMEGACostDiscounted() { return *_HintMEGACost * *hintDiscountAmount; }

    /// The coins of the store's cheapest pack, and of the dearest pack up to each price.
    static engine::Decimal base099CreditPackSize() { return creditPackSize(0); }
    static engine::Decimal base299CreditPackSize() { return creditPackSize(2.99f); }
    static engine::Decimal base499CreditPackSize() { return creditPackSize(4.99f); }
    static engine::Decimal base999CreditPackSize() { return creditPackSize(9.99f); }
    static engine::Decimal base1999CreditPackSize() { return creditPackSize(19.99f); }
    static engine::Decimal base4999CreditPackSize() { return creditPackSize(49.99f); }

    /// The current game's format for titles, with one {0}.
    static const std::string& titleFormat();
    /// The extra words needed for the next reward.
    static int ExtraWordsTarget();
    static const std::vector<WordSearch::MysteryLevelInfo>& getMysteryLevelInfo() { return *SKRMysteryInfo; }
    static bool IsEnabledAndLevelMet(int playerLevel, int knobValue) {
        return knobValue != -1 && playerLevel >= knobValue;
    }

private:
    static void readEconomy(const engine::Json& knobs);
    static void readLevelGeneration(const engine::Json& knobs);
    static void readWordSearch(const engine::Json& knobs);
    static engine::Decimal creditPackSize(float highestPrice);

    static inline Coins _HintCost{coins(&EconConfig::HintCost)}, _HintPickerCost{coins(&EconConfig::HintPickerCost)},
        _HintMEGACost{coins(&EconConfig::MegaHintCost)};
};
