#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
} // namespace engine

/// A letter that the player can select, with a highlight that fades in over its face.
class LetterTile : public engine::Component {
public:
    engine::Ref<engine::Label> letterText;
    engine::Ref<engine::Image> highlight;
    engine::Ref<engine::Node> bgRect;

    /// Adds the looks of a square tile to the node that holds this component.
    void build(float side);

    virtual std::string letter() const;
    virtual void setLetter(const std::string& value);
    virtual void SetLetter(const std::string& letterString) { setLetter(letterString); }

    void SetHighlight(bool state);
    /// The area that selects it.
    engine::Node* CollisionRect() const { return bgRect; }

protected:
    void onStart() override;

private:
    /// The highlight's share of the tile's lower edge.
    engine::Ref<engine::Image> highlightLip;
    /// What swells when it is selected.
    engine::Ref<engine::Node> body;
};
