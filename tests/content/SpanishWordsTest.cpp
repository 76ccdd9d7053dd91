#include "content/Shipped.h"

#include <map>

/// What a Mexican player meets in the Spanish word lists of every game: a word typed without its accents is accepted,
/// no form of a blocked word is, and a board asks for everyday Mexican words only.
namespace {

using nlohmann::json;
using Words = std::set<std::string>;

const std::vector<std::string> kLetterWheelGames = {"Quillrush", "Pebblet", "Kindlet", "Glimmerbox",
                                                    "Keelwise",  "Saverly", "Zestrel"};

std::vector<std::string> split(const std::string& text, char separator = '|') {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::vector<json> levelsIn(const std::filesystem::path& folder) {
    std::vector<json> levels;
    for (const json& chapter : shipped::readChapters(folder))
        for (const json& level : chapter.at("levels"))
            levels.push_back(level);
    return levels;
}

void addAll(Words& words, const std::vector<std::string>& more) {
    words.insert(more.begin(), more.end());
}

/// The words of a folder of JSON files, each a list or lists by length.
Words wordsOfFiles(const std::filesystem::path& folder) {
    Words words;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const json lists = shipped::readJson(file.path());
        for (const json& list : lists.is_array() ? json::array({lists}) : lists)
            for (const std::string& word : list.get<std::vector<std::string>>())
                words.insert(shipped::capitals(word));
    }
    return words;
}

struct SpanishWords {
    /// What a board asks for, and all that a board, a guess or an extra word accepts, answers among them.
    Words answers, accepted;
    /// The letter wheels' tiles beside all that each accepts.
    std::vector<std::pair<std::vector<std::string>, Words>> wheels;
};

const SpanishWords& spanish() {
    static const SpanishWords words = [] {
        SpanishWords all;
        for (const std::string& game : kLetterWheelGames)
            for (const json& level : levelsIn(shipped::gameFolder(game) / "Levels/es")) {
                const auto answers = split(level.at("r")), extras = split(level.at("e"));
                addAll(all.answers, answers);
                Words accepted(answers.begin(), answers.end());
                addAll(accepted, extras);
                all.wheels.emplace_back(split(level.at("l")), accepted);
            }
        const auto burrowly = shipped::languageFolder("Burrowly", "es");
        for (const json& level : levelsIn(burrowly / "Levels"))
            all.answers.insert(level.at("r").get<std::string>());
        for (int length = 3; length <= 7; ++length) {
            addAll(all.answers, shipped::readLines(burrowly / "Words" / ("Common_" + std::to_string(length) + ".txt")));
            addAll(all.accepted,
                   shipped::readLines(burrowly / "Words" / ("Uncommon_" + std::to_string(length) + ".txt")));
        }
        for (const char* game : {"Chainlet", "Brickwise"}) {
            const auto levels = std::string(game) == "Chainlet" ? shipped::gameFolder(game) / "Levels/es"
                                                                : shipped::languageFolder(game, "es") / "Levels";
            for (const json& level : levelsIn(levels))
                addAll(all.answers, split(level.at("r")));
        }
        all.answers.merge(wordsOfFiles(shipped::languageFolder("Chainlet", "es") / "Lengths"));
        for (const char* game : {"Seekrush", "Brickwise"})
            all.answers.merge(wordsOfFiles(shipped::languageFolder(game, "es") / "Categories"));
        all.accepted.merge(wordsOfFiles(shipped::languageFolder("Brickwise", "es") / "Lengths"));
        for (const auto& [tiles, accepted] : all.wheels)
            addAll(all.accepted, std::vector(accepted.begin(), accepted.end()));
        addAll(all.accepted, std::vector(all.answers.begin(), all.answers.end()));
        return all;
    }();
    return words;
}

bool spells(std::vector<std::string> tiles, const std::string& word) {
    for (const std::string& letter : shipped::gridLetters(word)) {
        const auto tile = std::ranges::find(tiles, letter);
        if (tile == tiles.end())
            return false;
        tiles.erase(tile);
    }
    return true;
}

TEST(SpanishWords, AWordTypedWithoutItsAccentsIsAcceptedWhereverTheLettersAllowIt) {
    const SpanishWords& words = spanish();
    // día, café, árbol, tía, río, león, ratón, atún, país, sofá; and words the dictionaries lacked.
    for (const std::string word : {"DIA", "CAFE", "ARBOL", "TIA", "RIO", "LEON", "RATON", "ATUN", "PAIS", "SOFA",
                                   "DEDO", "LUPA", "FRIO", "SALIO", "TENIA"}) {
        int wheels = 0;
        for (const auto& [tiles, accepted] : words.wheels)
            if (spells(tiles, word)) {
                ++wheels;
                EXPECT_TRUE(accepted.contains(word)) << word << " on the wheel " << testing::PrintToString(tiles);
            }
        EXPECT_GT(wheels, 0) << word;
        EXPECT_TRUE(words.accepted.contains(word)) << word;
    }
    // Too long for a wheel, and still a word of the games whose words are as long.
    for (const char* word : {"TORTILLA", "JITOMATE", "ANTEOJOS", "BOLILLO", "CERILLO", "BRINCAR", "CHAMARRA"})
        EXPECT_TRUE(words.accepted.contains(word)) << word;
}

TEST(SpanishWords, NoFormOfABlockedWordIsAcceptedAnywhere) {
    const shipped::BlockList blocked("es");
    const SpanishWords& words = spanish();
    for (const std::string& word : words.accepted)
        EXPECT_FALSE(blocked.blocks(word)) << word;
    // Forms of the block list's words that the list does not name.
    for (const char* form :
         {"CULERA", "NACO", "NACA", "CAFRE", "COGERSE", "COGIERA", "COGISTE", "COGIENDO", "PANOCHA", "MAMADOR",
          "TETONES", "NALGUDA", "MONGOL", "PUTAÑEAR", "CONCHUDO", "VIOLADOR", "NEGROIDE"}) {
        EXPECT_TRUE(blocked.blocks(form)) << form;
        EXPECT_FALSE(words.accepted.contains(form)) << form;
    }
    // The everyday word that is only by chance a form of a blocked verb (mamá, and mamar).
    EXPECT_TRUE(words.answers.contains("MAMA"));
    const auto filter = shipped::readJson(shipped::languageFolder("Seekrush", "es") / "FilterWords.json");
    for (const char* word : {"NACO", "CULO", "PUTA", "PENE"})
        EXPECT_NE(std::ranges::find(filter, word), filter.end()) << word << " can turn up in a grid's filler";
}

TEST(SpanishWords, BoardsAskForEverydayMexicanWordsOnly) {
    const SpanishWords& words = spanish();
    Words asked;
    addAll(asked, shipped::listedWords("es-asked"));
    ASSERT_GT(asked.size(), 1000u);
    for (const std::string& word : words.answers)
        EXPECT_TRUE(word.size() < 3 || asked.contains(word)) << word << " is outside the everyday band";
    const std::map<std::string, std::vector<std::string>> never = {
        {"Spain's",
         {"VUESTRO", "VUESTRA", "ZUMO", "HUCHA", "NEVERA", "PATATA", "TARTA", "PEONZA", "POMELO", "PUERRO", "FAROLA",
          "TIZA", "BOLLO", "COCHE", "ARMARIO", "EURO", "TEJADO", "CHAVAL", "CHAQUETA"}},
        {"obscure", {"NAIPE", "PROA", "VERJA", "DES", "ALTEZA", "HABERTE", "HUBIESE", "SERA", "TENEIS", "ESTAIS"}},
        {"English or a name",
         {"MAN", "DATA", "CHEF", "BALLET", "CHIP", "GOLF", "HOCKEY", "INTERNET", "LADY", "GRAY", "SHERIFF", "JERSEY",
          "CRACK", "WHISKY", "GILBERT", "YORK", "JULIA", "HOLANDA"}}};
    for (const auto& [kind, list] : never)
        for (const std::string& word : list)
            EXPECT_FALSE(words.answers.contains(word)) << word << " is " << kind;
    // Spain's words may be extra words; English words and names are not even that.
    for (const std::string& word : never.at("English or a name"))
        EXPECT_FALSE(words.accepted.contains(word)) << word;
    EXPECT_TRUE(words.answers.contains("CHAMARRA")) << "the Mexican word for a jacket";
}

} // namespace
