/*
 * Builds a hidden popup once and refills it for each result. build makes the node tree, keeps
 * references to the parts that change and leaves the root inactive. Show writes the texts, bar and
 * stars from a ClearPanelInfo, activates the root and starts the animations, and Hide only
 * deactivates it, so the same nodes serve the next result. The continue button emits OnContinue
 * and does not hide the panel, which is left to whoever listens.
 */
#include "games/common/ClearPanel.h"

#include "core/text/Localization.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

#include <algorithm>

using namespace engine;

namespace {

// Seconds from Show until the continue button appears and takes presses.
constexpr float kContinueDelay = 1.0f;

std::string localize(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

} // namespace

Node& clearStars(Node& parent, const look::At& where) {
    Node& row = look::box(parent, "Stars", where.orSize({640, 250}));
    // The middle star comes last so that it lies over its neighbours: it reaches 135 to each side,
    // while theirs begin 115 from the centre. Show walks the children in this same order, so one
    // star lights the left, two light both sides, and the third fills the middle.
    for (const look::At& place :
         {look::at(-210, -25, {190, 190}), look::at(210, -25, {190, 190}), look::at(0, 5, {270, 270})}) {
        Label& star = look::glyph(row, place, look::icon::kStar, look::kGold);
        star.shadowColor = look::darker(look::kGold, 0.3f);
        star.shadowOffset = {0, -9};
        // Tilts the side stars away from the middle one: -210 gives 15 degrees, 210 gives -15, and
        // the centre stays upright.
        star.node().rotation = -place.offset.x / 14;
    }
    return row;
}

std::string chapterPercentText(int levelInChapter, int levelsInChapter) {
    // The divisor is at least 1, so a chapter without levels cannot divide by zero; 3 of 0 gives
    // 300, which the clamp brings down to 100.
    const float percent = std::clamp(
        static_cast<float>(levelInChapter) * 100.0f / static_cast<float>(std::max(1, levelsInChapter)), 0.0f, 100.0f);
    return formatValue(percent, "#,##0");
}

ClearPanel& ClearPanel::build(Node& parent) {
    Node& root = look::box(parent, "CompletePopup", look::at(0, -100, {1080, 1920}).orSize({1080, 1920}));
    root.stretch();
    ClearPanel& clear = root.add<ClearPanel>();
    // Over the whole of a wide window too, where a game's parts may stand beside the stage.
    root.addChild("Shade").stretch(Insets::all(-4000)).add<Image>(kBlack.withAlpha(0.45f)).blocksInput = true;
    // The letter-wheel games' clear popup: a panel under a ribbon, rays and confetti.
    const look::Popup popup =
        look::popupPanel(root, {.title = look::literal(" "), .size = {860, 660}, .closable = false, .celebrate = true});
    clear.panel = popup.panel;
    clear.title = popup.title;
    Node& face = *popup.panel;
    popup.panel->anchoredPosition.y = 0;

    clear.stars = clearStars(root, look::at(0, 530));

    // Progress and reward are built around the same spot of the panel, so just one of the two
    // groups may be active at a time; Show switches them.
    Node& progress = look::box(face, "Progress", look::at(0, 40, {700, 200}));
    clear.progress = look::progressBar(progress, look::at(0, -40, {640, 40}), look::Ground::Panel);
    clear.progressText = look::label(progress, look::at(0, 40, {640, 60}), look::literal(""), 40, look::theme().ink);
    clear.progressGroup = progress;

    Node& reward = look::box(face, "Reward", look::at(0, 40, {700, 260}));
    look::coinPile(reward, look::at(0, 50, {300, 140}));
    clear.rewardText = look::coinAmount(reward, look::at(0, -70, {400, 100}), "");
    clear.rewardGroup = reward;

    // The lambda holds the component by reference, which works because the button sits under the
    // node that owns the component.
    clear.continueButton = look::mainButton(face, look::bottom(0, 110, {480, 150}), look::Text("continue"),
                                            [&clear] { clear.OnContinue.emit(); });
    clear.continueButton->node().name = "Continue";
    root.setActive(false);
    return clear;
}

void ClearPanel::Show(const ClearPanelInfo& info) {
    using Kind = ClearPanelInfo::Kind;
    const bool chapterDone = info.kind == Kind::ChapterClear;
    // Only ChapterClear changes the rest of the panel; TimesUp differs from a level clear in its
    // title alone and shares its progress, button text and sound.
    title->text = info.kind == Kind::TimesUp ? toUpper(localize("times_up", "Times Up!"))
                  : chapterDone              ? localize("chapter_clear_upper", "CHAPTER CLEAR")
                                             : localize("level_complete_upper", "LEVEL COMPLETE");
    const int levels = std::max(1, info.levelsInChapter);
    // Level 7 of 8 fills the bar to 0.875.
    progress->setValue(std::clamp(static_cast<float>(info.levelInChapter) / static_cast<float>(levels), 0.0f, 1.0f));
    progressText->text = format(localize("chapter_#_#_pct_upper", "CHAPTER {0} - {1}%"), info.chapter,
                                chapterPercentText(info.levelInChapter, levels));
    // A chapter's last level shows its reward in place of the progress.
    progressGroup->setActive(!chapterDone);
    rewardGroup->setActive(chapterDone);
    rewardText->text = "+" + info.reward.toString();
    look::setText(*continueButton->label, look::Text(chapterDone ? "collect" : "continue"));

    node().setActive(true);
    look::popIn(*panel);
    const int shown = std::clamp(info.stars, 0, 3);
    stars->setActive(shown > 0);
    float delay = 0.1f;
    // Stars past the count are switched off rather than removed, so a later Show can bring them
    // back. The delay grows before it is used, so the stars pop in after 0.22, 0.34 and 0.46
    // seconds.
    for (int index = 0; Node * star : stars->children()) {
        star->setActive(index++ < shown);
        look::popIn(*star, delay += 0.12f);
    }
    // Reset on each Show, since the button is still active and pressable from the previous one.
    continueButton->setInteractable(false);
    continueButton->node().setActive(false);
    callLater(kContinueDelay, [this] {
        continueButton->node().setActive(true);
        continueButton->setInteractable(true);
        look::popIn(continueButton->node());
    });
    playSound(chapterDone ? WGAudioDefinition::GeneralClip::ChapterComplete
                          : WGAudioDefinition::GeneralClip::LevelComplete);
}

void ClearPanel::Hide() {
    node().setActive(false);
}

bool ClearPanel::IsShowing() const {
    return node().activeSelf();
}
