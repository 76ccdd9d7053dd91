#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Label;
} // namespace engine

enum class HintKind { Plain, Picker, Mega };

/// The parts of a hint button: a round icon over a price tag, with the full price struck through beside it while a
/// discount runs. Every game's hint buttons and the tutorials' free copies are made of it.
struct HintButtonLook {
    /// Builds the parts inside a node, which the caller places; its middle is the middle of the round button.
    static HintButtonLook build(engine::Node& group, HintKind kind);

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> costText;
    /// Hidden at first.
    engine::Ref<engine::Node> crossedOutCost;
    engine::Ref<engine::Label> crossedOutText;
};

/// Marks the node that holds one of the game screen's hint buttons, so that the hint tutorials can find it.
class HintButtonGroup : public engine::Component {
public:
    explicit HintButtonGroup(HintKind kind) : kind(kind) {}

    /// The active group of that kind, if the screen has one.
    static engine::Node* find(HintKind kind);

private:
    HintKind kind;
};

/// Builds a hint button of the game screen: the look, its mark for the tutorials and, on the plain hint, the reminder.
HintButtonLook buildHintButtonGroup(engine::Node& group, HintKind kind);
