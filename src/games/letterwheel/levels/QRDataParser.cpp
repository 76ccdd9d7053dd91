#include "games/letterwheel/levels/QRDataParser.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Prefs.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/Port.h"
#include "core/text/Localization.h"
#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Threads.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "services/server/WGServerController.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>
#include <thread>

using namespace engine;

namespace {

constexpr const char* kSyncedVersionKey = "PP_123j86_Sync";
constexpr const char* kDefinitionsFile = "Definitions.def";
constexpr const char* kEnglish = "en";
/// Free play leaves out so many of the first, easy chapters.
constexpr int kEasyChapters = 9;
/// A chapter file of a hundred of the largest levels stays well within this.
constexpr std::uintmax_t kMostChapterBytes = 1 << 20;
/// The chapters of one language, shipped and from the server: some fifty are shipped, in well under a megabyte.
constexpr std::uintmax_t kMostChapterFolderBytes = 16 << 20;

std::uintmax_t chapterFolderBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    for (const std::filesystem::path& file : listFiles(folder)) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        bytes += error ? 0 : size;
    }
    return bytes;
}

struct TutorialWheel {
    bool spanish;
    int level;
    /// By slot. The first two spell the first word.
    std::array<std::string_view, 3> letters;
};
constexpr TutorialWheel kTutorialWheels[] = {
    {false, 1, {"Y", "M", "G"}}, {false, 2, {"E", "B", "D"}}, {true, 1, {"O", "L", "S"}}, {true, 2, {"N", "U", "A"}}};

std::string currentLanguage() {
    const Localization* localization = Localization::instance();
    return localization && !localization->currentLanguage().empty() ? localization->currentLanguage() : kEnglish;
}

/// Null unless the level is a tutorial level and the tiles are that level's.
const TutorialWheel* tutorialWheel(int level, const std::vector<std::string>& tiles) {
    for (const TutorialWheel& wheel : kTutorialWheels)
        if (wheel.spanish == (currentLanguage() == "es") && wheel.level == std::max(level, 1))
            return std::ranges::is_permutation(wheel.letters, tiles) ? &wheel : nullptr;
    return nullptr;
}

std::string builtInFolder(const std::string& language) {
    return "game/" + WordGames::ToString(App::Game()) + "/Levels/" + language;
}

std::optional<Chapter> chapterFrom(const std::optional<std::string>& text) {
    const std::optional<Json> json = text ? parseJson(*text) : std::nullopt;
    return json ? parseChapter(*json) : std::nullopt;
}

/// The chapters of the texts, in their order. The player's language is read before the first frame, and its fifty-odd
/// chapters take most of the start's own work, so a few threads share them.
std::vector<std::optional<Chapter>> chaptersFrom(const std::vector<std::optional<std::string>>& texts) {
    std::vector<std::optional<Chapter>> chapters(texts.size());
    const std::size_t shares =
        std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), texts.size());
    const auto parse = [&texts, &chapters, shares](std::size_t first) {
        for (std::size_t at = first; at < texts.size(); at += shares)
            chapters[at] = chapterFrom(texts[at]);
    };
    // The calling thread parses the first share, and any that no thread could be had for.
    std::vector<engine::Awaited<void>> parsing;
    for (std::size_t first = 1; first < shares; ++first) {
        try {
            parsing.push_back(engine::onJobThread([&parse, first] { parse(first); }));
        } catch (const std::system_error&) {
            parse(first);
        }
    }
    if (shares > 0)
        parse(0);
    for (engine::Awaited<void>& part : parsing)
        part.get();
    return chapters;
}

/// What reading a language's chapters gives: the chapters, what the main thread must set aside or log (the game's
/// listeners hear only its log lines), and, on a worker, whether the built-in chapters were all copied before.
struct ReadChapters {
    QRDataParser::Chapters table;
    std::vector<std::filesystem::path> damaged, tooLarge, duplicates;
    bool copied = false;
};

/// The chapters of a language: the files of its folder in the data folder, and for any that is missing or damaged its
/// built-in copy.
ReadChapters readChapters(const std::filesystem::path& folder, const std::string& builtIn) {
    ReadChapters read;
    std::set<std::string> filesRead;
    std::vector<std::filesystem::path> files;
    std::vector<std::optional<std::string>> texts;
    for (const std::filesystem::path& file : listFiles(folder))
        if (file.extension() == ".txt") {
            std::error_code error;
            const bool tooLarge = std::filesystem::file_size(file, error) > kMostChapterBytes && !error;
            if (tooLarge)
                read.tooLarge.push_back(file);
            files.push_back(file);
            texts.push_back(tooLarge ? std::nullopt : readFile(file, kMostChapterBytes));
        }
    std::vector<std::optional<Chapter>> chapters = chaptersFrom(texts);
    for (std::size_t at = 0; at < files.size(); ++at) {
        const std::filesystem::path& file = files[at];
        std::optional<Chapter>& chapter = chapters[at];
        if (!chapter) {
            if (texts[at])
                read.damaged.push_back(file);
        } else if (read.table.try_emplace(chapter->index, std::move(*chapter)).second)
            filesRead.insert(file.stem());
        else
            read.duplicates.push_back(file);
    }
    // A copy that was lost or damaged must not leave a gap in the player's way.
    for (const std::string& name : resources::list(builtIn))
        if (!filesRead.contains(name))
            if (std::optional<Chapter> chapter = chapterFrom(resources::text(builtIn + "/" + name)))
                read.table.try_emplace(chapter->index, std::move(*chapter));
    return read;
}

/// On the main thread: sets aside the files that the reading refused, each with its line in the log.
QRDataParser::Chapters takeChapters(ReadChapters read) {
    // One that cannot be played, or is beyond the game's limits, would fail every start again.
    for (const std::filesystem::path& file : read.damaged)
        if (fileExists(file))
            setAside(file);
    // Refused as any file beyond its reader's limit is.
    for (const std::filesystem::path& file : read.tooLarge)
        readFile(file, kMostChapterBytes);
    for (const std::filesystem::path& file : read.duplicates)
        logWarning("QRDataParser: skipped the duplicate chapter file " + file.string());
    return std::move(read.table);
}

/// The number in a chapter file's name, as the game and the server name them: "Chapter_3".
std::optional<int> numberInName(std::string_view name) {
    constexpr std::string_view kPrefix = "Chapter_";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    name.remove_prefix(kPrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    return error == std::errc() && end == name.data() + name.size() ? std::optional(number) : std::nullopt;
}

/// The numbers of a chapter's first and last level, from its text, without reading the rest.
std::optional<std::pair<int, int>> levelRangeOf(std::string_view text) {
    static constexpr std::string_view kNumber = "\"n\":";
    const auto numberAt = [text](std::size_t at) -> std::optional<int> {
        if (at == text.npos)
            return std::nullopt;
        const std::string_view rest = text.substr(at + kNumber.size());
        int number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        return error == std::errc() ? std::optional(number) : std::nullopt;
    };
    const std::optional<int> first = numberAt(text.find(kNumber)), last = numberAt(text.rfind(kNumber));
    return first && last ? std::optional(std::pair(*first, *last)) : std::nullopt;
}

/// The chapter that holds the level, among the named chapters, which read gives the texts of. Chapters number their
/// levels in the order of their own numbers, so a few of them are read, halving the range each time. Nothing when the
/// level is in none of them, or they are not in order, or one of those looked at is damaged: all are read then.
template <class Read>
std::optional<Chapter> chapterHolding(int level, const std::vector<std::string>& names, Read read) {
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& name : names)
        if (const std::optional<int> number = numberInName(name))
            numbered.emplace_back(*number, name);
    std::ranges::sort(numbered);
    std::size_t low = 0, high = numbered.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const std::optional<std::string> text = read(numbered[middle].second);
        const std::optional<std::pair<int, int>> range = text ? levelRangeOf(*text) : std::nullopt;
        if (!range)
            return std::nullopt;
        if (level < range->first) {
            high = middle;
        } else if (level > range->second) {
            low = middle + 1;
        } else {
            std::optional<Chapter> chapter = chapterFrom(text);
            const bool holds = chapter && chapter->index == numbered[middle].first &&
                               std::ranges::count(chapter->levels, level, &Chapter::Entry::number);
            return holds ? chapter : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

struct QRDataParser::Reading {
    std::string language;
    /// The chapter that holds the player's level, read before the first frame; empty when it was not found so.
    Chapters ahead;
    /// The client version to note as copied, once the worker has copied the built-in chapters.
    std::string version;
    std::future<ReadChapters> done;
};

void QRDataParser::Initialize() {
    if (std::exchange(initialized, true))
        return;
    NotificationCenter::Observe(this, "OnWordData", [this] { UpdateCurrentLevel(); });
    // Each level played asks for the next chapter; the answer that there is none is news only the first time.
    NotificationCenter::Observe(this, "NoMoreLevels", [this] {
        if (!std::exchange(finishedContent, true))
            logWarning("Server: No More Levels Exist!");
    });
    LoadDataIntoMemory();
    UpdateCurrentLevel();
    PopulateStoredWords();
    RequestMoreChapters(currentLevel.Chapter);
}

void QRDataParser::LoadDataIntoMemory() {
    if (reading)
        finishReading();
    chaptersByLanguage.clear();
    const std::string language = currentLanguage();
    const std::vector<std::string> languages = Localization::GetLanguageNames();
    // The other languages are read when they are first asked for.
    if (!std::ranges::count(languages, language)) {
        chapters();
        return;
    }
    reading = std::make_shared<Reading>();
    reading->language = language;
    // Copied again for a new client, and for new levels under the same client.
    const std::string version =
        Port<DevicePort>::get().clientVersion() + "+" + resources::text("contentStamp").value_or("");
    const bool copy = !prefs().has(kSyncedVersionKey) || prefs().getString(kSyncedVersionKey) != version;
    const std::filesystem::path data = dataFolder();
    // Until they are copied the built-in chapters are the player's.
    const int level = freePlay ? Prefs::freePlayLevel() : App::getBehavior()->PlayerLevel();
    std::optional<Chapter> ahead;
    if (copy)
        ahead = chapterHolding(level, resources::list(builtInFolder(language)), [&](const std::string& name) {
            return resources::text(builtInFolder(language) + "/" + name);
        });
    else {
        std::vector<std::string> names;
        for (const std::filesystem::path& file : listFiles(data / language))
            if (file.extension() == ".txt")
                names.push_back(file.stem());
        ahead = chapterHolding(level, names, [&](const std::string& name) {
            return readFile(data / language / (name + ".txt"), kMostChapterBytes);
        });
    }
    if (ahead)
        reading->ahead.emplace(ahead->index, std::move(*ahead));

    // The rest on a worker, after the chapter read ahead, so that a file that the two would both set aside is set aside
    // once.
    std::vector<std::pair<std::string, std::string>> copies;
    if (copy) {
        reading->version = version;
        for (const std::string& each : languages)
            copies.emplace_back(each, builtInFolder(each));
    }
    const auto promise = std::make_shared<std::promise<ReadChapters>>();
    reading->done = promise->get_future();
    runJob(this,
           [this, state = reading, promise, copies, data, language,
            builtIn = builtInFolder(language)](std::stop_token) -> JobResult {
               try {
                   bool copied = !copies.empty();
                   for (const auto& [each, folder] : copies)
                       for (const std::string& name : resources::list(folder))
                           if (const auto text = resources::text(folder + "/" + name))
                               copied = copied && writeFileAtomically(data / each / (name + ".txt"), *text);
                   ReadChapters read = readChapters(data / language, builtIn);
                   read.copied = copied;
                   promise->set_value(std::move(read));
               } catch (...) {
                   promise->set_exception(std::current_exception());
                   throw;
               }
               return [this, state] {
                   if (reading == state)
                       finishReading();
               };
           });
}

void QRDataParser::finishReading() {
    const std::shared_ptr<Reading> done = std::exchange(reading, nullptr);
    ReadChapters read = done->done.get();
    if (read.copied)
        prefs().setString(kSyncedVersionKey, done->version);
    chaptersByLanguage.insert_or_assign(done->language, takeChapters(std::move(read)));
}

const Chapter* QRDataParser::findChapter(int index) {
    if (reading && reading->language == currentLanguage())
        if (const auto ahead = reading->ahead.find(index); ahead != reading->ahead.end())
            return &ahead->second;
    const auto found = chapters().find(index);
    return found == chapters().end() ? nullptr : &found->second;
}

QRDataParser::Chapters& QRDataParser::chapters() {
    return GetChapters(currentLanguage());
}

QRDataParser::Chapters& QRDataParser::GetChapters(const std::string& language) {
    const std::string& code = language.empty() ? kEnglish : language;
    if (reading && reading->language == code)
        finishReading();
    const auto [table, isNew] = chaptersByLanguage.try_emplace(code);
    if (isNew && std::ranges::count(Localization::GetLanguageNames(), code))
        table->second = takeChapters(readChapters(dataFolder() / code, builtInFolder(code)));
    return table->second;
}

void QRDataParser::UpdateCurrentLevel() {
    currentLevel = TranslateLevel(freePlay ? Prefs::freePlayLevel() : App::getBehavior()->PlayerLevel());
}

LevelDefinition QRDataParser::TranslateLevel(int level) {
    if (level == currentLevel.PlayerLevel && currentLevel.ChapterLevel < GetNumLevelsInChapter(currentLevel.Chapter))
        return currentLevel;
    const auto findIn = [&](const Chapters& table) -> std::optional<LevelDefinition> {
        for (const auto& [index, chapter] : table) {
            const auto entry = std::ranges::find(chapter.levels, level, &Chapter::Entry::number);
            if (entry == chapter.levels.end())
                continue;
            const int position = static_cast<int>(entry - chapter.levels.begin());
            if (!freePlay)
                ranOutReason = format("False. On ch {0} level {1}", index, position);
            return LevelDefinition{.Chapter = index,
                                   .Level = level,
                                   .ChapterLevel = position,
                                   .PlayerLevel = App::getBehavior()->PlayerLevel()};
        }
        return std::nullopt;
    };
    if (reading && reading->language == currentLanguage())
        if (const std::optional<LevelDefinition> found = findIn(reading->ahead))
            return *found;
    if (const std::optional<LevelDefinition> found = findIn(chapters()))
        return *found;
    return pickFreePlayLevel();
}

LevelDefinition QRDataParser::pickFreePlayLevel() {
    if (chapters().empty()) {
        logError("QRDataParser: there are no levels in the language " + currentLanguage());
        return {};
    }
    const Chapter& last = chapters().rbegin()->second;
    ranOutReason = format("True! Player Level {0} was more than last chapter: {1} and level {2}",
                          App::getBehavior()->PlayerLevel(), last.index, last.levels.size());
    freePlay = true;

    // The free level begun before the game was closed is played on, with its board as it was: drawing another at each
    // start would lose the hints bought on it, and drawing it again would pay its words twice.
    const int begun = Prefs::freePlayLevel();
    for (const auto& [index, chapter] : chapters())
        if (const auto entry = std::ranges::find(chapter.levels, begun, &Chapter::Entry::number);
            begun >= 0 && entry != chapter.levels.end())
            return {.Chapter = index,
                    .Level = begun,
                    .ChapterLevel = static_cast<int>(entry - chapter.levels.begin()),
                    .PlayerLevel = begun};

    const Chapter& chapter = pickFreePlayChapter();
    const int position = engine::random().below(static_cast<int>(chapter.levels.size()));
    const int number = chapter.levels[position].number;
    Prefs::setFreePlayLevel(number);
    logWarning(format("Free Play Level {0}", number));
    if (!finishedContent) {
        highestRequestedChapter = std::max(highestRequestedChapter, last.index) + 1;
        RequestMoreChapters(highestRequestedChapter);
    }
    return {.Chapter = chapter.index, .Level = number, .ChapterLevel = position, .PlayerLevel = number};
}

const Chapter& QRDataParser::pickFreePlayChapter() {
    const int count = GetNumOfChapters();
    if (count < kEasyChapters)
        logError(format("Empty range: QRDataParser.TranslateLevel() unable to randomize chapter because max value's "
                        "current chapter count '{0}' is lower than 9(min value).",
                        count));
    return std::next(chapters().begin(), count > kEasyChapters ? engine::random().range(kEasyChapters, count) : 0)
        ->second;
}

GameLevel QRDataParser::GetGameLevelForPlayerLevel() {
    UpdateCurrentLevel();
    return GetGameLevelByIndex(currentLevel.Chapter, currentLevel.ChapterLevel);
}

GameLevel QRDataParser::GetGameLevelByIndex(int chapter, int level) {
    const Chapter* found = findChapter(chapter);
    return found && level >= 0 && level < static_cast<int>(found->levels.size()) ? found->levels[level].level
                                                                                 : GameLevel{};
}

GameLevel QRDataParser::GetRandomLevel() {
    int chapter = engine::random().range(kEasyChapters, GetNumOfChapters());
    if (!chapters().contains(chapter))
        chapter = engine::random().below(GetNumOfChapters());
    return GetGameLevelByIndex(chapter, engine::random().below(GetNumLevelsInChapter(chapter)));
}

int QRDataParser::GetNumOfChapters(int) {
    return static_cast<int>(chapters().size());
}

int QRDataParser::GetNumLevelsInChapter(int chapter) {
    const Chapter* found = findChapter(chapter);
    return found ? static_cast<int>(found->levels.size()) : 0;
}

int QRDataParser::FinalChapterIndex() {
    return chapters().empty() ? 0 : chapters().rbegin()->first;
}

bool QRDataParser::FinishedContent(int toCompare) {
    if (finishedContent) {
        finishedReason = "True: Server informed us we are out of levels!";
        return true;
    }
    const int last = finalLevel();
    finishedReason = format("{0}. Level {1} compared to our final level {2}", toCompare >= last, toCompare, last);
    return toCompare >= last;
}

int QRDataParser::finalLevel() {
    return chapters().empty() ? 0 : chapters().rbegin()->second.levels.back().number;
}

void QRDataParser::SaveLevelsFromChaptersDict(const Json& entries, const std::string& language) {
    Initialize();
    const std::string code = language.empty() || language == "en_us" ? kEnglish : language;
    if (!std::ranges::count(Localization::GetLanguageNames(), code) || !entries.is_array()) {
        logWarning("QRDataParser: ignored server chapters that are no list, or in a language that is not offered");
        return;
    }
    std::vector<std::pair<std::filesystem::path, std::string>> writes;
    for (const Json& entry : entries) {
        Json file{{"name", toText(member(entry, "n"))}, {"index", member(entry, "o")}, {"levels", member(entry, "l")}};
        const std::optional<Chapter> chapter = parseChapter(file);
        if (!chapter) {
            logWarning("QRDataParser: refused a server chapter that cannot be played or is beyond the game's limits");
            continue;
        }
        file["index"] = chapter->index;
        if (GetChapters(code).insert_or_assign(chapter->index, *chapter).second)
            finishedContent = false;
        writes.emplace_back(dataFolder() / code / format("Chapter_{0}.txt", chapter->index), writeJson(file));
    }
    // The chapters are in play at once; their files are written on a worker, one reply after another, and only
    // while the language's folder stays within its size.
    if (!writes.empty())
        runJob(nullptr, [writes = std::move(writes)](std::stop_token) -> JobResult {
            static std::mutex writing;
            const std::scoped_lock held(writing);
            std::uintmax_t used = chapterFolderBytes(writes.front().first.parent_path());
            for (const auto& [file, text] : writes) {
                std::error_code error;
                const std::uintmax_t replaced =
                    std::filesystem::is_regular_file(file, error) ? std::filesystem::file_size(file, error) : 0;
                if (used - std::min(used, replaced) + text.size() > kMostChapterFolderBytes) {
                    logWarning("QRDataParser: the server's chapters are not kept: their folder is full");
                    break;
                }
                if (writeFileAtomically(file, text))
                    used = used - std::min(used, replaced) + text.size();
            }
            return {};
        });
    // Having heard that no more will come says nothing about the levels that the player has yet to play, and a player
    // on the final level has that level still to play: the chapter asked at every start must not take it away.
    const int playerLevel = App::getBehavior()->PlayerLevel();
    freePlay = FinishedContent(playerLevel) && playerLevel > finalLevel();
}

void QRDataParser::RequestMoreChapters(int chapter) {
    if (WGServerController* server = WGServerController::Instance())
        server->GetLevelDataForChapter(chapter);
}

void QRDataParser::PopulateStoredWords() {
    storedWords.clear();
    const std::filesystem::path file = dataFolder() / kDefinitionsFile;
    const std::optional<std::string> text = readFile(file);
    if (!text)
        return;
    const std::vector<std::string> lines = split(*text, '\n');
    logInfo(format("QRDataParser: {0} lines of definitions", lines.size()));
    // Each line is a word and its definition, which names the word it was looked up for.
    std::string kept;
    bool damaged = false;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        const std::string word = line.substr(0, colon);
        std::optional<Json> record = colon == line.npos ? std::nullopt : parseJson(line.substr(colon + 1));
        if (!record || !record->is_object() || word.empty() || toText(member(*record, "lookup")) != word) {
            damaged = true;
            continue;
        }
        if (storedWords.try_emplace(word, std::move(*record)).second)
            kept += "\n" + line;
    }
    // A damaged file is set aside, and the definitions that still read are kept in a new one.
    if (damaged && setAside(file))
        writeFileAtomically(file, kept);
}

void QRDataParser::StoreWord(const std::string& word, const Json& record) {
    // A word with one of the file's separators could not be read back.
    if (!storedWords.try_emplace(word, record).second || word.find_first_of(":\n") != word.npos)
        return;
    const std::filesystem::path file = dataFolder() / kDefinitionsFile;
    writeFileAtomically(file, readFile(file).value_or("") + "\n" + word + ":" + writeJson(record));
}

std::vector<int> QRDataParser::GetIndexesForTutorialLevel(int level, int lettersSize,
                                                          const std::vector<std::string>& letters) {
    std::vector<int> indexes(lettersSize);
    std::iota(indexes.begin(), indexes.end(), 0);
    if (const TutorialWheel* wheel = tutorialWheel(level, letters)) {
        indexes.clear();
        for (std::string_view letter : wheel->letters)
            indexes.push_back(static_cast<int>(std::ranges::find(letters, letter) - letters.begin()));
    }
    return indexes;
}

std::vector<bool> QRDataParser::GetAllowedLetters(int level, int lettersSize, const std::vector<std::string>& letters,
                                                  const std::vector<int>& indexes) {
    const TutorialWheel* wheel = tutorialWheel(level, letters);
    if (!wheel)
        return std::vector<bool>(lettersSize, true);
    std::vector<bool> allowed;
    for (int tile : indexes)
        allowed.push_back(letters.at(tile) != wheel->letters.back());
    return allowed;
}
