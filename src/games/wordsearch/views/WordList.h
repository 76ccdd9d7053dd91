#pragma once

#include "engine/draw/Label.h"
#include "games/wordsearch/board/Board.h"

#include <map>

namespace WordSearch {

/// The words to find, in rows that wrap like text: found words pale, hidden ones show a dash for each letter until
/// they are found, and in a sequential mode only the next word is shown.
class WordList : public engine::Component {
public:
    /// Set for each board from its number of letters; a list that still does not fit shrinks further.
    float fontSize = 52;
    float spacing = 34;
    float rowSpacing = 8;

    void Initialize();
    void Clear();
    void Setup(const Board& board, int hiddenWords);
    void SetWordFound(const std::string& word, bool fromSave);
    const std::map<std::string, engine::Ref<engine::Label>>& GetWordList() const { return items; }
    /// The size that lets the words fit the given area in rows; never below 1.
    static float fitFontSize(const std::vector<int>& lengths, engine::Vec2 area, float largest, float spacing,
                             float rowSpacing);

protected:
    void onRectResized() override { arrange(); }

private:
    void arrange();
    void showSequential();

    engine::Ref<engine::Node> container;
    std::map<std::string, engine::Ref<engine::Label>> items;
    std::vector<std::string> order;
    std::vector<std::string> hidden;
    std::vector<std::string> sequentialWords;
    bool sequential = false;
};

} // namespace WordSearch
