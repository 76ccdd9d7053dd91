#pragma once

#include "engine/scene/Component.h"

namespace look {
class Pill;
}

namespace WordSearch {

/// The word being traced, in a pill over the board, and short floating messages such as a coin bonus.
class WordTextMessage : public engine::Component {
public:
    engine::Ref<look::Pill> preview;
    engine::Ref<engine::Node> message;

    /// True from the call until the message has faded.
    bool isShowingMessage = false;

    void ShowPreview(const std::string& text);
    void HidePreview();
    bool previewShown() const;
    /// Waits the delay and until the preview is hidden, shows the text (with a coin when asked), then fades it.
    void ShowMessage(const std::string& textMessage, bool showCoin, float delay, int coinsAwarded);

    /// Builds the pill and the message under a node, and the component on it.
    static WordTextMessage& build(engine::Node& parent);

private:
    engine::Routine showing(std::string text, bool showCoin, float delay);
};

} // namespace WordSearch
