/*
 * Dresses a node as a letter tile and animates its selection. build must run before the letter or
 * highlight is used, because it fills the references that the other methods follow.
 */
#include "games/common/LetterTile.h"

#include "engine/draw/Label.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

constexpr float kHighlightSeconds = 0.2f;
constexpr float kSelectedScale = 1.1f;

/// The same shape in another colour, over the original and under what stands on it.
Image& overlay(Image& original, Color color) {
    Node& cover = original.node().addChild("Highlight").stretch();
    // First among the children, so the cover is drawn beneath the siblings that stand on the face,
    // such as the letter.
    cover.setSiblingIndex(0);
    Image& image = cover.add<Image>(original.sprite, color);
    image.tint.a = 0;
    return image;
}

} // namespace

void LetterTile::build(float side) {
    node().setSize(Vec2(side));
    bgRect = node();
    const look::Tile& tile = look::tile(node(), look::sized(side, side), {});
    body = tile.node();
    letterText = tile.letter;
    // A tile may hold more than one letter.
    letterText->minFontSize = letterText->fontSize / 3;
    highlight = overlay(*tile.faceImage, look::theme().accent);
    highlightLip = overlay(*tile.lipImage, look::theme().accentLip());
}

void LetterTile::onStart() {
    if (highlight)
        highlight->tint.a = 0;
}

std::string LetterTile::letter() const {
    return letterText->text;
}

void LetterTile::setLetter(const std::string& value) {
    letterText->text = value;
}

void LetterTile::SetHighlight(bool state) {
    for (Image* image : {highlight.get(), highlightLip.get()}) {
        // Stops a fade still running from the last change, so that quick selecting and deselecting
        // never leaves two tweens pulling at one image.
        killTweens(image);
        tween(image).tint(kWhite.withAlpha(state ? 1 : 0), kHighlightSeconds).ease(Ease::OutCubic).unscaled();
    }
    killTweens(body);
    // OutBack overshoots 1.1 a little before settling. The swell is applied to body, while
    // CollisionRect goes on returning bgRect.
    tween(body).scale(state ? kSelectedScale : 1, kHighlightSeconds).ease(Ease::OutBack).unscaled();
}
