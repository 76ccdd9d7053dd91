#pragma once

#include "engine/scene/Component.h"
#include "games/crossword/generator/Crossword.h"

#include <optional>

namespace engine {
class Label;
class TextField;
} // namespace engine

namespace Chainlet {
class Grid;
}

namespace CrosswordCreator {

/// One result of the generator tool: the crossword as a small grid of letters, its share of empty squares and the
/// words it could not place.
class CrosswordDisplay : public engine::Component {
public:
    engine::Ref<engine::Node> this_grid;
    engine::Ref<engine::Label> percent_whitespace, unused_words;

    void Setup(const Crossword& board, float pctSpace, const std::vector<std::string>& unusedWords);
    /// "45.7% empty": one decimal at most, no zeros that say nothing.
    static std::string EmptyShareText(float pctSpace);
    static std::string DroppedWordsText(const std::vector<std::string>& unusedWords);
    /// The crossword's letters by row, from its placements, which stay right when trimming turned it.
    static std::vector<std::string> Rows(const Crossword& board);
};

/// The testers' panel for trying the generator by hand: a word list in, crosswords out, and the last one made into a
/// board that can be played. It reads and writes nothing of the player's own level.
class CrosswordGeneratorDisplay : public engine::Component {
public:
    static constexpr int kLimit = 10;

    engine::Ref<engine::Node> grid_of_grids;
    engine::Ref<engine::TextField> input;
    engine::Ref<engine::Label> text_parsedWords;
    engine::Ref<Chainlet::Grid> XwordGrid;
    CrosswordGenerator this_generator;

    std::string rawInput;
    std::optional<std::vector<std::string>> parsedInput;
    std::optional<Crossword> lastBooard;

    /// The words of a typed list: pieces between commas, with spaces, double quotes and line breaks taken out, and
    /// empty pieces left out. None for an empty text.
    static std::optional<std::vector<std::string>> ReadWords(std::string raw);

    void OnInputChanged(const std::string& text);
    void ReadInput() { parsedInput = ReadWords(rawInput); }
    /// Without words typed, the crossword of the player's level gives them.
    void OnGenerateClick();
    void NewCrosswordCreated(const Crossword& board, float pct, const std::vector<std::string>& unusedWords);
    void OnOptimizeClick() {}
    void OnClearClick();
    void OnMakeGameClick();
};

/// Builds the panel over the stage, hidden, and gives its node.
engine::Node& buildGeneratorTool(engine::Node& stage);

} // namespace CrosswordCreator
