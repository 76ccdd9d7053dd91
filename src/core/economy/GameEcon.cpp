/*
 * Fills the economy's static fields in layers: the initial values, then a build's defaults through
 * ReadFromConfig, then the server's values through ReadFromKnobs. The order matters, because
 * ReadFromConfig run last would put the defaults back over the knobs. A missing knob leaves the
 * layer below in place. The getters at the end work on demand: they ask ports for the discount,
 * the store's packs and the level position, and keep what need not be asked twice.
 */
#include "core/economy/GameEcon.h"

#include "core/app/App.h"
#include "core/base/Logger.h"
#include "core/player/Prefs.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/HintDiscountPort.h"
#include "core/ports/LevelPositionPort.h"
#include "core/ports/StorePort.h"
#include "core/storage/StorageManager.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include <nlohmann/json.hpp>
#include <variant>

namespace {

using engine::Json;

template <class T>
using Field = engine::Static<T>;

// Replaced before ReadFromKnobs checks its size, so it can also hold a set that was too small to
// apply.
engine::Static<Json> gameplayKnobs;
engine::Static<std::string> cachedTitleFormat;
// A flag of its own, so that an empty format also counts as fetched.
engine::Static<bool> titleFormatSet;
/// The coins of a pack, by the highest price that it was looked up with.
engine::Static<std::map<float, engine::Decimal>> packSizes;

/// A scalar knob and the field that it sets.
struct Knob {
    // Only the pointer is kept, so the text must outlive the table; the tables here use literals.
    const char* key;
    // The pointer's type also decides how the knob's text is parsed.
    std::variant<Field<engine::Decimal>*, Field<int>*, Field<float>*, Field<bool>*> field;
};

/// A knob's text is read in the fixed form, whatever the locale; one that does not parse gives 0, and one that is
/// absent or null leaves its field.
void take(const Json& knobs, std::initializer_list<Knob> table) {
    for (const Knob& knob : table) {
        const Json& value = engine::member(knobs, knob.key);
        if (value.is_null())
            continue;
        const std::string text = engine::toText(value);
        // The lambda is compiled once for each pointer type in the variant. One star reaches the
        // Static and two reach its value, so T is the plain type that picks the parser.
        std::visit(
            [&](auto* field) {
                using T = std::remove_reference_t<decltype(**field)>;
                // Stays empty when the text does not parse, and the field then becomes 0 or false
                // rather than keeping its value: "abc" for hint_cost makes the hint cost 0.
                std::optional<T> parsed;
                if constexpr (std::is_same_v<T, engine::Decimal>)
                    parsed = engine::Decimal::parse(text);
                else if constexpr (std::is_same_v<T, int>)
                    parsed = engine::parseInt(text);
                else if constexpr (std::is_same_v<T, float>)
                    parsed = engine::parseFloat(text);
                else
                    parsed = engine::parseBool(text);
                *field = parsed.value_or(T{});
            },
            knob.field);
    }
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
    // An absent or null knob is normal and returns silently. The warning is for a value that is
    // present but is neither an array nor the text of one.
    if (!list || !list->is_array()) {
        if (!value.is_null())
            engine::logWarning(std::string("GameEcon: the knob ") + key + " is not a list");
        return;
    }
    // Stops at the shorter of the two: a list of three changes the first three entries, and
    // elements beyond the table's end are ignored.
    for (std::size_t i = 0; i < list->size() && i < table->size(); ++i) {
        // A skipped element still uses up its place: [5, "x", 3] sets entries 0 and 2 and leaves
        // entry 1.
        const Json& element = (*list)[i];
        if constexpr (std::is_same_v<T, int>) {
            // The is_number test keeps out numbers written as text, which take() would parse.
            if (const auto number = element.is_number() ? engine::asInt(element) : std::nullopt)
                (*table)[i] = *number;
        } else {
            if (const auto number = element.is_number() ? engine::asFloat(element) : std::nullopt)
                (*table)[i] = *number;
        }
    }
}

// Keys the tiers by their place in the argument list, starting at 0, and not by the stage field
// inside each tier.
std::map<int, DailyChallengeTier> stages(std::initializer_list<const std::optional<DailyChallengeTier>*> tiers) {
    std::map<int, DailyChallengeTier> result;
    int stage = 0;
    for (const auto* tier : tiers) {
        // One star reaches the optional, two reach the tier in it, which is copied into the map.
        if (*tier)
            result.emplace(stage, **tier);
        // Counts unset tiers too, so that a gap does not move the later stages down.
        ++stage;
    }
    return result;
}

} // namespace

// Starting values of the per-level tables. A knob list overwrites them from the front, so these
// stay in effect past its end, or throughout when there is no list.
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
// Each row is a deviation and a number of words. Unlike the tables above, readWordSearch replaces
// this one whole, so its length can change.
engine::Static<std::vector<WordSearch::MysteryLevelInfo>> GameEcon::SKRMysteryInfo{{
    {-1.5f, 5}, {-1.0f, 5}, {-0.5f, 4}, {0, 4},    {0.25f, 4}, {0.5f, 3},  {0.75f, 3}, {1.0f, 3}, {1.25f, 3}, {1.5f, 2},
    {1.75f, 2}, {2.0f, 2},  {2.0f, 2},  {2.0f, 2}, {0, 1},     {-0.5f, 1}, {0.5f, 1},  {1.0f, 1}, {1.5f, 1},  {2.0f, 1},
}};

// Built on the first call and never changed, so the reference stays valid and callers share one
// set of defaults.
const EconConfig& GameEcon::newConfig() {
    static const EconConfig config;
    return config;
}

// Copies a build's defaults over the current fields. Several names differ between the two sides,
// such as RewardCoins and ExtraWordsReward, so a new setting needs its line here to take effect.
// Fields that only knobs set, such as dailyBonusPerFriend and extraReqBeginningChapter, are left
// as they are.
void GameEcon::ReadFromConfig(const EconConfig& config) {
    // The settings hold whole coins, while the fields are decimals.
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
    // Both sides become decimals before the division, since 50 / 100 in int would give 0 instead
    // of 0.5.
    hintDiscountAmount = coinsOf(config.DiscountSizePercent) / coinsOf(100);
    hintDiscountChapterMinutes = config.DiscountChapterMinutes;
    hintDiscountDailyMinutes = config.DiscountDailyBonusMinutes;
    hintDiscountChapterFreq = config.DiscountChapterFrequency;
    // Each map is replaced whole, so stages from an earlier call do not linger.
    morningChallenges = stages({&config.Stage1MorningValues, &config.Stage2MorningValues, &config.Stage3MorningValues,
                                &config.Stage4MorningValues, &config.Stage5MorningValues});
    eveningChallenges = stages({&config.Stage1EveningValues, &config.Stage2EveningValues, &config.Stage3EveningValues,
                                &config.Stage4EveningValues, &config.Stage5EveningValues});
}

// Without storage or a knobs model, the values already in the fields stay.
void GameEcon::ReadFromKnobs() {
    const quorvane::storage::StorageManager* storage = App::Storage();
    const quorvane::storage::KnobsModel* model = storage ? storage->getKnobs() : nullptr;
    if (model)
        ReadFromKnobs(*model);
}

// Applies the general knobs first, then the word search ones, which come from the preferences and
// not from the model. A model without gameplay knobs changes nothing, not even the kept copy.
void GameEcon::ReadFromKnobs(const quorvane::storage::KnobsModel& model) {
    const auto knobs = model.getWordGameplayKnobs();
    if (!knobs)
        return;
    gameplayKnobs = knobs->getData();
    // Fewer than two entries counts as no knobs at all: an empty object, but also one with a
    // single key, is logged and not applied.
    if (gameplayKnobs->size() < 2) {
        engine::logError("GameEcon.ReadFromKnobs: Knobs Not Found! This should never be the case!");
        return;
    }
    readEconomy(*gameplayKnobs);
    readLevelGeneration(*gameplayKnobs);
    take(*gameplayKnobs, {{"cso_p1", &coinStorePack1Override}, {"dc_gac", &DCGuessAgainCost}});
    // A game whose definition has no such key skips the word search knobs.
    if (const std::string& key = currentGameDefinition().economyKnobsKey; !key.empty()) {
        // With nothing saved, the default parses to an empty object, which leaves the word search
        // fields alone. Text that does not parse, or is not an object, is skipped as well.
        const auto wordSearch = engine::parseJson(engine::prefs().getString(key, "{}"));
        if (wordSearch && wordSearch->is_object())
            readWordSearch(*wordSearch);
    }
}

// Links the short knob names to their fields. take() handles each entry separately, so a set with
// only a few of these keys changes just those fields.
void GameEcon::readEconomy(const Json& knobs) {
    take(knobs, {
                    {"initial_coins", &InitialPlayerCoins},
                    {"hint_cost", &_HintCost},
                    {"hp_c", &_HintPickerCost},
                    {"mh_c", &_HintMEGACost},
                    {"chapter_cleared_reward", &ChapterClearedReward},
                    {"starred_word_reward", &wordCoinBonus},
                    {"initial_extra_words_required", &InitialExtraWordsReq},
                    {"extra_words_increment", &ExtraWordsIncrement},
                    {"extra_words_max_required", &ExtraWordsMaxReq},
                });
    // The daily rewards sit in an object of their own; if it is missing or of another kind, all
    // six fields keep their values.
    if (const Json& daily = engine::member(knobs, "daily_bonus_economy"); daily.is_object()) {
        take(daily, {
                        {"d0", &dailyReward_0},
                        {"d1", &dailyReward_1},
                        {"d2", &dailyReward_2},
                        {"d3", &dailyReward_3},
                        {"d4", &dailyReward_4},
                        {"friend", &dailyBonusPerFriend},
                    });
    }
    take(knobs, {
                    {"rating_reward", &ratingReward},
                    {"video_ad_reward", &videoAdReward},
                    {"facebook_connect_bonus", &fbConnectBonus},
                    {"extra_words_reward", &ExtraWordsReward},
                    {"email_collect_reward", &emailCollectReward},
                    {"email_collect_days", &emailCollectTimeoutDays},
                    {"fh_l", &freeHintPopupLevel},
                    {"fh_db_l", &freeHintPostDailyBonus},
                    {"ac_l", &adsControlPopupLevel},
                    {"ec_l", &emailCollectPopupLevel},
                    {"hint_tutorial_level", &hintTutorialLevel},
                    {"xrq_b_ch", &extraReqBeginningChapter},
                    {"xrq_l_p_c", &extraReqDefaultLevelsPerChapter},
                    {"xrq_i", &extraReqIncrement},
                    {"xrq_l_p_c_m", &extraReqMaxLevelsPerChapter},
                    {"xrq_h_nb", &extraReqHintsPerCh_BuyNone},
                    {"xrq_h_ftb", &extraReqHintsPerCh_BuyFirst},
                    {"xrq_h_rpb", &extraReqHintsPerCh_BuyRepeat},
                    {"xrq_q_p_l", &extraReqQuantityPerLevel},
                    {"hp_t_l", &hintPickerTutorialLevel},
                    {"mh_t_l", &hintMEGATutorialLevel},
                });
}

// Reads everything from one nested object, and without it the whole group keeps its values. Single
// numbers go through take() and tables through takeList(), which differ on bad input: the first
// writes 0, the second keeps the old entry.
void GameEcon::readLevelGeneration(const Json& knobs) {
    const Json& generation = engine::member(knobs, "level_generation");
    if (!generation.is_object())
        return;
    take(generation, {
                         {"plv_dnrwb", &plvDesiredNumReqWordsBase},
                         {"plv_dnrwi", &plvDesiredNumReqWordsIncrement},
                         {"plv_dnrwm", &plvDesiredNumReqWordsMax},
                         {"plv_mxew", &plvMaxExtraWords},
                         {"plv_ch_nb", &plvHintsPerCh_BuyNone},
                         {"plv_ch_ftb", &plvHintsPerCh_BuyFirst},
                         {"plv_ch_rb", &plvHintsPerCh_BuyRepeat},
                     });
    takeList(generation, "plv_rwd", plvReqWordDeviations);
    takeList(generation, "plv_ewc", plvExtraWordCounts);
    takeList(generation, "plv_nwl", plvNumWordLengths);
    take(generation, {
                         {"plv_dwlb", &plvDesiredWordLengthBase},
                         {"plv_dwli", &plvDesiredWordLengthIncrement},
                         {"plv_lai", &plvLettersArrayIncrement},
                         {"plv_wlm", &plvWordLengthMax},
                         {"plv_nlm", &plvNumLettersMax},
                         {"plv_glb", &plvGivenLettersBase},
                         {"plv_gld", &plvGivenLettersDecrement},
                         {"plv_glm", &plvGivenLettersMin},
                     });
    takeList(generation, "plv_wld", plvWordLengthDeviations);
    takeList(generation, "plv_la", plvLettersArray);
}

// The single numbers follow the rules of take(), but the mystery words are read as complete rows,
// since a deviation is of no use without its number of words.
void GameEcon::readWordSearch(const Json& knobs) {
    take(knobs, {
                    {"grsize", &skrDefaultGridSize},
                    {"grinc", &skrDefaultGridSizeIncrement},
                    {"thshldnb", &ChapterHintThresholdNonBuyer},
                    {"thshldot", &ChapterHintThresholdFirstTimeBuyer},
                    {"thshldrp", &ChapterHintThresholdRepeatBuyer},
                    {"mywrdinc", &skrMysteryWordIncrement},
                    {"maxmywrd", &skrMaxMysteryWordQuantity},
                });
    // Only a real array is accepted here, not the text of one as in takeList. Otherwise the
    // present table stays.
    const Json& rows = engine::member(knobs, "mywrdqtarray");
    if (!rows.is_array())
        return;
    // Collected aside and moved in at the end, so the old rows are not mixed with the new. The new
    // table is as long as the number of rows that pass.
    std::vector<WordSearch::MysteryLevelInfo> table;
    for (const Json& row : rows) {
        const auto deviation = engine::parseFloat(engine::toText(engine::element(row, 0)));
        const auto words = engine::parseInt(engine::toText(engine::element(row, 1)));
        // Takes exactly two values that both parse: [0.5, 3] is added, while [0.5] and [0.5, 3, 1]
        // are logged and dropped. The rows after a dropped one move up a place.
        if (row.is_array() && row.size() == 2 && deviation && words)
            table.push_back({*deviation, *words});
        else
            engine::logWarning("GameEcon: a row of the mystery words is not a pair of numbers: " +
                               engine::writeJson(row));
    }
    SKRMysteryInfo = std::move(table);
}

// Refers to the shared copy, so its content changes with the next ReadFromKnobs.
const Json& GameEcon::GetGameplayKnobs() {
    return *gameplayKnobs;
}

// The discount is checked on each call, so the price can differ between two calls when a discount
// starts or ends. The other two hint prices work the same way.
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

// Gives the coins of the last pack, in the store's order, before the first one that costs more
// than highestPrice. This relies on the packs being sorted by rising price.
engine::Decimal GameEcon::creditPackSize(float highestPrice) {
    // Creates a zero entry for a new price. Zero counts as not known, so a call made before the
    // store has packs returns 0 and a later call asks again. A positive result is kept and not
    // looked up again here.
    engine::Decimal& cached = (*packSizes)[highestPrice];
    if (cached > 0)
        return cached;
    const std::vector<StorePort::CreditPack> packs = Port<StorePort>::get().creditPacks();
    if (packs.empty())
        return cached;
    // With no price to compare, the first pack is taken whatever it costs.
    if (highestPrice <= 0) {
        cached = packs.front().credits;
        return cached;
    }
    // Starts at the second pack, so the first is the answer even if it costs more than the limit.
    // For prices 0.99, 4.99 and 9.99 and a limit of 5, the index stops at 2 and the pack at 1 is
    // taken, the one for 4.99.
    std::size_t index = 1;
    while (index < packs.size() && packs[index].price <= highestPrice)
        ++index;
    cached = packs[index - 1].credits;
    return cached;
}

// Asks the game's behavior once and keeps the text. The behavior must be in place by the first
// call, since its pointer is used unchecked.
const std::string& GameEcon::titleFormat() {
    if (!*titleFormatSet) {
        cachedTitleFormat = App::getBehavior()->GetTitleFormat();
        titleFormatSet = true;
    }
    return *cachedTitleFormat;
}

// Takes the target from the level position if that keeps one of its own, otherwise from the saved
// Prefs. In both, 0 means not set yet: the initial value is stored and returned. A knob that
// changes the initial value later therefore does not move a target already stored.
int GameEcon::ExtraWordsTarget() {
    LevelPositionPort& position = Port<LevelPositionPort>::get();
    if (const auto own = position.ownExtraWordsTarget()) {
        if (*own != 0)
            return *own;
        position.setOwnExtraWordsTarget(*InitialExtraWordsReq);
        return *InitialExtraWordsReq;
    }
    // Stored before the read below, so the first call already returns the initial value.
    if (Prefs::extraTarget() == 0)
        Prefs::setExtraTarget(*InitialExtraWordsReq);
    return Prefs::extraTarget();
}
