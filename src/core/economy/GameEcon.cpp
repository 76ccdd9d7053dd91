#include "core/economy/GameEcon.h"

#include "core/app/App.h"
#include "core/base/Logger.h"
#include "core/player/Prefs.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/HintDiscountPort.h"
#include "core/ports/LevelPositionPort.h"
#include "core/ports/StorePort.h"
#include "core/storage/StorageManager.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include <nlohmann/json.hpp>

namespace {

using engine::Json;

template <class T>
using Field = engine::Static<T>;

engine::Static<Json> gameplayKnobs;
engine::Static<std::string> cachedTitleFormat;
engine::Static<bool> titleFormatSet;
/// The coins of a pack, by the highest price that it was looked up with.
engine::Static<std::map<float, engine::Decimal>> packSizes;

/// A knob's text in the fixed form, whatever the locale; one that does not parse gives 0.
void take(const Json& knobs, const char* key, Field<engine::Decimal>& field) {
    const Json& value = engine::member(knobs, key);
    if (!value.is_null())
        field = engine::Decimal::parse(engine::toText(value)).value_or(engine::Decimal());
}

void take(const Json& knobs, const char* key, Field<int>& field) {
    const Json& value = engine::member(knobs, key);
    if (!value.is_null())
        field = engine::parseInt(engine::toText(value)).value_or(0);
}

void take(const Json& knobs, const char* key, Field<float>& field) {
    const Json& value = engine::member(knobs, key);
    if (!value.is_null())
        field = engine::parseFloat(engine::toText(value)).value_or(0.0f);
}

void take(const Json& knobs, const char* key, Field<bool>& field) {
    const Json& value = engine::member(knobs, key);
    if (!value.is_null())
        field = engine::parseBool(engine::toText(value)).value_or(false);
}

/// A list comes as the text of a JSON array. It fills the table from the start; what it does not reach keeps its
/// value, and an element that is not a number of the table's kind is passed over.
template <class T>
void takeList(const Json& knobs, const char* key, GameEcon::PerLevel<T>& table) {
    const Json& value = engine::member(knobs, key);
    std::optional<Json> list;
    if (value.is_string())
        list = engine::parseJson(value.get<std::string>());
    else if (value.is_array())
        list = value;
    if (!list || !list->is_array()) {
        if (!value.is_null())
            engine::logWarning(std::string("GameEcon: the knob ") + key + " is not a list");
        return;
    }
    for (std::size_t i = 0; i < list->size() && i < table->size(); ++i) {
        const Json& element = (*list)[i];
        if constexpr (std::is_same_v<T, int>) {
            if (const auto number = element.is_number() ? engine::asInt(element) : std::nullopt)
                (*table)[i] = *number;
        } else {
            if (const auto number = element.is_number() ? engine::asFloat(element) : std::nullopt)
                (*table)[i] = *number;
        }
    }
}

std::map<int, DailyChallengeTier> stages(std::initializer_list<const std::optional<DailyChallengeTier>*> tiers) {
    std::map<int, DailyChallengeTier> result;
    int stage = 0;
    for (const auto* tier : tiers) {
        if (*tier)
            result.emplace(stage, **tier);
        ++stage;
    }
    return result;
}

} // namespace

GameEcon::PerLevel<float> GameEcon::plvReqWordDeviations{{-2.0f,  -1.25f, -0.75f, -0.25f, -0.5f, -0.75f, -0.5f,
                                                          -0.25f, 0.25f,  1.25f,  0.75f,  1.25f, 0.5f,   2.5f,
                                                          1.75f,  1.5f,   0.75f,  1.5f,   2.25f, 3.5f}};
GameEcon::PerLevel<float> GameEcon::plvWordLengthDeviations{{-1.0f, -0.4f, -0.1f, 0.3f, 0.7f, 0.2f, -0.3f,
                                                             -0.8f, -0.5f, 0.0f,  0.4f, 0.6f, 1.0f, 0.5f,
                                                             -0.2f, -0.6f, 0.1f,  0.9f, 1.5f, 2.0f}};
GameEcon::PerLevel<int> GameEcon::plvExtraWordCounts{{6, 5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0}};
GameEcon::PerLevel<int> GameEcon::plvNumWordLengths{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
GameEcon::PerLevel<int> GameEcon::plvLettersArray{
    {15, 14, 14, 13, 13, 13, 13, 12, 12, 12, 12, 12, 12, 11, 11, 11, 11, 10, 10, 10}};
engine::Static<std::vector<WordSearch::MysteryLevelInfo>> GameEcon::SKRMysteryInfo{{
    {-1.5f, 5}, {-1.0f, 5}, {-0.5f, 4}, {0, 4},    {0.25f, 4}, {0.5f, 3},  {0.75f, 3}, {1.0f, 3}, {1.25f, 3}, {1.5f, 2},
    {1.75f, 2}, {2.0f, 2},  {2.0f, 2},  {2.0f, 2}, {0, 1},     {-0.5f, 1}, {0.5f, 1},  {1.0f, 1}, {1.5f, 1},  {2.0f, 1},
}};

const EconConfig& GameEcon::newConfig() {
    static const EconConfig config;
    return config;
}

void GameEcon::ReadFromConfig(const EconConfig& config) {
    const auto coinsOf = [](int amount) { return engine::Decimal(amount); };
    numberFormatInt = config.NumberFormat;
    InitialPlayerCoins = coinsOf(config.DefaultPlayerCoins);
    _HintCost = coinsOf(config.HintCost);
    _HintPickerCost = coinsOf(config.HintPickerCost);
    _HintMEGACost = coinsOf(config.MegaHintCost);
    ChapterClearedReward = coinsOf(config.ChapterCompleteBonus);
    wordCoinBonus = coinsOf(config.WordCoinBonus);
    InitialExtraWordsReq = config.InitalExtraWordsReq;
    ExtraWordsIncrement = config.ExtraWordsReqInc;
    ExtraWordsMaxReq = config.MaxExtraWordsReq;
    dailyReward_0 = coinsOf(config.Day1Reward);
    dailyReward_1 = coinsOf(config.Day2Reward);
    dailyReward_2 = coinsOf(config.Day3Reward);
    dailyReward_3 = coinsOf(config.Day4Reward);
    dailyReward_4 = coinsOf(config.Day5Reward);
    ratingReward = coinsOf(config.RateBonus);
    videoAdReward = coinsOf(config.VideoAdRewardCoins);
    fbConnectBonus = coinsOf(config.FacebookConnectBonus);
    ExtraWordsReward = coinsOf(config.RewardCoins);
    emailCollectReward = coinsOf(config.IncentivizedEmailPrompt);
    emailCollectTimeoutDays = config.EmailPromptFrequency;
    freeHintPopupLevel = config.VideoAdPlayerLevel;
    adsControlPopupLevel = config.AdsControlPopup;
    emailCollectPopupLevel = config.EmailPromptUnlockLevel;
    hintTutorialLevel = config.HintTutorialLevel;
    extraReqIncrement = config.ExtraReqIncrement;
    extraReqMaxLevelsPerChapter = config.MaxExtraReqLevelsPerChapter;
    extraReqHintsPerCh_BuyNone = config.HintsPerChapterNonBuyer;
    extraReqHintsPerCh_BuyFirst = config.HintsPerChapterOneTimeBuyer;
    extraReqHintsPerCh_BuyRepeat = config.HintsPerChapterRepeatBuyer;
    extraReqQuantityPerLevel = config.ExtraRequiredQuantityPerLevel;
    hintPickerTutorialLevel = config.PickerHintTutorialLevel;
    hintMEGATutorialLevel = config.MegaHintTutorialLevel;
    DCGuessAgainCost = coinsOf(config.DCGuessAgainPrice);
    dailyBonusHours = config.TimerHours;
    hintDiscountAmount = coinsOf(config.DiscountSizePercent) / coinsOf(100);
    hintDiscountChapterMinutes = config.DiscountChapterMinutes;
    hintDiscountDailyMinutes = config.DiscountDailyBonusMinutes;
    hintDiscountChapterFreq = config.DiscountChapterFrequency;
    morningChallenges = stages({&config.Stage1MorningValues, &config.Stage2MorningValues, &config.Stage3MorningValues,
                                &config.Stage4MorningValues, &config.Stage5MorningValues});
    eveningChallenges = stages({&config.Stage1EveningValues, &config.Stage2EveningValues, &config.Stage3EveningValues,
                                &config.Stage4EveningValues, &config.Stage5EveningValues});
}

void GameEcon::ReadFromKnobs() {
    const quorvane::storage::StorageManager* storage = App::Storage();
    const quorvane::storage::KnobsModel* model = storage ? storage->getKnobs() : nullptr;
    if (!model)
        return;
    const auto knobs = model->getWordGameplayKnobs();
    if (!knobs)
        return;
    gameplayKnobs = knobs->getData();
    if (gameplayKnobs->size() < 2) {
        engine::logError("GameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!");
        return;
    }
    readEconomy(*gameplayKnobs);
    readLevelGeneration(*gameplayKnobs);
    take(*gameplayKnobs, "cso_p1", coinStorePack1Override);
    take(*gameplayKnobs, "dc_gac", DCGuessAgainCost);
    if (App::Game() == WordGames::GameNames::Seekrush) {
        const auto wordSearch = engine::parseJson(engine::prefs().getString("word_search", "{}"));
        if (wordSearch && wordSearch->is_object())
            readWordSearch(*wordSearch);
    }
}

void GameEcon::readEconomy(const Json& knobs) {
    take(knobs, "initial_coins", InitialPlayerCoins);
    take(knobs, "hint_cost", _HintCost);
    take(knobs, "hp_c", _HintPickerCost);
    take(knobs, "mh_c", _HintMEGACost);
    take(knobs, "chapter_cleared_reward", ChapterClearedReward);
    take(knobs, "starred_word_reward", wordCoinBonus);
    take(knobs, "initial_extra_words_required", InitialExtraWordsReq);
    take(knobs, "extra_words_increment", ExtraWordsIncrement);
    take(knobs, "extra_words_max_required", ExtraWordsMaxReq);
    if (const Json& daily = engine::member(knobs, "daily_bonus_economy"); daily.is_object()) {
        take(daily, "d0", dailyReward_0);
        take(daily, "d1", dailyReward_1);
        take(daily, "d2", dailyReward_2);
        take(daily, "d3", dailyReward_3);
        take(daily, "d4", dailyReward_4);
        take(daily, "friend", dailyBonusPerFriend);
    }
    take(knobs, "rating_reward", ratingReward);
    take(knobs, "video_ad_reward", videoAdReward);
    take(knobs, "facebook_connect_bonus", fbConnectBonus);
    take(knobs, "extra_words_reward", ExtraWordsReward);
    take(knobs, "email_collect_reward", emailCollectReward);
    take(knobs, "email_collect_days", emailCollectTimeoutDays);
    take(knobs, "fh_l", freeHintPopupLevel);
    take(knobs, "fh_db_l", freeHintPostDailyBonus);
    take(knobs, "ac_l", adsControlPopupLevel);
    take(knobs, "ec_l", emailCollectPopupLevel);
    take(knobs, "hint_tutorial_level", hintTutorialLevel);
    take(knobs, "xrq_b_ch", extraReqBeginningChapter);
    take(knobs, "xrq_l_p_c", extraReqDefaultLevelsPerChapter);
    take(knobs, "xrq_i", extraReqIncrement);
    take(knobs, "xrq_l_p_c_m", extraReqMaxLevelsPerChapter);
    take(knobs, "xrq_h_nb", extraReqHintsPerCh_BuyNone);
    take(knobs, "xrq_h_ftb", extraReqHintsPerCh_BuyFirst);
    take(knobs, "xrq_h_rpb", extraReqHintsPerCh_BuyRepeat);
    take(knobs, "xrq_q_p_l", extraReqQuantityPerLevel);
    take(knobs, "hp_t_l", hintPickerTutorialLevel);
    take(knobs, "mh_t_l", hintMEGATutorialLevel);
}

void GameEcon::readLevelGeneration(const Json& knobs) {
    const Json& generation = engine::member(knobs, "level_generation");
    if (!generation.is_object())
        return;
    take(generation, "plv_dnrwb", plvDesiredNumReqWordsBase);
    take(generation, "plv_dnrwi", plvDesiredNumReqWordsIncrement);
    take(generation, "plv_dnrwm", plvDesiredNumReqWordsMax);
    take(generation, "plv_mxew", plvMaxExtraWords);
    take(generation, "plv_ch_nb", plvHintsPerCh_BuyNone);
    take(generation, "plv_ch_ftb", plvHintsPerCh_BuyFirst);
    take(generation, "plv_ch_rb", plvHintsPerCh_BuyRepeat);
    takeList(generation, "plv_rwd", plvReqWordDeviations);
    takeList(generation, "plv_ewc", plvExtraWordCounts);
    takeList(generation, "plv_nwl", plvNumWordLengths);
    take(generation, "plv_dwlb", plvDesiredWordLengthBase);
    take(generation, "plv_dwli", plvDesiredWordLengthIncrement);
    take(generation, "plv_lai", plvLettersArrayIncrement);
    take(generation, "plv_wlm", plvWordLengthMax);
    take(generation, "plv_nlm", plvNumLettersMax);
    take(generation, "plv_glb", plvGivenLettersBase);
    take(generation, "plv_gld", plvGivenLettersDecrement);
    take(generation, "plv_glm", plvGivenLettersMin);
    takeList(generation, "plv_wld", plvWordLengthDeviations);
    takeList(generation, "plv_la", plvLettersArray);
}

void GameEcon::readWordSearch(const Json& knobs) {
    take(knobs, "grsize", skrDefaultGridSize);
    take(knobs, "grinc", skrDefaultGridSizeIncrement);
    take(knobs, "thshldnb", ChapterHintThresholdNonBuyer);
    take(knobs, "thshldot", ChapterHintThresholdFirstTimeBuyer);
    take(knobs, "thshldrp", ChapterHintThresholdRepeatBuyer);
    take(knobs, "mywrdinc", skrMysteryWordIncrement);
    take(knobs, "maxmywrd", skrMaxMysteryWordQuantity);
    const Json& rows = engine::member(knobs, "mywrdqtarray");
    if (!rows.is_array())
        return;
    std::vector<WordSearch::MysteryLevelInfo> table;
    for (const Json& row : rows) {
        const auto deviation = engine::parseFloat(engine::toText(engine::element(row, 0)));
        const auto words = engine::parseInt(engine::toText(engine::element(row, 1)));
        if (row.is_array() && row.size() == 2 && deviation && words)
            table.push_back({*deviation, *words});
        else
            engine::logWarning("GameEcon: a row of the mystery words is not a pair of numbers: " +
                               engine::writeJson(row));
    }
    SKRMysteryInfo = std::move(table);
}

const Json& GameEcon::GetGameplayKnobs() {
    return *gameplayKnobs;
}

engine::Decimal GameEcon::HintCost() {
    return Port<HintDiscountPort>::get().isHintDiscountAvailable() ? HintCostDiscounted() : HintCostUnaltered();
}

engine::Decimal GameEcon::HintPickerCost() {
    return Port<HintDiscountPort>::get().isHintDiscountAvailable() ? HintPickerCostDiscounted()
                                                                   : HintPickerCostUnaltered();
}

engine::Decimal GameEcon::HintMEGACost() {
    return Port<HintDiscountPort>::get().isHintDiscountAvailable() ? HintMEGACostDiscounted() : HintMEGACostUnaltered();
}

engine::Decimal GameEcon::creditPackSize(float highestPrice) {
    engine::Decimal& cached = (*packSizes)[highestPrice];
    if (cached > 0)
        return cached;
    const std::vector<StorePort::CreditPack> packs = Port<StorePort>::get().creditPacks();
    if (packs.empty())
        return cached;
    if (highestPrice <= 0) {
        cached = packs.front().credits;
        return cached;
    }
    std::size_t index = 1;
    while (index < packs.size() && packs[index].price <= highestPrice)
        ++index;
    cached = packs[index - 1].credits;
    return cached;
}

const std::string& GameEcon::titleFormat() {
    if (!*titleFormatSet) {
        cachedTitleFormat = App::getBehavior()->GetTitleFormat();
        titleFormatSet = true;
    }
    return *cachedTitleFormat;
}

int GameEcon::ExtraWordsTarget() {
    LevelPositionPort& position = Port<LevelPositionPort>::get();
    if (const auto own = position.ownExtraWordsTarget()) {
        if (*own != 0)
            return *own;
        position.setOwnExtraWordsTarget(*InitialExtraWordsReq);
        return *InitialExtraWordsReq;
    }
    if (Prefs::extraTarget() == 0)
        Prefs::setExtraTarget(*InitialExtraWordsReq);
    return Prefs::extraTarget();
}
