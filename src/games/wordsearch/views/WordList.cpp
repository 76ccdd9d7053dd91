/*
 * Turns a board's words into labels, laid out in centred rows, and updates them as words are
 * found. Setup rebuilds everything: it picks the hidden words, a largest font size and the listing
 * order, makes the labels and calls arrange. Arranging happens again when the area is resized and
 * when a sequential word is found, each time asking fitFontSize for a size that suits the words in
 * sight. Labels are looked up by the board's own spelling, so a found word must be reported in
 * exactly that form.
 */
#include "games/wordsearch/views/WordList.h"

#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/values/Hash.h"
#include "engine/values/Text.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "ui/look/Look.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace WordSearch {
namespace {

/// Letters of the font are about this wide, as a part of its size.
constexpr float kLetterWidth = 0.72f;

// A three-letter word becomes "_ _ _", five characters, so a hidden word is measured wider than
// the same word once revealed.
std::string dashes(const std::string& word) {
    std::vector<std::string> parts(std::max(0, engine::length(word)), "_");
    return engine::join(parts, " ");
}

} // namespace

void WordList::Initialize() {
    if (!container)
        container = node().addChild("words").stretch();
}

void WordList::Clear() {
    // Makes sure the container exists before its children are destroyed.
    Initialize();
    container->destroyChildren();
    items.clear();
    order.clear();
    hidden.clear();
    sequentialWords.clear();
}

// Tries sizes from the largest down in steps of 2, wrapping the words afresh at each. Lengths {5,
// 5} in a 200 by 100 area, with largest 40, gap 10 and row gap 8, need two rows: 108 high at 40,
// 103 at 38, and 98 at 36, which is returned.
float WordList::fitFontSize(const std::vector<int>& lengths, Vec2 area, float largest, float gap, float rowGap) {
    // An area without a size yet gives the largest size; arrange runs again once the area is
    // resized.
    if (lengths.empty() || area.x <= 0 || area.y <= 0)
        return std::max(1.0f, largest);
    for (float size = largest; size > 1; size -= 2) {
        float x = 0;
        int rowsUsed = 1;
        for (const int letters : lengths) {
            const float width = std::max(1, letters) * size * kLetterWidth;
            if (x > 0 && x + gap + width > area.x) {
                ++rowsUsed;
                x = 0;
            }
            x += (x > 0 ? gap : 0) + width;
        }
        if (rowsUsed * size * 1.25f + (rowsUsed - 1) * rowGap <= area.y && x <= area.x)
            return size;
    }
    return 1;
}

namespace {

std::uint64_t boardDigest(const Board& board) {
    std::uint64_t digest = engine::kQuickDigestStart;
    for (const std::u32string& row : board.boardCharacters)
        digest = engine::quickDigest(
            std::string_view(reinterpret_cast<const char*>(row.data()), row.size() * sizeof(char32_t)), digest);
    // The newline marks where each word ends, so "ab", "c" and "a", "bc" feed different bytes.
    for (const std::string& word : board.usedWords)
        digest = engine::quickDigest(word + '\n', digest);
    return digest;
}

} // namespace

void WordList::Setup(const Board& board, int hiddenWords) {
    Clear();
    const WordSearchController* controller = WordSearchController::Instance();
    sequential = controller && controller->IsSequentialMode();
    order = board.usedWords;
    // The first words of the list are the hidden ones; one word at least stays in sight.
    const int hiddenCount =
        sequential ? 0 : std::clamp(hiddenWords, 0, std::max(0, static_cast<int>(order.size()) - 1));
    // Copied before any shuffle, so the board's order decides which words are hidden, not their
    // place in the list. Asking for 9 of 5 words hides 4.
    hidden.assign(order.begin(), order.begin() + hiddenCount);
    int letters = 0;
    for (const std::string& word : order)
        letters += engine::length(word);
    // Runs from 0 at 12 letters or fewer to 1 at 56 or more. 34 letters give 0.5, hence a font
    // size of 68; from 45 letters on the rows close up to a spacing of 2.
    const float crowding = static_cast<float>(std::clamp(letters, 12, 56) - 12) / 44;
    fontSize = std::floor(48 + (88 - 48) * (1 - crowding));
    rowSpacing = crowding < 0.75f ? 8 : 2;
    std::vector<std::string> shownOrder = order;
    if (controller && controller->ActiveMode &&
        controller->ActiveMode->sortType == WordSearchController::ModeInfo::SortType::Random) {
        // Mixed by the board itself, so that a board restored after a restart lists its words as the player saw them.
        engine::Random mixing(boardDigest(board));
        mixing.shuffle(shownOrder);
    }
    for (const std::string& word : shownOrder) {
        const bool isHidden = std::ranges::find(hidden, word) != hidden.end();
        // The position and box are only placeholders until arrange places the label.
        Label& label = look::label(*container, look::at(0, 0, {10, 10}),
                                   look::literal(isHidden ? dashes(word) : toUpper(word)), fontSize, look::theme().ink);
        label.node().name = "word_" + word;
        label.richText = false;
        items[word] = label;
    }
    // From here on this is the listing order; the sequence below keeps the board's order.
    order = shownOrder;
    if (sequential)
        sequentialWords = board.usedWords;
    arrange();
    if (Group* group = node().get<Group>()) {
        group->alpha = 0;
        tween(group).alpha(1, 0.33f).delay(0.2f);
    }
}

void WordList::arrange() {
    if (!container || order.empty())
        return;
    std::vector<std::string> shown;
    for (const std::string& word : order) {
        // In a sequential mode only the front of the queue shows; once the queue is empty, no word
        // does.
        const bool visible = !sequential || (!sequentialWords.empty() && sequentialWords.front() == word);
        if (Label* label = items[word].get())
            label->node().setActive(visible);
        if (visible)
            shown.push_back(word);
    }
    const Vec2 area = container->size();
    std::vector<int> lengths;
    for (const std::string& word : shown)
        lengths.push_back(engine::length(items[word]->text));
    const float size = fitFontSize(lengths, area, fontSize, spacing, rowSpacing);
    // Lay the rows out, then centre each one and the block.
    struct Row {
        std::vector<std::pair<Label*, float>> labels;
        float width = 0;
    };
    std::vector<Row> rowsOut(1);
    for (const std::string& word : shown) {
        Label* label = items[word].get();
        const float width = std::max(1, engine::length(label->text)) * size * kLetterWidth;
        Row& row = rowsOut.back();
        // Must wrap by the same rule as fitFontSize, or the rows here would not match the height
        // it checked.
        if (!row.labels.empty() && row.width + spacing + width > area.x)
            rowsOut.emplace_back();
        Row& target = rowsOut.back();
        target.width += (target.labels.empty() ? 0 : spacing) + width;
        target.labels.emplace_back(label, width);
    }
    const float lineHeight = size * 1.25f;
    const float blockHeight = rowsOut.size() * lineHeight + (rowsOut.size() - 1) * rowSpacing;
    // The container's centre is the origin and y falls from row to row. Two rows at size 40 make a
    // block 108 high, with centres at 29 and -29.
    float y = blockHeight / 2 - lineHeight / 2;
    for (const Row& row : rowsOut) {
        float x = -row.width / 2;
        for (const auto& [label, width] : row.labels) {
            label->fontSize = size;
            label->minFontSize = size * 0.6f;
            // The box is a little wider than the estimated width, yet leaves a fifth of the
            // spacing between neighbours: 6.8 of 34.
            label->node().place({x + width / 2, y}, {width + spacing * 0.8f, lineHeight});
            x += width + spacing;
        }
        y -= lineHeight + rowSpacing;
    }
}

// Reveals a hidden word by replacing its dashes. Outside a sequential mode nothing is laid out
// again, so the other words stay where they are. A word that is not in the list is ignored.
void WordList::SetWordFound(const std::string& word, bool fromSave) {
    const auto item = items.find(word);
    if (item == items.end() || !item->second)
        return;
    Label& label = *item->second;
    label.text = toUpper(word);
    label.color = look::theme().mutedInk().withAlpha(0.6f);
    if (!fromSave)
        look::bump(label.node());
    // Only finding the word at the front moves the sequence on.
    if (sequential && !sequentialWords.empty() && sequentialWords.front() == word) {
        sequentialWords.erase(sequentialWords.begin());
        arrange();
    }
}

} // namespace WordSearch
