/*
 * Runs the play screen of a word-guessing game: a history of scored guesses, an input row, a
 * letter keyboard, a hint button and a level-complete popup. A key press fills the input row's
 * first empty cell; a submitted row waits for its tile animations, checks the word and passes it
 * to the controller, while a history row scores the word it is given. The views find one another
 * through BurrowlyController, which also keeps the letters known to be absent, and the keyboard
 * recolours itself from that record. The input row's allowInput flag guards typing, erasing,
 * clearing, submitting and hints, so the order in which it is released matters to the delayed
 * calls and routines below.
 */
#include "games/hiddenword/views/GameViews.h"

#include "games/common/PuzzleLanguage.h"
#include "ui/lists/GridEffects.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/PlayArea.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackerManager.h"
#include "shell/Notices.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace Burrowly {
namespace {

// Face and lip colours of a tile scored right or near. The keyboard reuses the correct pair for a
// key whose letter is already given at the cursor.
constexpr Color kCorrectFace = Color::hex(0x6CC46E), kCorrectLip = Color::hex(0x3F8E47);
constexpr Color kNearFace = Color::hex(0xFFB957), kNearLip = Color::hex(0xC9822A);
// Divided by the number of letters where it is used, so the stagger of a retreating row stays
// under this total. With five letters cleared, the first tile waits 4 * 0.033 / 5, about 0.026 s,
// and the last does not wait.
constexpr float kBackTrackDelay = 0.033f;
// The span of the wave of light over a solved word, from its first tile to its last.
constexpr float kGlowWaveSeconds = 0.3f;

// Can return null. Callers test for it, or call active() first, which is false when there is no
// controller.
BurrowlyController* viewController() {
    return BurrowlyController::Instance();
}

bool active() {
    const BurrowlyController* play = viewController();
    return play && play->gameState == BurrowlyController::GameState::Active;
}

void playViewSound(const std::string& id, bool random = false) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        random ? sounds->PlayGameSpecificSound(id, true) : sounds->PlayGameSpecificSound(id, 0);
}

std::string localizeView(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

/// A short line that rises over a node and fades.
void flyout(Node& message) {
    // The fade starts 1.4 s in and lasts 0.4 s, so the node switches itself off 1.8 s after the
    // call. Its group lets presses through to the board meanwhile.
    message.setActive(true);
    killTweens(&message);
    message.scale = Vec2(0.6f);
    Group& group = message.getOrAdd<Group>();
    group.alpha = 0;
    group.blocksInput = false;
    tween(message).scale(1, 0.25f).ease(Ease::OutBack);
    tween(group).alpha(1, 0.2f);
    tween(group).alpha(0, 0.4f).delay(1.4f).onComplete([&message] { message.setActive(false); });
}

} // namespace

// A letter tile.

BRWLetterTile& BRWLetterTile::build(Node& parent, float side, bool tappable) {
    // Builds the tile on a card button. The slab carries the letter, and the socket, set first
    // among the body's children, is the bare cell shown when there is no letter.
    look::Button& button = look::cardButton(parent, look::sized(side, side));
    button.node().name = "Tile";
    button.silent = true;
    BRWLetterTile& tile = button.node().add<BRWLetterTile>();
    tile.button = button;
    tile.slab = button.slab;
    tile.socket = look::emptyCell(*button.body, {});
    tile.socket->node().stretch();
    tile.socket->node().setSiblingIndex(0);
    tile.label = look::label(*button.slab->face, {}, look::literal(""), side * 0.6f, look::theme().ink);
    tile.label->node().stretch();
    button.label = tile.label;
    // Only a history tile, built with tappable false, explains its colour when pressed. Input
    // tiles get a second handler in InputWord::Initialize that erases letters instead.
    button.clicked.connect(&tile, [&tile, tappable] {
        if (!tappable)
            tile.ShowTooltip();
    });
    tile.setSide(side);
    tile.SetTileStatus(TileStatus::Empty);
    return tile;
}

// Derives the shape and the font from the side, so they keep their proportions at any size: a side
// of 132 gives shape values of 26 and 9 and a font size of 79.
void BRWLetterTile::setSide(float side) {
    node().setSize({side, side});
    slab->setShape(std::floor(side * 0.2f), std::floor(side * 0.07f));
    label->fontSize = std::round(side * 0.6f);
}

// Keeps the whole string but displays its first character. An empty string blanks the label.
void BRWLetterTile::setLetter(std::string letter) {
    letter_ = std::move(letter);
    label->text = letter_.empty() ? std::string{} : puzzles::shown(letter_.substr(0, 1));
}

// Empty swaps the slab for the socket and leaves the slab's colours as they were, since it is
// hidden. The last status is kept because ShowTooltip picks its text from it.
void BRWLetterTile::SetTileStatus(TileStatus status) {
    currentHighlightState = status;
    const look::Theme& colors = look::theme();
    switch (status) {
    case TileStatus::Default: slab->setColors(colors.tile, colors.lip); break;
    case TileStatus::NearCorrect: slab->setColors(kNearFace, kNearLip); break;
    case TileStatus::Correct: slab->setColors(kCorrectFace, kCorrectLip); break;
    case TileStatus::ActiveInput: slab->setColors(colors.accent, colors.accentLip()); break;
    case TileStatus::Empty: break;
    }
    const bool empty = status == TileStatus::Empty;
    slab->node().setActive(!empty);
    // isAnimating is read at the moment the status is set: a status set during a move keeps the
    // socket active along with the slab until the next status.
    socket->node().setActive(empty || isAnimating);
}

void BRWLetterTile::SetLetterGhostMode(bool ghost) {
    label->color = label->color.withAlpha(ghost ? 0.6f : 1.0f);
    slab->node().getOrAdd<Group>().alpha = ghost ? 0.55f : 1.0f;
}

bool BRWLetterTile::Interactable() const {
    return button->interactable();
}

void BRWLetterTile::SetInteractable(bool interactable) {
    button->setInteractable(interactable);
}

// Queues an animation, to be played now or by a later PlayQueuedTileAnimation. The delay belongs
// to the tile, not to the queued entry, and passing 0 leaves an earlier delay in force.
void BRWLetterTile::PlayAnimation(TileAnimation animation, bool playImmediately, float delay) {
    if (delay != 0)
        animationDelay = delay;
    queue.push_back(animation);
    if (playImmediately)
        PlayQueuedTileAnimation();
}

void BRWLetterTile::PlayQueuedTileAnimation() {
    if (queue.empty()) {
        animationDelay = 0;
        return;
    }
    Node& face = slab->node();
    killTweens(&face);
    // One animation is played and the rest of the queue is dropped. The lowest enumerator wins, so
    // the order of TileAnimation is a priority order, and None has to rank last for anything to be
    // chosen.
    TileAnimation chosen = TileAnimation::None;
    for (TileAnimation animation : queue)
        chosen = std::min(chosen, animation);
    queue.clear();
    const float d = 0.3f;
    const Vec2 offset{0, 25};
    // Brings the slab home after a withdrawal. isAnimating is cleared before SetTileStatus reads
    // it, so the socket does not stay on. A given tile turns back to Correct because its hinted
    // letter remains once the typed one has left.
    const auto reset = [this] {
        slab->node().setLocalPosition({0, 0});
        slab->node().scale = Vec2(1);
        isAnimating = false;
        if (isGivenTile)
            SetTileStatus(TileStatus::Correct);
    };
    switch (chosen) {
    // The tile starts 25 units up and enlarged, then drops into its cell. The position tween
    // clears isAnimating, which SubmittingWord waits for before it checks the word.
    case TileAnimation::AddTileToCurrentWord:
        isAnimating = true;
        face.scale = Vec2(1.15f);
        face.setLocalPosition(offset);
        tween(face).scale(1, d).ease(Ease::OutBounce);
        tween(face).localPosition({0, 0}, d).ease(Ease::OutQuad).onComplete([this] { isAnimating = false; });
        break;
    case TileAnimation::WithdrawTileBack:
    case TileAnimation::WithdrawTileSuccess:
        isAnimating = true;
        // A letter taken back hops up by 12.5 units, one from a successful word drops by 25, both
        // in 0.075 s. The reset then puts the slab back in its place.
        tween(face)
            .localPosition(chosen == TileAnimation::WithdrawTileBack ? offset / 2.0f : -offset, d * 0.25f)
            .ease(Ease::InQuad)
            .delay(animationDelay)
            .onComplete(reset);
        break;
    case TileAnimation::TileBump:
        isAnimating = true;
        // The length shrinks by the delay, so bumps started in a wave end together. The fourth of
        // five tiles waits 0.072 s and bumps for 0.228 s, ending at 0.3 s like the first. The 0.05
        // s floor matters for delays over 0.25 s.
        tween(face)
            .punchScale(Vec2(0.08f), std::max(0.3f - animationDelay, 0.05f), 1, 0.5f)
            .delay(animationDelay)
            .onComplete([this] { isAnimating = false; });
        break;
    default: break;
    }
    animationDelay = 0;
}

// Shows one tip at a time. Empty and ActiveInput tiles have nothing to explain and return without
// one.
void BRWLetterTile::ShowTooltip() {
    if (tooltip)
        return;
    const char* key = nullptr;
    const char* text = nullptr;
    switch (currentHighlightState) {
    case TileStatus::Correct: key = "brw_tip_green", text = "This letter is in the right place."; break;
    case TileStatus::NearCorrect: key = "brw_tip_orange", text = "This letter is elsewhere in the word."; break;
    case TileStatus::Default: key = "brw_tip_blue", text = "This letter is not needed here."; break;
    default: return;
    }
    Node& tip = look::box(node(), "Tooltip", look::top(0, 40, {420, 120}));
    look::glass(tip, {}, 24).node().stretch();
    look::body(tip, look::at(0, 0, {400, 110}), look::literal(localizeView(key, text)), 30).color = kWhite;
    tooltip = tip;
    Group& group = tip.add<Group>();
    group.alpha = 0;
    group.blocksInput = false;
    // The tip starts 40 units above the tile's top edge and drifts 30 higher over 2.3 s. It then
    // fades for 0.3 s and destroys itself.
    tip.setLocalPosition({0, node().size().y / 2 + 40});
    tween(group).alpha(1, 0.2f).ease(Ease::OutQuad);
    tween(tip).localY(node().size().y / 2 + 70, 2.3f).ease(Ease::InOutQuad);
    tween(group).alpha(0, 0.3f).delay(2.3f).onComplete([&tip] { tip.destroy(); });
}

// The history.

SubmittedWords::Row& SubmittedWords::makeRow() {
    // The queue holds indices into the pool rather than references to rows, so adding a row here
    // does not disturb the order on screen.
    Row row;
    row.node = look::row(node(), "Row", look::at(0, 0, {1000, 100}), static_cast<float>(spacing));
    pool.push_back(std::move(row));
    return pool.back();
}

// MaxWordsShown is used as the number of letters in a row, and letterSize divides the height by it
// too, so the layout takes the board to have as many visible rows as letters. It is 0 without a
// controller.
int SubmittedWords::wordLength() const {
    const BurrowlyController* play = viewController();
    return play ? play->MaxWordsShown() : 0;
}

// The largest square that fits both ways, capped at 150. A history of 800 by 600 with five letters
// and a spacing of 10 gives 150 across and 110 down, so 110. The length is raised to at least 1 to
// avoid dividing by zero.
int SubmittedWords::letterSize() const {
    const int length = std::max(wordLength(), 1);
    const Vec2 size = node().size();
    return std::min({static_cast<int>(size.x) / length - spacing, static_cast<int>(size.y) / length - spacing, 150});
}

// Fills a row with a scored word, or clears it when the word is empty. Tiles are added but not
// removed, so a row that once held a longer word hides its surplus.
void SubmittedWords::SetWord(Row& row, const std::string& word) {
    const int length = wordLength();
    while (static_cast<int>(row.tiles.size()) < length)
        row.tiles.push_back(BRWLetterTile::build(*row.node, static_cast<float>(letterSize()), false));
    // Scoring happens here, against the controller's current word, so that word must be in place
    // before Init restores guesses or AddWord adds one.
    const Feedback feedback = scoreGuess(word, viewController() ? viewController()->RequiredWord() : std::string{});
    for (int i = 0; i < static_cast<int>(row.tiles.size()); ++i) {
        BRWLetterTile& tile = *row.tiles[i];
        tile.node().setActive(i < length);
        tile.setSide(static_cast<float>(letterSize()));
        if (i < static_cast<int>(word.size())) {
            tile.setLetter(word.substr(i, 1));
            tile.SetTileStatus(feedback.tiles[i]);
        } else {
            tile.setLetter("");
            tile.SetTileStatus(TileStatus::Empty);
        }
    }
    // Absent letters go to the keyboard from here, so restoring saved guesses darkens their keys
    // as well as newly entered ones do.
    if (InputLetterButtons* keys = viewController() ? viewController()->inputLetterButtons.get() : nullptr)
        for (char letter : feedback.absent)
            keys->AddLetterNotInWord(letter);
}

float SubmittedWords::GetPositionY(int index) const {
    // The rows stand on the history's bottom edge, the newest lowest, so that guesses sit just above the input row.
    const float step = static_cast<float>(letterSize() + spacing);
    // Index 0 is the waiting row. With six rows queued, a height of 600 and a step of 120, index 5
    // stands at -240, index 1 at 240 and index 0 at 360, above the top edge at 300.
    const int rows = std::max(static_cast<int>(queue.size()) - 1, 0);
    return -node().size().y / 2 + (static_cast<float>(rows - index) + 0.5f) * step;
}

void SubmittedWords::SetPositions(bool animate) {
    for (int i = 0; i < static_cast<int>(queue.size()); ++i) {
        Node& row = *pool[queue[i]].node;
        Group& group = row.getOrAdd<Group>();
        const float alpha = i == 0 ? 0.0f : 1.0f;
        // The row that waits above the board, unseen, for the next guess takes no presses meant for what lies there.
        group.blocksInput = i != 0;
        // Earlier moves are stopped first, so a guess that arrives while the rows are still
        // sliding takes them on from where they are instead of competing with the old tweens.
        killTweens(&row);
        killTweens(&group);
        if (animate) {
            tween(row).localY(GetPositionY(i), 0.5f);
            tween(group).alpha(alpha, 0.5f);
        } else {
            row.setLocalPosition({0, GetPositionY(i)});
            group.alpha = alpha;
        }
    }
}

// Prepares displayCount visible rows and one waiting row, reusing the pool and switching off rows
// beyond that number. It clears the rows before it restores saved guesses.
void SubmittedWords::Init(int displayCount) {
    while (static_cast<int>(pool.size()) < displayCount + 1)
        makeRow();
    queue.clear();
    for (int k = 0; k < static_cast<int>(pool.size()); ++k) {
        pool[k].node->setActive(k < displayCount + 1);
        if (k < displayCount + 1) {
            queue.push_back(k);
            SetWord(pool[k], "");
        }
    }
    const BurrowlyController* play = viewController();
    const std::vector<std::string> found =
        play && play->CurrentLevel ? play->CurrentLevel->foundWords : std::vector<std::string>{};
    // Saved guesses fill the end of the queue, which is the bottom of the board. With five rows to
    // show and two guesses, the queue has six entries, and the guesses go to entries 4 and 5, the
    // later one lowest.
    const int n = std::min(static_cast<int>(found.size()), static_cast<int>(queue.size()) - 1);
    for (int j = 0; j < n; ++j)
        SetWord(pool[queue[queue.size() - n + j]], found[j]);
    SetPositions(false);
    FadeVisible(true);
}

void SubmittedWords::AddWord(const std::string& word) {
    if (queue.empty())
        return;
    // The waiting row is recycled for the new word: a queue of 0, 1, 2, 3 becomes 1, 2, 3, 0. Row
    // 1 then becomes the waiting row and fades out, and its old word is overwritten when its turn
    // comes.
    const int spare = queue.front();
    queue.erase(queue.begin());
    queue.push_back(spare);
    // An index one past the end puts the row half a step below the bottom edge, so that
    // SetPositions slides it up into the lowest place.
    pool[spare].node->setLocalPosition({0, GetPositionY(static_cast<int>(queue.size()))});
    SetWord(pool[spare], word);
    SetPositions(true);
}

void SubmittedWords::ShowIllegalWordMessage() {
    if (flyoutMessage)
        flyout(*flyoutMessage);
}

void SubmittedWords::ShowLastChallengeAttemptMessage() {
    if (lastAttemptMessage)
        flyout(*lastAttemptMessage);
}

void SubmittedWords::SetLetterSpacing(int spacingSize) {
    spacing = spacingSize;
    SetPositions(false);
}

void SubmittedWords::SetVisible(bool state) {
    node().getOrAdd<Group>().alpha = state ? 1.0f : 0.0f;
}

void SubmittedWords::FadeVisible(bool state) {
    tween(node().getOrAdd<Group>()).alpha(state ? 1.0f : 0.0f, 0.3f);
}

// The newest guess is at the back of the queue. Before Init the queue is empty and the result is
// null.
Node* SubmittedWords::GetLatestWordRowRectTransform() const {
    return queue.empty() ? nullptr : pool[queue.back()].node.get();
}

// Rows come in queue order, so the first is the transparent waiting row and the last is the newest
// guess. Tiles hidden as surplus are left out.
std::vector<std::vector<BRWLetterTile*>> SubmittedWords::rows() const {
    std::vector<std::vector<BRWLetterTile*>> result;
    for (int index : queue) {
        std::vector<BRWLetterTile*> tiles;
        for (const Ref<BRWLetterTile>& tile : pool[index].tiles)
            if (tile->node().activeSelf())
                tiles.push_back(tile.get());
        result.push_back(std::move(tiles));
    }
    return result;
}

// The input row.

TileEffects& TileEffects::build(Node& tile) {
    // The holder goes first among the tile's children so that the glow lies behind the letter. The
    // glow reaches 22 units past the tile on each side, which is the part that shows around it.
    Node& holder = tile.addChild("TileEffects").stretch();
    holder.setSiblingIndex(0);
    TileEffects& effects = holder.add<TileEffects>();
    Image& glow = look::plate(holder, {}, kWhite.withAlpha(0.85f), 44);
    glow.node().stretch({-22, -22, -22, -22});
    effects.backgroundGlow = glow;
    effects.hintEffect = look::sparkles(holder);
    effects.hintEffectTile = look::sparkles(holder);
    effects.hintEffectTile->speed = {40, 120};
    effects.hintEffectTile->burst = 6;
    return effects;
}

void TileEffects::onStart() {
    // The starting values are recorded once, so the scaling in PlayHintEffect works from them and
    // does not build up from one hint to the next.
    originalBGGlowColor = backgroundGlow->color;
    backgroundGlow->node().setActive(false);
    hintSpeed = hintEffect->speed;
    tileSize = hintEffectTile->size;
}

void TileEffects::PlayBackgroundGlow(float delay) {
    // A glow still running is stopped, so that two routines do not write the same colour.
    backgroundGlowAnimation.stop();
    backgroundGlowAnimation =
        start(BackgroundGlowAnimation(delay, bgGlowInDuration, bgGlowOutDuration, bgGlowHoldDuration));
}

void TileEffects::PlayHintEffect() {
    hintEffect->play();
    // Scaled to the tile, so that a wide tile's burst covers it as a small one's does.
    const float s = node().size().x / 200;
    hintEffect->speed = {hintSpeed.low * s, hintSpeed.high * s};
    hintEffectTile->size = {tileSize.low * s, tileSize.high * s};
    hintEffect->node().scale = Vec2(s);
    hintEffectTile->play();
    PlayBackgroundGlow(0);
}

// The clamp is needed because a long frame can carry t past 1 on the way in or below 0 on the way
// out.
Color TileEffects::glowAt(float t) const {
    // From black to the glow's colour; our pictures blend over what is behind them, so black is also see-through, as
    // it would be in an added light.
    const float k = std::clamp(t, 0.0f, 1.0f);
    return Color{originalBGGlowColor.r * k, originalBGGlowColor.g * k, originalBGGlowColor.b * k,
                 originalBGGlowColor.a * k};
}

Routine TileEffects::BackgroundGlowAnimation(float delay, float in, float out, float hold) {
    co_await seconds(delay);
    // The colour is made transparent before the node is switched on, so the glow does not flash at
    // its earlier strength.
    backgroundGlow->color = SetColorAlpha(backgroundGlow->color, 0);
    backgroundGlow->node().setActive(true);
    // Glows started in a wave end their hold together: the hold is shortened by the delay.
    for (float t = 0; t < 1;) {
        t += engine::clock::delta() / in;
        backgroundGlow->color = glowAt(t);
        if (t < 1)
            co_await nextFrame();
    }
    backgroundGlow->color = originalBGGlowColor;
    // With a hold of 0.5 s, a tile delayed by 0.12 s holds for 0.38 s, and both it and an
    // undelayed tile start to fade at the fade-in time plus 0.5 s. A delay as long as the hold
    // still gets one frame at full colour.
    if (hold - delay > 0)
        co_await seconds(hold - delay);
    else
        co_await nextFrame();
    for (float t = 1; t > 0;) {
        t -= engine::clock::delta() / out;
        backgroundGlow->color = glowAt(t);
        co_await nextFrame();
    }
    backgroundGlow->color = glowAt(0);
    backgroundGlow->node().setActive(false);
}

// Rebuilds the row for a new word. Any character of the given text that is not a capital leaves
// its cell without a hint, as does a text shorter than the word. currentInput, givenLetters and
// letterTiles end up with the same length, which the loops below rely on.
void InputWord::Initialize(int numberOfLetters, const std::string& given) {
    killTweens(&node());
    node().setLocalPosition({0, node().localPosition().y});
    for (const Ref<BRWLetterTile>& tile : letterTiles)
        if (tile)
            tile->node().destroy();
    letterTiles.clear();
    givenLetters.assign(numberOfLetters, "");
    for (int i = 0; i < numberOfLetters && i < static_cast<int>(given.size()); ++i)
        if (isCapitalWord(std::string(1, given[i])))
            givenLetters[i] = std::string(1, given[i]);
    currentInput.assign(numberOfLetters, "");
    onlyAllowedLetter.clear();
    const float width = grid->size().x;
    // Tiles shrink to fit the grid and stop growing at 132. A grid 700 wide with gaps of 10 gives
    // 132 for five letters and about 91 for seven.
    tileSide = std::min(132.0f, (width - letterSpacingX * static_cast<float>(numberOfLetters - 1)) /
                                    static_cast<float>(std::max(numberOfLetters, 1)));
    submitting = false;
    allowInput = true;
    for (int i = 0; i < numberOfLetters; ++i) {
        BRWLetterTile& tile = BRWLetterTile::build(*grid, tileSide, true);
        tile.node().name = "InputTile";
        tile.button->clicked.connect(&tile, [this, i] { EraseLetter(i); });
        TileEffects::build(tile.node());
        letterTiles.push_back(tile);
    }
    RefreshUI();
    FadeVisible(true);
}

void InputWord::SetLetterTileSize(float size) {
    tileSide = size;
    for (const Ref<BRWLetterTile>& tile : letterTiles)
        tile->setSide(size);
}

bool InputWord::IsLetterGiven(int index) const {
    return index >= 0 && index < static_cast<int>(givenLetters.size()) && !givenLetters[index].empty();
}

bool InputWord::IsInputOnGivenLetter(const std::string& letter) const {
    return nextInputPos >= 0 && nextInputPos < static_cast<int>(givenLetters.size()) &&
           givenLetters[nextInputPos] == letter;
}

// Empty cells add nothing, so the text of a partly filled row is shorter than the word.
std::string InputWord::GetCurrentInput() const {
    std::string text;
    for (const std::string& letter : currentInput)
        text += letter;
    return text;
}

int InputWord::filledLettersCount() const {
    return static_cast<int>(std::ranges::count_if(currentInput, [](const std::string& s) { return !s.empty(); }));
}

// Redraws the row from currentInput and givenLetters, moves the cursor to the first empty cell,
// refreshes the keyboard and may submit the word. Call it after a change to either list.
void InputWord::RefreshUI() {
    nextInputPos = -1;
    for (int i = 0; i < static_cast<int>(currentInput.size()); ++i)
        if (currentInput[i].empty()) {
            nextInputPos = i;
            break;
        }
    for (int i = 0; i < static_cast<int>(letterTiles.size()); ++i) {
        BRWLetterTile& tile = *letterTiles[i];
        // A given letter is not input: its cell stays empty in currentInput until the player types
        // there. It is shown in the correct colour, and faded while the cursor stands on it. A
        // typed letter that equals the given one is coloured as correct too.
        const bool showsGiven = currentInput[i].empty() && !givenLetters[i].empty();
        const std::string shown = showsGiven ? givenLetters[i] : currentInput[i];
        tile.setLetter(shown);
        tile.isGivenTile = !shown.empty() && shown == givenLetters[i];
        tile.SetTileStatus(shown.empty()      ? TileStatus::Empty
                           : tile.isGivenTile ? TileStatus::Correct
                                              : TileStatus::Default);
        tile.SetLetterGhostMode(showsGiven && i == nextInputPos);
        tile.SetInteractable(!shown.empty());
        // Queued animations start here, once the tile has its new letter and colour, so the drop
        // shows the letter just typed.
        tile.PlayQueuedTileAnimation();
        // The cursor: the next cell to type glows in the accent colour.
        if (i == nextInputPos && shown.empty() && !(viewController() && viewController()->isFTUX()))
            tile.socket->color = look::theme().accent.withAlpha(0.55f);
        else
            tile.socket->color = look::theme().shade(0.35f);
    }
    // The keyboard follows because its given-letter highlight depends on nextInputPos, which may
    // have just moved.
    if (BurrowlyController* play = viewController(); play && play->inputLetterButtons)
        play->inputLetterButtons->RefreshUI();
    // A further refresh while the word is being checked does not submit it twice, because
    // SubmitCurrentWord returns when allowInput is off or submitting is on.
    if (autoSubmit && nextInputPos == -1 && !currentInput.empty() && filledLettersCount() == numberOfLetters())
        SubmitCurrentWord();
}

// A letter is ignored while input is locked, when the game is not active, when the row is full, or
// when onlyAllowedLetter names another one. An empty onlyAllowedLetter permits any letter.
void InputWord::AddInput(const std::string& letter) {
    if (!allowInput || !active() || nextInputPos < 0 || (!onlyAllowedLetter.empty() && onlyAllowedLetter != letter))
        return;
    currentInput[nextInputPos] = letter;
    letterTiles[nextInputPos]->PlayAnimation(BRWLetterTile::TileAnimation::AddTileToCurrentWord, false, 0);
    playViewSound("AddedLetter", true);
    // Listeners run before RefreshUI, so they see the new letter while nextInputPos still points
    // at the cell it went into.
    onInputChanged.emit();
    RefreshUI();
}

// The refresh waits for the unlock so that withdrawn letters stay on their tiles while they move.
// currentInput is already empty by then, and an early refresh would hide them.
void InputWord::unlockAfter(float seconds) {
    allowInput = false;
    callLater(
        seconds,
        [this] {
            allowInput = true;
            RefreshUI();
        },
        "unlock");
}

// Erases from the tapped cell to the end of the row, not just one letter, so typed letters stay in
// an unbroken run from the start.
void InputWord::EraseLetter(int index) {
    const BurrowlyController* play = viewController();
    if (!allowInput || !active() || (play && play->isFTUX()))
        return;
    const int typed = filledLettersCount();
    // A full row may be one that was rejected, so the rejected word is taken down and the keys are
    // brought back.
    if (typed == numberOfLetters())
        if (InputLetterButtons* keys = viewController()->inputLetterButtons.get()) {
            keys->ShowInvalidWord(false);
            keys->FadeVisible(true);
        }
    // d counts back from the last typed letter, which leaves first. Tapping the third of five
    // letters gives delays of 2, 1 and 0 times 0.033 / 5 s. Given cells do not move, because their
    // letter stays.
    for (int i = index, d = typed - 1 - index; i < numberOfLetters(); ++i, --d) {
        if (!currentInput[i].empty() && !IsLetterGiven(i))
            letterTiles[i]->PlayAnimation(BRWLetterTile::TileAnimation::WithdrawTileBack, true,
                                          std::max(d, 0) * kBackTrackDelay / std::max(typed, 1));
        currentInput[i].clear();
    }
    playViewSound("RemovedLetter");
    onInputChanged.emit();
    unlockAfter(0.1f);
}

// Does nothing while input is locked, so a caller that holds the lock must release it first, as
// SubmittingWord does. A success drops the letters together and silently; otherwise they leave
// from the right with a sound.
void InputWord::ClearInput(bool success) {
    if (!allowInput)
        return;
    const int n = numberOfLetters();
    for (int i = 0; i < n; ++i) {
        if (!currentInput[i].empty())
            letterTiles[i]->PlayAnimation(success ? BRWLetterTile::TileAnimation::WithdrawTileSuccess
                                                  : BRWLetterTile::TileAnimation::WithdrawTileBack,
                                          true, success ? 0 : (n - 1 - i) * kBackTrackDelay / n);
        currentInput[i].clear();
    }
    if (BurrowlyController* play = viewController(); play && play->inputLetterButtons)
        play->inputLetterButtons->ShowInvalidWord(false);
    if (!success)
        playViewSound("RemovedLetter");
    unlockAfter(0.1f);
}

void InputWord::SubmitCurrentWord() {
    if (!allowInput || submitting)
        return;
    allowInput = false;
    submitting = true;
    // Attempts are counted before the word is checked, so words that turn out not to be legal
    // count as well.
    if (BurrowlyController* play = viewController(); play && play->CurrentLevel)
        ++play->CurrentLevel->wordsAttempted;
    start(SubmittingWord());
}

bool InputWord::IsTilesAnimating() const {
    return std::ranges::any_of(letterTiles, [](const Ref<BRWLetterTile>& tile) { return tile && tile->isAnimating; });
}

// Checks the submitted word and reports it to the controller. It first waits for the last letter
// to land, since a new animation would cut the drop short.
Routine InputWord::SubmittingWord() {
    while (IsTilesAnimating())
        co_await nextFrame();
    BurrowlyController* play = viewController();
    const std::string word = puzzles::packedWord(GetCurrentInput());
    // The required word is accepted even if the word list does not contain it, so a level can
    // still be solved.
    const bool legal = play && (word == play->RequiredWord() ||
                                (BurrowlyWordList::Instance() && BurrowlyWordList::Instance()->IsWord(word)));
    if (!legal) {
        submitting = false;
        if (play && play->inputLetterButtons)
            play->inputLetterButtons->ShowInvalidWord(true);
        if (play)
            play->SubmitWord(word, false);
        // submitting is already off, but allowInput stays off for this second so the rejected word
        // can be read. It must be switched on just before ClearInput, which would otherwise return
        // without clearing the row.
        callLater(
            1.0f,
            [this] {
                allowInput = true;
                ClearInput(false);
            },
            "invalid");
        co_return;
    }
    const int n = std::max(numberOfLetters(), 1);
    for (int i = 0; i < numberOfLetters(); ++i)
        letterTiles[i]->PlayAnimation(BRWLetterTile::TileAnimation::TileBump, true, static_cast<float>(i) * 0.12f / n);
    co_await nextFrame();
    while (IsTilesAnimating())
        co_await nextFrame();
    // Input is unlocked before the controller gets the word, so that a ClearInput or
    // GiveLetterHint called from there is not refused. The controller is looked up again because
    // frames have passed since the first lookup.
    submitting = false;
    allowInput = true;
    if (BurrowlyController* judge = viewController())
        judge->SubmitWord(word, true);
}

// Clears what was typed and reveals one letter of the required word. The letter is stored at once,
// so the refresh 0.1 s later can show it, and the burst of sparkles follows at 0.3 s. The index is
// compared with the row again then, in case a shorter word has replaced it.
void InputWord::GiveLetterHint(int index) {
    if (!allowInput) {
        engine::logError("GiveLetterHint called while allowInput is false, this may result in a lost hint");
        return;
    }
    ClearInput(false);
    if (index >= 0 && index < numberOfLetters() && viewController())
        givenLetters[index] = viewController()->RequiredWord().substr(index, 1);
    callLater(0.3f, [this, index] {
        if (index < static_cast<int>(letterTiles.size()))
            if (TileEffects* effects = letterTiles[index]->node().getInChildren<TileEffects>(Search::All))
                effects->PlayHintEffect();
        onInputChanged.emit();
        RefreshUI();
    });
}

void InputWord::Shake() {
    killTweens(grid.get());
    // The grid is centred before shaking, so a shake that interrupts another does not start from a
    // displaced position.
    grid->setLocalPosition({0, 0});
    tween(*grid).shakePosition({30, 0}, 0.4f, 10);
    for (const Ref<BRWLetterTile>& tile : letterTiles)
        tween(tile->slab->node()).shakeRotation(5, 0.4f, 10);
}

void InputWord::SetAllLettersAsCorrect() {
    const float count = static_cast<float>(std::max<std::size_t>(letterTiles.size(), 1));
    for (std::size_t i = 0; i < letterTiles.size(); ++i) {
        letterTiles[i]->SetTileStatus(TileStatus::Correct);
        // A wave of light runs over the solved word.
        if (TileEffects* effects = letterTiles[i]->node().getInChildren<TileEffects>(Search::All))
            effects->PlayBackgroundGlow(static_cast<float>(i) * kGlowWaveSeconds / count);
    }
}

void InputWord::EnlargeUI(bool state) {
    // Raised, as far as the word's tiles and the glass around them still fit the play area's width.
    const float count = static_cast<float>(letterTiles.size());
    const float tiles = count * tileSide + std::max(count - 1, 0.0f) * letterSpacingX + 40;
    const PlayArea* area = node().parent() ? node().parent()->get<PlayArea>() : nullptr;
    const float room = area ? area->area().width() : kCanvasWidth - 2 * PlayArea::kMargin;
    // Five tiles of 132 with gaps of 10 and the extra 40 take 740. A room of 800 allows a scale of
    // about 1.08, a room of 1000 is cut to 1.27, and a room narrower than the tiles leaves the
    // scale at 1.
    const float raised = std::clamp(room / std::max(tiles, 1.0f), 1.0f, 1.27f);
    tween(node()).scale(state ? raised : 1.0f, 0.35f);
    for (const Ref<BRWLetterTile>& tile : letterTiles)
        tile->SetInteractable(!state);
}

void InputWord::SetVisible(bool state) {
    node().getOrAdd<Group>().alpha = state ? 1.0f : 0.0f;
}

void InputWord::FadeVisible(bool state) {
    tween(node().getOrAdd<Group>()).alpha(state ? 1.0f : 0.0f, 0.3f);
}

// An index outside the row gives the position of the row itself.
Vec2 InputWord::GetLetterWorldPosition(int index) const {
    return index >= 0 && index < static_cast<int>(letterTiles.size()) ? letterTiles[index]->node().worldPosition()
                                                                      : node().worldPosition();
}

// Types the answer and submits it. allowInput is forced on because SubmitCurrentWord refuses a
// locked row. With autoSubmit set, RefreshUI has already submitted the full row, so the direct
// call is left to the other case.
void InputWord::SolveCurrentWord() {
    BurrowlyController* play = viewController();
    if (!active() || !play)
        return;
    const std::string word = play->RequiredWord();
    allowInput = true;
    for (int i = 0; i < numberOfLetters(); ++i)
        currentInput[i] = word.substr(i, 1);
    RefreshUI();
    if (!autoSubmit)
        SubmitCurrentWord();
}

// The keyboard.

void InputLetterButtons::onCreate() {
    // The buttons are made once and stay hidden until Initialize gives them letters. Each handler
    // captures its index rather than a letter, so the same button serves later levels.
    for (int i = 0; i < MAX_NUMBER_OF_BUTTONS; ++i) {
        look::Button& key = look::cardButton(node(), look::at(0, 0, {cellSize - 12, cellSize - 12}), [this, i] {
            if (BurrowlyController* play = viewController(); play && play->inputWord)
                play->inputWord->AddInput(letters[i]);
            killTweens(&keys[i]->node());
            // The scale returns to 1 before the punch, so quick presses do not add up to a key of
            // the wrong size.
            keys[i]->node().scale = Vec2(1);
            tween(keys[i]->node()).punchScale(Vec2(-0.2f), 0.4f, 10, 0.6f);
        });
        key.node().name = fmt::format("Key {}", i);
        key.silent = true;
        key.label = look::label(*key.slab->face, {}, look::literal(""), cellSize * 0.55f, look::theme().ink);
        key.label->node().stretch();
        key.node().setActive(false);
        keys[i] = key;
    }
}

// Up to 6 keys share one row, up to 12 make two rows and more make three, as long as MAX_PER_ROW
// allows it. Nine keys give 5 per row, so rows of 5 and 4; fourteen also give 5, so rows of 5, 5
// and 4.
int InputLetterButtons::GetMaxPerRow() const {
    if (numberOfLetters <= 6)
        return 6;
    if (numberOfLetters <= 12)
        return (numberOfLetters + 1) / 2;
    return std::min((numberOfLetters + 2) / 3, MAX_PER_ROW);
}

std::vector<int> InputLetterButtons::GetUniqueRandomOrder(int count) {
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    if (count < 2)
        return order;
    // A derangement: every position leaves its place. Sattolo's shuffle draws one in a single pass.
    for (int i = count - 1; i > 0; --i)
        std::swap(order[i], order[engine::random().below(i)]);
    return order;
}

// Deals a pool of letters to the buttons, ignoring letters beyond MAX_NUMBER_OF_BUTTONS. The
// letters are set before RefreshUI, which skips buttons without one and colours the rest from the
// controller's record of absent letters.
void InputLetterButtons::Initialize(const std::string& pool, bool shuffle) {
    numberOfLetters = std::min(static_cast<int>(pool.size()), MAX_NUMBER_OF_BUTTONS);
    for (int i = 0; i < MAX_NUMBER_OF_BUTTONS; ++i) {
        letters[i] = i < numberOfLetters ? pool.substr(i, 1) : std::string{};
        keys[i]->label->text = puzzles::shown(letters[i]);
        keys[i]->node().setActive(i < numberOfLetters);
        states[i] = HighlightState::Default;
    }
    ArrangeButtons(false, shuffle, false);
    RefreshUI();
    FadeVisible(true);
    ShowInvalidWord(false);
}

// sortOrder maps a place on the keyboard to a button. It persists between calls, so a shuffle
// starts from the current layout, and it returns to plain order when the number of keys changes.
void InputLetterButtons::ArrangeButtons(bool animated, bool shuffle, bool guaranteeUnique) {
    if (static_cast<int>(sortOrder.size()) != numberOfLetters) {
        sortOrder.resize(numberOfLetters);
        for (int i = 0; i < numberOfLetters; ++i)
            sortOrder[i] = i;
    }
    if (shuffle) {
        if (guaranteeUnique) {
            const std::vector<int> permutation = GetUniqueRandomOrder(numberOfLetters);
            std::vector<int> next(numberOfLetters);
            for (int i = 0; i < numberOfLetters; ++i)
                next[i] = sortOrder[permutation[i]];
            sortOrder = std::move(next);
        } else {
            engine::random().shuffle(sortOrder);
        }
    }
    const int perRow = GetMaxPerRow();
    const int rows = (numberOfLetters + perRow - 1) / std::max(perRow, 1);
    for (int position = 0; position < numberOfLetters; ++position) {
        const int row = position / perRow;
        const int inRow = std::min(perRow, numberOfLetters - row * perRow);
        const int column = position % perRow;
        // Each row is centred by its own length. With nine keys in rows of 5 and 4, position 7 is
        // column 2 of the lower row: half a cell right of the middle and half a cell below it.
        const Vec2 place{(static_cast<float>(column) - (inRow - 1) / 2.0f) * cellSize,
                         ((rows - 1) / 2.0f - static_cast<float>(row)) * cellSize};
        Node& key = keys[sortOrder[position]]->node();
        killTweens(&key);
        if (animated)
            tween(key).localPosition(place, 0.3f).ease(Ease::OutQuad);
        else
            key.setLocalPosition(place);
    }
}

// The letter is recorded once in the controller, however many guesses contain it, and the keys are
// then recoloured from that record.
void InputLetterButtons::AddLetterNotInWord(char letter) {
    if (BurrowlyController* play = viewController();
        play && play->FoundUnneededLetters().find(letter) == std::string::npos)
        play->AddFoundUnneededLetter(letter);
    RefreshUI();
}

void InputLetterButtons::RefreshUI() {
    const BurrowlyController* play = viewController();
    const std::string absent = play ? play->FoundUnneededLetters() : std::string{};
    const InputWord* input = play ? play->inputWord.get() : nullptr;
    for (int i = 0; i < MAX_NUMBER_OF_BUTTONS; ++i) {
        if (letters[i].empty())
            continue;
        HighlightState state = HighlightState::Default;
        // Absence is tested before the given-letter highlight, so a letter on both counts is
        // darkened.
        if (absent.find(letters[i][0]) != std::string::npos)
            state = HighlightState::NotInWord;
        else if (highlightGivenLetters && input && input->IsInputOnGivenLetter(letters[i]))
            state = HighlightState::GivenLetter;
        states[i] = state;
        look::Button& key = *keys[i];
        const look::Theme& colors = look::theme();
        if (state == HighlightState::GivenLetter)
            key.slab->setColors(kCorrectFace, kCorrectLip);
        else if (state == HighlightState::NotInWord)
            key.slab->setColors(look::darker(colors.tile, 0.45f), look::darker(colors.lip, 0.45f));
        else
            key.slab->setColors(colors.tile, colors.lip);
        key.label->color = key.label->color.withAlpha(state == HighlightState::NotInWord ? 0.7f : 1.0f);
    }
}

void InputLetterButtons::OnShuffleClicked() {
    // The shuffle asks for a unique order so that the player sees each key move; a plain shuffle
    // could leave some in place.
    ArrangeButtons(true, true, true);
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(WGAudioDefinition::GeneralClip::ShuffleWords);
}

void InputLetterButtons::ShowInvalidWord(bool state) {
    if (!invalidWordButton)
        return;
    invalidWordButton->node().setActive(state);
    invalidWordButton->setInteractable(state);
    // The rejected word shows over the keys: they fade out while it does, so that it reads clearly.
    for (const Ref<look::Button>& key : keys) {
        Group& fade = key->node().getOrAdd<Group>();
        killTweens(&fade);
        tween(fade).alpha(state ? 0.0f : 1.0f, 0.2f);
        // Faded keys must also stop taking presses, because transparency alone leaves them in
        // place under the rejected word.
        fade.interactable = !state;
    }
    if (state)
        if (const BurrowlyController* play = viewController(); play && play->inputWord)
            invalidWordButton->label->text = puzzles::shown(play->inputWord->GetCurrentInput());
}

void InputLetterButtons::SetVisible(bool state) {
    Group& group = node().getOrAdd<Group>();
    group.alpha = state ? 1.0f : 0.0f;
    group.interactable = state;
}

void InputLetterButtons::FadeVisible(bool state) {
    Group& group = node().getOrAdd<Group>();
    tween(group).alpha(state ? 1.0f : 0.0f, 0.3f);
    group.interactable = state;
}

// The search ignores the case of the letter asked for. If the pool repeats a letter, the button
// with the lowest index is returned; if it lacks the letter, the result is null and an error is
// logged.
look::Button* InputLetterButtons::GetButton(const std::string& letter) const {
    const std::string wanted = engine::toUpper(letter);
    for (int i = 0; i < MAX_NUMBER_OF_BUTTONS; ++i)
        if (!letters[i].empty() && letters[i] == wanted)
            return keys[i].get();
    engine::logError("Tutorial couldn't find letter button '" + letter + "'");
    return nullptr;
}

// The hint button.

void ShowWordHint_Burrowly::onFrame() {
    // Tab leads to OnHintClick, so a hint asked for by key meets the same checks of game state and
    // coins.
    ShowWordHint::onFrame();
    const BurrowlyController* play = viewController();
    if (!input::keyPressed("Tab") || !play || play->isFTUX())
        return;
    // A key reaches the screen under a popup too, so a popup in front refuses it.
    if (const WGWindowManager* windows = WGWindowManager::Instance(); windows && windows->HasQueuedWindows())
        return;
    OnHintClick();
}

void ShowWordHint_Burrowly::OnHintClick() {
    BurrowlyController* play = viewController();
    if (!play || play->gameState != BurrowlyController::GameState::Active)
        return;
    if (!CanPurchase()) {
        // With too few coins the player is offered more, unless the store button exists and is
        // disabled.
        if (storeButton && !storeButton->interactable())
            return;
        offerCoinsForHint(TrackerPurchasePoints::Game_Hint_OOC);
        return;
    }
    int position = 0;
    // The hint is given before coins are deducted, so a refused hint costs nothing. GiveHint fills
    // in the position that the flying animation then aims at.
    if (!play->GiveHint(position))
        return;
    DeductCoins();
    NotificationCenter::Post("OnHintUsed", this);
    if (TrackerManager* tracker = TrackerManager::Instance())
        tracker->track(Events::HINT_USED);
    PlayFlyingHintAnimation(position);
}

void ShowWordHint_Burrowly::PlayFlyingHintAnimation(int position) {
    const BurrowlyController* play = viewController();
    if (!hintFlyingRoot || !play || !play->inputWord)
        return;
    Node& root = *hintFlyingRoot;
    killTweens(&root);
    root.setActive(true);
    // Position and rotation are reset because the last flight left the icon on a letter and turned
    // by 360 degrees.
    root.setLocalPosition({0, 0});
    root.rotation = 0;
    tween(root)
        .jump(play->inputWord->GetLetterWorldPosition(position), 0.5f, 1, 0.5f)
        .ease(Ease::InQuad)
        .onComplete([&root] { root.setActive(false); });
    tween(root).rotation(360, 0.5f).ease(Ease::OutQuad);
}

// Shows the chapter title after a chapter's last level and the level title otherwise, hiding the
// other one. Each title is optional. When display is false, the base popup alone handles the call.
void LevelCompletePopup_Burrowly::SetDisplay(bool display, bool animate, bool force, bool isLastLevelInChapter) {
    WordSearch::Popup::SetDisplay(display, animate, force);
    if (!display)
        return;
    if (levelText)
        isLastLevelInChapter ? levelText->Hide() : levelText->Play(0);
    if (chapterText)
        isLastLevelInChapter ? chapterText->Play(0) : chapterText->Hide();
    if (completeText)
        completeText->Play(0);
    isShowing = true;
}

// isShowing goes off at once, though the popup stays up until its closing titles have played out.
void LevelCompletePopup_Burrowly::Continue() {
    isShowing = false;
    for (const Ref<GridItemAnimation>& title : {levelText, chapterText, completeText})
        if (title && title->isShowing())
            title->Hide();
    start(hideWhenTitlesAreGone());
}

Routine LevelCompletePopup_Burrowly::hideWhenTitlesAreGone() {
    // Only completeText is waited for; without it the popup hides straight away.
    while (completeText && completeText->isShowing())
        co_await nextFrame();
    Hide(true);
}

} // namespace Burrowly
