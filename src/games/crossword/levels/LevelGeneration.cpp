#include "games/crossword/levels/LevelGeneration.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"

#include <algorithm>

namespace Chainlet {
namespace {

constexpr int kDrawsPerWord = 64;
constexpr int kFreshSetEvery = 25;
constexpr int kShortest = 3, kLongest = 6, kMaxSide = 12;
/// The frame that settles and the frame that lays the level out come before the budget ends.
constexpr double kSettlingSeconds = 2.0 / 60;

bool holds(const std::vector<std::string>& list, const std::string& word) {
    return std::ranges::find(list, word) != list.end();
}

/// The word in capitals, byte by byte: its Ñ, one byte already, stays as it is.
std::string capitals(std::string word) {
    for (char& letter : word)
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    return word;
}

} // namespace

LevelGeneration::LevelGeneration(CHLLevel& level, WordsOfLength words, engine::Random& random, GenerationBudget budget,
                                 std::function<double()> stopwatch)
    : level(level), words(std::move(words)), random(random), budget(budget),
      stopwatch(stopwatch ? std::move(stopwatch) : [] { return engine::clock::realSeconds(); }) {
    generating = level.FixedRequiredWords.empty();
    if (!generating)
        return;
    // A count of 0 or less would make a board that never completes.
    level.NumRequiredWords = std::max(1, level.NumRequiredWords);
    std::vector<int> roll{1, 2, 3};
    if (level.NumWordLengths >= 2)
        roll.push_back(0);
    for (int slot = 0; slot < std::max(1, level.NumWordLengths); ++slot) {
        int value = 0;
        if (!roll.empty()) {
            const auto at = roll.begin() + random.below(static_cast<int>(roll.size()));
            value = *at;
            roll.erase(at);
        }
        wordLengths.push_back(kShortest + value);
    }
    startTime = this->stopwatch();
}

std::string LevelGeneration::draw(int length, const std::vector<std::string>& taken,
                                  const std::vector<std::string>& alsoTaken) {
    // A short list falls back on the other lengths, so that the draw always ends.
    for (int offset = 0; offset <= kLongest - kShortest; ++offset) {
        const int tryLength = kShortest + (length - kShortest + offset) % (kLongest - kShortest + 1);
        const std::vector<std::string>& list = words(tryLength);
        if (list.empty())
            continue;
        for (int draws = 0; draws < kDrawsPerWord; ++draws) {
            std::string word = capitals(list[static_cast<std::size_t>(random.below(static_cast<int>(list.size())))]);
            if (!word.empty() && static_cast<int>(word.size()) <= kMaxSide && !holds(taken, word) &&
                !holds(alsoTaken, word))
                return word;
        }
    }
    return {};
}

bool LevelGeneration::attempt() {
    // After a near miss the words that found a place are kept and only the others are drawn again, which finds a
    // crossword far sooner than drawing every word afresh; now and then a whole new set keeps the search moving.
    std::vector<std::string> kept;
    if (attempts % kFreshSetEvery != 0 && !reqWords.empty())
        for (const std::string& word : reqWords)
            if (generator.GetBoard().WordTuples.contains(word))
                kept.push_back(word);
    std::vector<int> lengths;
    for (const std::string& word : reqWords)
        if (std::ranges::find(kept, word) == kept.end())
            lengths.push_back(static_cast<int>(word.size()));
    reqWords = std::move(kept);
    std::size_t refill = 0;
    while (static_cast<int>(reqWords.size()) < level.NumRequiredWords) {
        const bool again = refill < lengths.size();
        const int length = again ? lengths[refill++] : wordLengths[static_cast<std::size_t>(wordLengthIndex)];
        std::string word = draw(length, reqWords, {});
        if (word.empty())
            break;
        reqWords.push_back(std::move(word));
        if (!again)
            wordLengthIndex = (wordLengthIndex + 1) % static_cast<int>(wordLengths.size());
    }
    // A lowered count leaves fewer words to lay out.
    while (static_cast<int>(reqWords.size()) > level.NumRequiredWords)
        reqWords.pop_back();
    if (reqWords.empty())
        return false;
    generator.Generate(reqWords, kMaxSide, kMaxSide, random);
    ++attempts;
    return generator.usedAllWords();
}

void LevelGeneration::keepIfFullest() {
    const CrosswordCreator::Crossword& board = generator.GetBoard();
    if (board.WordTuples.size() <= fullestWords.size())
        return;
    fullest = board;
    fullestWords.clear();
    for (const std::string& word : reqWords)
        if (board.WordTuples.contains(word))
            fullestWords.push_back(word);
}

void LevelGeneration::store(const CrosswordCreator::Crossword& board, const std::vector<std::string>& placed) {
    level.GridWidth = board.Width();
    level.GridHeight = board.Height();
    level.FixedRequiredWords = placed;
    level.FixedWordPositions.clear();
    for (const std::string& word : placed) {
        const CrosswordCreator::WordTuple& tuple = board.WordTuples.at(word);
        level.FixedWordPositions.push_back(writePlacement(tuple.y, tuple.x, tuple.dir));
    }
    changed = true;
    generating = false;
}

void LevelGeneration::pickExtraWords() {
    if (!level.ExtraWords.empty() || level.NumExtraWords <= 0 || level.FixedRequiredWords.empty())
        return;
    std::vector<int> lengths;
    for (const std::string& word : level.FixedRequiredWords)
        lengths.push_back(std::clamp(static_cast<int>(word.size()), kShortest, kLongest));
    std::vector<std::string> picked;
    for (int k = 0; static_cast<int>(picked.size()) < level.NumExtraWords;
         k = (k + 1) % static_cast<int>(lengths.size())) {
        std::string word = draw(lengths[static_cast<std::size_t>(k)], level.FixedRequiredWords, picked);
        if (word.empty())
            break;
        picked.push_back(std::move(word));
    }
    level.ExtraWords = std::move(picked);
    changed = true;
}

bool LevelGeneration::step() {
    if (finished)
        return true;
    if (generating) {
        const double sliceStart = stopwatch();
        for (int made = 1;; ++made) {
            if (attempt()) {
                store(generator.GetBoard(), reqWords);
                break;
            }
            if (reqWords.empty()) {
                // No word list to draw from: nothing can ever fit, so stop rather than spin.
                generating = false;
                break;
            }
            keepIfFullest();
            const double now = stopwatch();
            if (made >= budget.attemptsPerSlice || now - sliceStart > budget.sliceSeconds) {
                if (now - startTime < budget.readySeconds - kSettlingSeconds || !fullest)
                    return false;
                // Out of time: the fullest crossword is the level, and the level asks for what it holds.
                level.NumRequiredWords = static_cast<int>(fullestWords.size());
                store(*fullest, fullestWords);
                settledForBest = true;
                break;
            }
        }
    }
    pickExtraWords();
    finished = true;
    return true;
}

} // namespace Chainlet
