/*
 * Offers an experienced player a jump past the early levels. The tutorial manager supplies the
 * target level, which onEnable puts into the explanation and Skip reads again when the player
 * accepts.
 */
#include "shell/tutorial/WGAdvancedPlayerPopup.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/values/Format.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/look/Look.h"

using namespace engine;

void WGAdvancedPlayerPopup::build() {
    const look::Popup popup = look::popup(node(), {.title = "advanced_player_upper", .onClose = [this] { Close(); }});
    Node& panel = *popup.panel;
    Label& school = look::glyph(panel, look::sized(170, 170), look::icon::kSchool, look::theme().accent);
    school.shadowColor = look::darker(look::theme().accent, 0.3f);
    school.shadowOffset = {0, -8};
    explanation = look::body(panel, look::sized(720), look::literal({}));
    SkipBtn = look::mainButton(panel, {}, "skip_ahead_upper", [this] { Skip(); });
    SkipBtn->node().name = "SkipAhead";
    look::secondaryButton(panel, {}, "no_thanks_upper", [this] { Close(); }).node().name = "NoThanks";
}

void WGAdvancedPlayerPopup::onEnable() {
    // The knobs may have changed the level since the popup was built.
    const int target = WGFTUXManager::Instance() ? WGFTUXManager::Instance()->AdvancedPlayerLevelSkip() : 0;
    // Without a manager the text names level 0.
    look::setText(*explanation, {"advanced_player_explanation", {formatValue(target)}});
}

void WGAdvancedPlayerPopup::Skip() {
    // The button is switched off at the first press, so a second press before the popup is gone
    // cannot skip twice.
    if (!SkipBtn->interactable())
        return;
    SkipBtn->setInteractable(false);
    WGFTUXManager* manager = WGFTUXManager::Instance();
    if (manager) {
        PlayerProperties& properties = *App::Player()->Properties();
        // The level is stored and saved before the jump, so the record is already in place when
        // SkipToLevel runs.
        properties.AdvancedSkipLevel = manager->AdvancedPlayerLevelSkip();
        properties.Save();
        manager->SkipToLevel(properties.AdvancedSkipLevel);
    }
    // Reached without a manager too; then nothing is saved and the popup only closes.
    Close();
}

void WGAdvancedPlayerPopup::Close() {
    WGWindow::CloseWindow(node());
}
