/*
 * Shows two things over the same spot: a pill with the word being traced, and a message that
 * floats up and vanishes. The message gives way to the pill, since its routine waits until the
 * preview is hidden.
 */
#include "games/common/WordTextMessage.h"

#include "engine/motion/Tween.h"
#include "ui/look/Look.h"

using namespace engine;

namespace WordSearch {

WordTextMessage& WordTextMessage::build(Node& parent) {
    WordTextMessage& messages = parent.add<WordTextMessage>();
    look::Pill& pill = look::pill(parent, look::at(0, 0, {0, 100}), look::literal(""));
    pill.minWidth = 160;
    messages.preview = pill;
    Node& line = look::row(parent, "Message", look::at(0, 0, {600, 110}), 16);
    look::coin(line, look::sized(90, 90));
    look::label(line, look::sized(240, 110), look::literal(""), 84, look::kGold).outlineWidth = 6;
    line.setActive(false);
    messages.message = line;
    return messages;
}

void WordTextMessage::ShowPreview(const std::string& text) {
    if (preview) {
        preview->node().setActive(true);
        look::setText(*preview->label, look::literal(text));
    }
}

void WordTextMessage::HidePreview() {
    if (preview)
        preview->node().setActive(false);
}

bool WordTextMessage::previewShown() const {
    return preview && preview->node().activeSelf();
}

void WordTextMessage::ShowMessage(const std::string& textMessage, bool showCoin, float delay, int /*coinsAwarded*/) {
    // Set before the routine starts, so that it already reads true during the delay.
    isShowingMessage = true;
    start(showing(textMessage, showCoin, delay));
}

// The text is taken by value because the routine outlives the call that started it.
Routine WordTextMessage::showing(std::string text, bool showCoin, float delay) {
    if (delay > 0)
        co_await seconds(delay);
    while (previewShown())
        co_await nextFrame();
    if (message) {
        Node& line = *message;
        // Child 0 is the coin and child 1 the label, in the order build adds them.
        line.child(0).setActive(showCoin);
        if (Label* label = line.child(1).get<Label>()) {
            label->text = text;
            label->color = label->color.withAlpha(1);
        }
        line.anchoredPosition = {0, 0};
        line.setActive(true);
        look::popIn(line);
        co_await seconds(0.5f);
        co_await tween(line).anchoredY(120, 0.8f);
        line.setActive(false);
    }
    isShowingMessage = false;
}

} // namespace WordSearch
