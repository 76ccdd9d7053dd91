/*
 * Settles what a finished chapter pays and runs the level-clear popup, the chapter-clear popup and
 * the short praise word shown during play. The reward is granted apart from the popup that
 * presents it: coins go into the balance at once, while a hint discount is only marked in the
 * secure preferences until the player collects it. The chapter popup therefore reads that mark to
 * choose its look, and for coins it replays a credit already made. Both popups close their own
 * window first and then hand control to the level's controller, if there still is one.
 */
#include "games/letterwheel/clear/ClearPopups.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "engine/base/Random.h"
#include "engine/draw/Label.h"
#include "engine/draw/Particles.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "games/common/ClearPanel.h"
#include "games/common/ExtraProgress.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/play/MainController.h"
#include "shell/ShellBehavior.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindow.h"

using namespace engine;
using Clip = WGAudioDefinition::GeneralClip;

namespace {

// Present from the grant until the discount is collected. It is a plain flag, so granting a second
// discount before then still leaves one to collect.
constexpr const char* kDiscountWaitingKey = "chapter_discount_waiting";

struct Praise {
    const char* key;
    const char* text;
};
// ShowRandom takes its range from the size of this table, so an added entry joins the draw with no
// other change.
constexpr Praise kCompliments[] = {
    {"amazing_upper_ex", "AMAZING!"}, {"fantastic_upper_ex", "FANTASTIC!"},   {"sweet_upper_ex", "SWEET!"},
    {"whoa_upper_ex", "WHOA!"},       {"incredible_upper_ex", "INCREDIBLE!"}, {"spectacular_upper_ex", "SPECTACULAR!"},
    {"wow_upper_ex", "WOW!"},         {"super_upper_ex", "SUPER!"},           {"great_upper_ex", "GREAT!"},
    {"awesome_upper_ex", "AWESOME!"}};

} // namespace

// Gives one reward or the other, never both. With a frequency of 3, chapters 3 and 6 earn the
// discount, while 4 and 5 earn coins. The frequency is tested before the modulo, so zero turns
// discounts off instead of dividing by zero.
void ChapterReward::grant(int chapter) {
    const int frequency = *GameEcon::hintDiscountChapterFreq;
    if (WGHintDiscountManager::Instance() && frequency > 0 && chapter % frequency == 0)
        securePrefs().setBool(kDiscountWaitingKey, true);
    else
        CurrencyController::CreditBalance(*GameEcon::ChapterClearedReward, "Chapter Complete");
}

bool ChapterReward::discountWaiting() {
    return WGHintDiscountManager::Instance() && securePrefs().getBool(kDiscountWaitingKey);
}

// Uses the manager without a null check, so call it only after discountWaiting has returned true.
// The setting is in minutes and the manager takes seconds: 15 would add 900.
void ChapterReward::collectDiscount() {
    securePrefs().remove(kDiscountWaitingKey);
    WGHintDiscountManager::Instance()->AddSeconds(*GameEcon::hintDiscountChapterMinutes * 60);
}

void WGLevelClearPopup::build() {
    Node& panel = *look::popup(node(), {.title = "level_clear_upper", .closable = false, .celebrate = true}).panel;
    clearStars(panel, look::sized(640, 250));
    text_chapter = look::heading(panel, {}, look::literal({}));
    look::ProgressBar& bar = look::progressBar(panel, look::sized(660, 60), look::Ground::Panel);
    chapter_progress_group = bar.node();
    progress = bar.node().add<ExtraProgress>();
    text_progress = bar.label;
    look::label(panel, look::sized(720, 110), "tap_to_continue", 48, look::theme().mutedInk());
    // Stretched over the popup's whole node, so a tap need not hit the caption.
    node().addChild("Continue").stretch().add<Button>().clicked.connect(this, [this] { OnClick_TapToContinue(); });
}

void WGLevelClearPopup::onEnable() {
    UpdateUI();
    // The delay grows before each use, so the stars pop in at 0.22, 0.34, 0.46 seconds and so on.
    // They are found through the heading's parent, which ties this loop to both being children of
    // the same panel.
    float delay = 0.1f;
    for (Node* star : text_chapter->node().parent()->find("Stars")->children())
        look::popIn(*star, delay += 0.12f);
    playSound(Clip::LevelComplete);
}

void WGLevelClearPopup::UpdateUI() {
    QRDataParser& source = *QRDataParser::Instance();
    text_chapter->text = format("{0} {1}", Localization::Localize("chapter_upper", "CHAPTER"),
                                ShellBehavior::ShownChapter(Prefs::currentChapter()));
    chapter_progress_group->setActive(!source.FreePlayMode());
    // At least 1, because the percentage below divides by it. Level 3 of 12 gives 25%, and a level
    // number beyond the chapter's count is held at 100%.
    progress->target = static_cast<float>(std::max(1, source.GetNumLevelsInChapter(Prefs::currentChapter())));
    progress->setCurrent(static_cast<float>(source.CurrentLevel().ChapterLevel));
    text_progress->text = formatValue(std::min(progress->current() * 100 / progress->target, 100.0f), "##,##0") + "%";
}

void WGLevelClearPopup::OnClick_TapToContinue() {
    WGWindow::CloseWindow(node());
    // The player may have gone home while this popup was waiting behind the settings.
    if (MainController* controller = MainController::instance())
        controller->OnLevelClearClosed();
}

void WGChapterClearPopup::build() {
    Node& panel = *look::popup(node(), {.title = "chapter_clear_upper", .closable = false, .celebrate = true}).panel;
    const look::At rewardArea = look::sized(720, 400);
    CoinRewardGroup = look::box(panel, "Coins", rewardArea);
    look::coinPile(*CoinRewardGroup, look::at(0, 70));
    coinRewardAmount = look::heading(*CoinRewardGroup, look::at(0, -135, {700, 130}), look::literal({}), 104);

    HintDiscountRewardGroup = look::box(panel, "Discount", rewardArea);
    Image& disc = look::plate(*HintDiscountRewardGroup, look::at(0, 95, {210, 210}), look::theme().accent, 105);
    look::glyph(disc.node(), look::sized(140, 140), look::icon::kHint, look::theme().ink);
    look::label(*HintDiscountRewardGroup, look::at(0, -60, {700, 70}), "chapter_cheaper_hints", 50,
                look::theme().mutedInk());
    HintDiscountMinutesText =
        look::heading(*HintDiscountRewardGroup, look::at(0, -145, {700, 110}), look::literal({}), 84);

    // Fixed at full here, since onEnable does not touch it.
    look::ProgressBar& bar = look::progressBar(panel, look::sized(660, 60), look::Ground::Panel);
    bar.setValue(1);
    bar.label->text = "100%";
    collectButton = look::mainButton(panel, {}, "collect", [this] { OnCollectClicked(); });
    coinsAnimControl = look::coinFlight(node());
    coinsAnimControl->OnCompleteCallback = [this] { OnCoinsAnimFinished(); };
}

void WGChapterClearPopup::onEnable() {
    const bool discount = ChapterReward::discountWaiting();
    CoinRewardGroup->setActive(!discount);
    HintDiscountRewardGroup->setActive(discount);
    // The coins are already in the balance by now, so the counter starts at the balance less the
    // reward. With 500 credits and a reward of 25 it opens at 475 and climbs to 500 on collecting.
    // A discount subtracts nothing.
    curr_reward = discount ? Decimal() : *GameEcon::ChapterClearedReward;
    coinRewardAmount->text = "+" + formatValue(curr_reward, *GameEcon::numberFormatInt);
    HintDiscountMinutesText->text =
        format(Localization::Localize("#_minutes", "{0} Minutes"), *GameEcon::hintDiscountChapterMinutes);
    coinsAnimControl->Set(App::Player()->credits() - curr_reward);
    // Collecting disables the button, so a popup shown again needs it switched back on.
    collectButton->setInteractable(true);
    playSound(Clip::ChapterComplete);
}

void WGChapterClearPopup::OnCollectClicked() {
    if (!collectButton->interactable())
        return;
    // Disabled before anything is paid out or animated, so a second tap during the coin flight
    // returns early.
    collectButton->setInteractable(false);
    if (ChapterReward::discountWaiting()) {
        ChapterReward::collectDiscount();
        // No coins fly for a discount, so the step that ends the animation is called directly.
        OnCoinsAnimFinished();
    } else {
        coinsAnimControl->Play(App::Player()->credits() - curr_reward, App::Player()->credits());
    }
}

void WGChapterClearPopup::OnCoinsAnimFinished() {
    WGWindow::CloseWindow(node());
    if (MainController* controller = MainController::instance())
        controller->OnChapterClearClosed();
}

void WGCompliment::build() {
    displayText = look::skyLabel(node(), look::sized(900, 130), look::literal({}), 96);
    displayText->outlineWidth = 9;
    displayText->outlineColor = look::theme().ink;
    displayText->color = look::lighter(look::theme().accent);
    displayText->node().setActive(false);
}

// The word's active state doubles as the busy mark: it is on from the start of a showing to the
// end of its last tween.
bool WGCompliment::IsAvailable2Show() const {
    return IsEnabled && !displayText->node().activeSelf();
}

void WGCompliment::ShowRandom() {
    if (!IsAvailable2Show())
        return;
    const Praise& praise = kCompliments[engine::random().below(std::size(kCompliments))];
    displayText->text = Localization::Localize(praise.key, praise.text);
    Node& word = displayText->node();
    // Scaled to nothing before it is activated, so the word is busy yet unseen during the opening
    // wait. Activating it only after the wait would let another call start a second sequence on
    // the same label.
    word.scale = Vec2(0);
    word.setActive(true);
    // It waits for the traced word, whose place it takes, to fade.
    sequence(this)
        .appendInterval(0.3f)
        .appendCall([this] { look::sparkleAt(node()); })
        .append(tween(word).scale(1, 0.3f).ease(Ease::OutBack))
        .appendInterval(0.6f)
        .append(tween(word).scale(0, 0.2f).ease(Ease::InBack))
        .onComplete([&word] { word.setActive(false); });
}
