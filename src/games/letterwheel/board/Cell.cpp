/*
 * Draws one answer box and moves its letter tile between hidden, flying and resting. The tile
 * appears in place through SetAndShowText or ShowHint, or Animate lifts it out of the cell and
 * flies it in from the word preview; ShowHint and the flight both end in OnMoveToComplete. The
 * flag isShown records that the letter counts as revealed, while the tile's active state tells
 * what is on screen, and the two may differ while a word flies in. Tweens come back to
 * originLetterScale, so SetScale must run before them. Call build before anything else.
 */
#include "games/letterwheel/board/Cell.h"

#include "core/util/CUtils.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "games/letterwheel/board/LineWord.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/wheel/TextPreview.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

constexpr float kFlightSeconds = 0.2f;
constexpr float kFlightBend = -0.3f;
constexpr float kBumpScale = 1.3f;
constexpr float kBumpSeconds = 0.15f;
constexpr float kCoinFadeSeconds = 0.4f;
constexpr float kShakeDistance = 0.05f * kCanvasUnitsPerWorldUnit;
constexpr float kShakeDegrees = 15;
constexpr float kCornerRadius = 16;

/// Makes a piece follow the size of its cell.
Image& filling(Image& piece) {
    piece.node().stretch();
    return piece;
}

} // namespace

void Cell::build() {
    const look::At square = look::sized(kDesignSide, kDesignSide);
    node().setSize(square.size);
    hollow = look::emptyCell(node(), square);
    starredCoinGroup = look::coin(node(), look::sized(kDesignSide * 0.6f, kDesignSide * 0.6f)).node();
    starredCoinGroup->setActive(false);
    const look::Tile& tile = look::tile(node(), square, {});
    letterGroup = tile.node();
    letterText = tile.letter;
    letterGroup->setActive(false);
}

// Leaves isShown alone: Animate uses this for letters that the row has already counted as
// revealed.
void Cell::SetText() {
    letterText->text = letter;
    letterGroup->setActive(!letter.empty());
}

void Cell::SetAndShowText() {
    isShown = true;
    SetText();
}

void Cell::SetScale(Vec2 newScale) {
    originLetterScale = letterGroup->scale = hollow->node().scale = starredCoinGroup->scale = newScale;
}

void Cell::ShowStarred() {
    isStarred = true;
    starredCoinGroup->setActive(true);
}

void Cell::ShowHint() {
    SetAndShowText();
    OnMoveToComplete();
    if (isStarred) {
        // The bonus is still to be won, so its coin moves to the tile's corner.
        starredCoinGroup->moveToFront();
        starredCoinGroup->scale = originLetterScale * 0.55f;
        starredCoinGroup->anchoredPosition = node().size() * 0.38f;
    }
}

void Cell::Animate() {
    const Node& preview = TextPreview::instance()->text->node();
    const Vec2 start = preview.worldPosition();
    const Vec2 end = node().worldPosition();
    SetText();
    letterGroup->setParent(MonoUtils::instance()->textFlyTransform);
    // The scale is read after the change of parent and before the preview's replaces it, so the
    // flight ends at the size that the tile has in its new parent.
    const Vec2 landedScale = std::exchange(letterGroup->scale, preview.scale);
    letterGroup->setWorldPosition(start);
    tween(letterGroup).scale(landedScale, kFlightSeconds);
    tween(letterGroup)
        .worldPath({CUtils::GetMiddlePoint(start, end, kFlightBend), end}, kFlightSeconds, PathShape::CatmullRom)
        .boundTo(this)
        .onComplete([this] { OnMoveToComplete(); });
    if (isStarred) {
        // The coin rises one world unit in 0.2 seconds and goes on fading until 0.4.
        tween(starredCoinGroup).worldPosition(end + Vec2(0, 1), kFlightSeconds);
        tween(starredCoinGroup->get<Image>()).alpha(0, kCoinFadeSeconds);
        playSound("WordStarredSuccess");
    }
}

// The tile returns to its cell and its resting pose before the bump starts. The bump's two loops
// go up to 1.3 times the resting scale and back, so it ends where it began. ShowHint comes here
// without any flight.
void Cell::OnMoveToComplete() {
    killTweens(letterGroup);
    letterGroup->setParent(&node(), Keep::Local);
    ResetLetterGroup();
    tween(letterGroup).scale(originLetterScale * kBumpScale, kBumpSeconds).loops(2, Loop::BackAndForth);
    flash(look::theme().accent);
}

void Cell::flash(Color color) {
    Image& face = *letterGroup->get<look::Tile>()->faceImage;
    // A second flash in quick succession would otherwise leave two tweens pulling at one tint.
    killTweens(&face);
    face.tint = color;
    tween(face).tint(kWhite, 0.5f);
}

void Cell::ShowExists() {
    // A tile under another parent is still flying. Stopping its tweens here would cut off the one
    // that brings it home.
    if (letterGroup->parent() != &node())
        return;
    killTweens(letterGroup);
    ResetLetterGroup();
    flash(look::kFestive[1]);
    tween(letterGroup).shakePosition(Vec2(kShakeDistance), 0.75f);
    // The turn lasts 1 second and the shift 0.75, so the reset waits for the longer of the two.
    tween(letterGroup).shakeRotation(kShakeDegrees, 1).boundTo(this).onComplete([this] { ResetLetterGroup(); });
}

void Cell::ResetLetterGroup() {
    letterGroup->anchoredPosition = {0, 0};
    letterGroup->rotation = 0;
    letterGroup->scale = originLetterScale;
}

void Cell::TryDisplayWord() {
    // A crossword moves its cells from their rows to the board, so there may be no row above this
    // one.
    if (LineWord* line = node().getInParents<LineWord>())
        line->DisplayDefiniton();
}

void Cell::SetPickerHintSpriteSwap(bool state) {
    node().getOrAdd<Button>().setInteractable(state);
    // The mark is made the first time that the box is picked, and from then on is just switched on
    // and off.
    if (!pickedMark && !state) {
        const look::At square = look::sized(kDesignSide, kDesignSide);
        if (pickedSprite) {
            Image& mark = filling(look::plate(node(), square, look::theme().accent, kCornerRadius));
            mark.sprite = pickedSprite;
            pickedMark = mark.node();
        } else {
            // Raised on its lip like the tile that will take its place, so that the choice reads at a glance.
            look::Tile& mark = look::tile(node(), square, {});
            mark.setSelected(true);
            mark.node().name = "Picked";
            look::glyph(*mark.face, look::sized(kDesignSide * 0.5f, kDesignSide * 0.5f), look::icon::kTarget,
                        look::theme().ink.withAlpha(0.7f));
            mark.node().stretch();
            pickedMark = mark.node();
        }
    }
    if (pickedMark)
        pickedMark->setActive(!state);
}

void PebbletCell::RecolorCell() {
    letterGroup->get<look::Tile>()->setShape(kCornerRadius / 2, 3);
}

void PebbletCell::SetPickerHintSpriteSwap(bool state) {
    Cell::SetPickerHintSpriteSwap(state);
    if (!highlightChild) {
        // Takes its size once, from the cell as it is now, so the cell must have been placed
        // before the first call.
        highlightChild = node().addChild("highlight").place({0, 0}, node().size() * 1.15f);
        highlightChild->add<Image>(Sprite::roundedOutline(kCornerRadius, 4));
    }
    highlightChild->setActive(!state);
}
