#pragma once

#include "engine/draw/Graphic.h"

namespace engine {
class Label;
class TextField;
} // namespace engine

/// Lets only some kinds of character into a text field.
class InputFieldPlus : public engine::Component {
public:
    /// The one on its node when empty.
    engine::Ref<engine::TextField> inputField;
    bool LetterOrDigit = true, WhiteSpace = true, Punctuation = true;
    std::u32string Additional;

    /// The character, or 0 when it is not allowed.
    char32_t MyValidate(char32_t typed) const;

protected:
    void onStart() override;
};

enum class DefaultDataType { NONE, SUPPORT_ID, VERSION, EMAIL, CLUB_BONUS_CREDITS, CLUB_LEVELUP, CLUB_BIGWIN };

/// The texts that support asks a player for.
struct UIDataBinding {
    static std::string BindData(DefaultDataType type);
};

/// An image that is switched off while it is fully transparent.
class ImageHider : public engine::Image {
public:
    using Image::Image;

    void SetColor(engine::Color next);
};

class ToggleableComponent : public engine::Component {
public:
    const std::string& GetName() const { return node().name; }
    void Toggle() { node().setActive(false); }
};

/// Shows a node from a player level on, or only below it.
class ToggleEnabledByPlayerLevel : public engine::Component {
public:
    int playerLevel = 1;
    bool enableAtLevel = true;
    /// When it looks: on creation, on its first frame, and whenever it is enabled.
    bool awake = false, start = true, enable = false;
    /// Its own node when empty.
    engine::Ref<engine::Node> target;
    /// False hides its own node during a daily challenge.
    bool ToggleInDailyChallenge = true;

    int getLevelReq() const { return playerLevel; }

protected:
    void onCreate() override { applyIf(awake); }
    void onStart() override { applyIf(start); }
    void onEnable() override { applyIf(enable); }

private:
    void applyIf(bool wanted);
};

/// Colours a label by the toggle on its node.
class OnToggleChangeTextColor : public engine::Component {
public:
    engine::Color enabledTextColor, disabledTextColor;
    engine::Ref<engine::Label> labelColor;

    void changeTextColorOnToggle();
};

/// Lines up the active children of a node at a fixed pitch, and sizes the node around them.
class ListView {
public:
    enum class Type { Verticle, Horizontal };

    /// With snap, half an item's room is left at each end.
    ListView(engine::Component& behaviour, Type type, engine::Node& root, float itemSize, bool snap);

    void Build() const;
    void DisappearItems(const std::vector<int>& indexes, float delay = 0) const;

private:
    engine::Ref<engine::Component> behaviour;
    Type type;
    engine::Ref<engine::Node> root;
    float itemSize;
    bool snap;
};
