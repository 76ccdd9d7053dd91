#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Group;
class Image;
class Label;
} // namespace engine

/// The strip above the wheel that shows the word being traced, and then by its colour what the board made of it.
class TextPreview : public engine::Component {
public:
    /// Null outside a level.
    static TextPreview* instance();

    /// The wheel's tiles in slot order.
    std::vector<std::string> tileStrings;
    engine::Ref<engine::Label> text;
    engine::Color answerColor, validColor, wrongColor, existColor, defaultColor;

    /// Adds the looks to the node that holds this component.
    void build();

    void SetIndexes(const std::vector<int>& indexes);
    void SetActive(bool isActive, bool useButtons);
    const std::string& GetText() const;
    void SetText(const std::string& textStr);
    void ClearText() { SetText({}); }

    void SetAnswerColor() { setColor(answerColor); }
    void SetValidColor() { setColor(validColor); }
    void SetExistColor() { setColor(existColor); }
    void SetDefaultColor() { setColor(defaultColor); }
    /// Also shakes its head.
    void SetWrongColor();

    void FadeIn();
    void FadeOut();
    bool IsInvisibleOrFading() const;

protected:
    void onStart() override;

private:
    void setColor(engine::Color color);
    void OnUpdate(float value);
    void endWord(bool submit);

    engine::Ref<engine::Node> content, submitButton, denyButton;
    engine::Ref<engine::Group> canvasGroup;
    engine::Ref<engine::Image> backgroundImage;
    bool isFading = false;
};
