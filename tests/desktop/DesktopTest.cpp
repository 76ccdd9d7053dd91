#include "services/ServicesApp.h"

#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/text/Localization.h"
#include "desktop/DesktopKits.h"
#include "desktop/Install.h"
#include "desktop/WordNet.h"
#include "desktop/links/DesktopLinks.h"
#include "engine/storage/Files.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/ports/PlatformPorts.h"
#include "services/ports/ServiceHooks.h"
#include "services/server/WGServerController.h"

#include <fstream>

using engine::Json;

namespace {

// The dictionary tests need the WordNet files in this folder, and the first test stops at once
// when they cannot be read.
const std::filesystem::path kWordNet = "/usr/share/wordnet";

TEST(WordNet, FindsTheBaseFormAndItsFirstOrdinarySense) {
    const WordNet words(kWordNet);
    ASSERT_TRUE(words.available());
    struct Case {
        const char *word, *lemma, *category;
    };
    // The cases cover a regular ending, an irregular plural in capitals, doubled consonants, a
    // changed y and an es plural.
    for (const Case& next :
         {Case{"walked", "walk", "Verb"}, Case{"GEESE", "goose", "Noun"}, Case{"running", "run", "Verb"},
          Case{"happier", "happy", "Adjective"}, Case{"stopped", "stop", "Verb"}, Case{"boxes", "box", "Noun"}}) {
        const std::optional<WordNet::Sense> sense = words.define(next.word);
        ASSERT_TRUE(sense) << next.word;
        EXPECT_EQ(sense->lemma, next.lemma) << next.word;
        EXPECT_EQ(sense->category, next.category) << next.word;
        EXPECT_FALSE(sense->definition.empty()) << next.word;
        // WordNet puts usage examples in quotes after the definition, so a quote here would mean
        // that an example was left in.
        EXPECT_EQ(sense->definition.find('"'), std::string::npos) << sense->definition;
    }
    // Text with slashes, dots or a space must find nothing, as must the empty word. A missing
    // folder also gives no answer and no exception.
    for (const char* nonsense : {"qzxvw", "", "a/b", "../data", "run ning"})
        EXPECT_FALSE(words.define(nonsense)) << nonsense;
    EXPECT_FALSE(WordNet("/nowhere").define("walk"));
}

class DesktopLinksTest : public EngineTest {};

TEST_F(DesktopLinksTest, LinksLeftByOtherStartsAreTakenOnceAndOnlyFromTheGamesOwnFiles) {
    namespace fs = std::filesystem;
    const fs::path inbox = data.path / DesktopLinks::kInbox;
    fs::create_directories(inbox);
    const std::string secret = "wordgames://c2VjcmV0IG9mIGFub3RoZXIgZmlsZQ";
    ASSERT_TRUE(engine::writeFileAtomically(data.path / "elsewhere.txt", secret));
    // The names taken are a number, a dash and twelve hex digits. Of the four that fit, only the
    // first holds a usable link: the second is empty, the third has 9000 bytes where 8192 are
    // allowed, and the fourth is a symbolic link to a file outside the inbox. The name notes.link
    // does not fit and is left alone.
    ASSERT_TRUE(engine::writeFileAtomically(inbox / "1-0123456789ab.link", "wordgames://eyJzY2VuZSI6ICIxIn0"));
    ASSERT_TRUE(engine::writeFileAtomically(inbox / "2-0123456789ab.link", ""));
    ASSERT_TRUE(engine::writeFileAtomically(inbox / "3-0123456789ab.link", std::string(9000, 'w')));
    fs::create_symlink(data.path / "elsewhere.txt", inbox / "4-0123456789ab.link");
    ASSERT_TRUE(engine::writeFileAtomically(inbox / "notes.link", secret));
    // The constructor empties the inbox of files with fitting names, the refused ones included.
    DesktopLinks links(data.path, "");
    EXPECT_EQ(engine::listFiles(inbox), std::vector<fs::path>{inbox / "notes.link"}) << "a file of another's stays";
    // This asks about the link itself, since a plain existence check would follow it to its
    // target.
    EXPECT_FALSE(fs::is_symlink(inbox / "4-0123456789ab.link"));
    EXPECT_EQ(engine::readFile(data.path / "elsewhere.txt"), secret) << "what a symbolic link names stays";
    // Reading an action also removes it, so the second call comes back empty.
    EXPECT_NE(links.getAction(), "");
    EXPECT_EQ(links.getAction(), "") << "one link was sound";
    for (const char* file : {"2-0123456789ab.link", "3-0123456789ab.link", "4-0123456789ab.link"})
        EXPECT_TRUE(log.saw(std::string(file) + " is empty, too long or no file of the game's")) << file;
    EXPECT_FALSE(log.saw("c2VjcmV0")) << "a link's content is never logged";
}

TEST_F(DesktopLinksTest, ALinkTooLongIsRefusedWithALineAndNeverCut) {
    // This process holds its data folder, as a running game does.
    const std::string sound = "wordgames://eyJzY2VuZSI6ICIxIn0";
    // The sound link has 31 bytes, which with the 9000 added makes the 9031 in the log line. The
    // call returns true although the link is refused, and nothing is left in the inbox.
    EXPECT_TRUE(handLinkToRunningGame(data.path, sound + std::string(9000, 'A')));
    EXPECT_TRUE(log.saw("A link of 9031 bytes is longer than the 8192 a link may be, and is refused"));
    EXPECT_FALSE(std::filesystem::exists(data.path / DesktopLinks::kInbox) &&
                 !std::filesystem::is_empty(data.path / DesktopLinks::kInbox));
    // A link given at the game's own start passes the same limit.
    DesktopLinks first(data.path, sound + std::string(9000, 'A'));
    EXPECT_EQ(first.getAction(), "");
    ASSERT_TRUE(handLinkToRunningGame(data.path, sound));
    // Links handed over after construction wait in the inbox until collect is called.
    first.collect();
    EXPECT_NE(first.getAction(), "");
    EXPECT_FALSE(log.saw("AAAAAAAA")) << "a link's content is never logged";
}

class DesktopTest : public ServicesApp {
protected:
    // The data folder is always the test's own, whatever the options say. The install has to come
    // first, because it returns the address to boot at.
    void bootDesktop(DesktopOptions options = {}) {
        options.dataFolder = data.path;
        address = installDesktop(options);
        bootAt(address);
    }

    std::string address;
};

TEST_F(DesktopTest, WithoutAServerTheGameIsAnsweredInTheProcess) {
    bootDesktop();
    ASSERT_TRUE(drive->waitUntil([] { return App::Player()->id.starts_with("local-"); }));
    WGServerController& words = engine::createNode("Words").add<WGServerController>();
    // The text marks a reply that never came, so the later check on success cannot pass by
    // accident.
    Json definition, unknown = "not asked";
    int endsOfContent = 0;
    // The observer must be in place before the chapter is asked for, or the notice could be
    // missed.
    NotificationCenter::Observe(&words, "NoMoreLevels", [&] { ++endsOfContent; });
    words.GetWordDefinition("RUNNING", [&](const Json& reply) { definition = reply; });
    words.GetWordDefinition("QZXVW", {}, [&](const Json& reply) { unknown = reply; });
    // An everyday word that the dictionary of content words lacks.
    Json pronoun;
    words.GetWordDefinition("YOUR", [&](const Json& reply) { pronoun = reply; });
    // No content reaches chapter 100000, so the reply is the end-of-content notice. It is asked
    // for last, and the definitions are read once it has come.
    words.GetLevelDataForChapter(100000);
    ASSERT_TRUE(drive->waitUntil([&] { return endsOfContent == 1; }));
    EXPECT_EQ(definition["definition"]["lookup"], "RUNNING");
    EXPECT_EQ(definition["definition"]["word"], "run");
    EXPECT_EQ(definition["definition"]["lexical_category"], "Verb");
    EXPECT_EQ(unknown["success"], false);
    EXPECT_EQ(pronoun["definition"]["lexical_category"], "Pronoun");
    EXPECT_EQ(pronoun["definition"]["definition"], "belonging to you");
    // The test server is running but must not have been asked anything.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DesktopTest, ASpanishWordIsNeverGivenTheMeaningOfAnEnglishOne) {
    bootDesktop({.locale = "es_MX"});
    ASSERT_EQ(Localization::instance()->currentLanguage(), "es");
    WGServerController& words = engine::createNode("Words").add<WGServerController>();
    std::optional<Json> failed;
    // NOS would lose its s and match the English no if the language were ignored. Both callbacks
    // fill the same value, so a wrong answer ends the wait at once instead of running into the
    // timeout.
    words.GetWordDefinition(
        "NOS", [&](const Json&) { failed = Json("answered"); }, [&](const Json& reply) { failed = reply; });
    ASSERT_TRUE(drive->waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ((*failed)["success"], false);
}

TEST_F(DesktopTest, WithAServerTheRequestsGoThere) {
    bootDesktop({.server = server.url()});
    EXPECT_EQ(address, server.url());
    // The id p-42 comes from the test server, where an in-process player would have one starting
    // with local-.
    ASSERT_TRUE(drive->waitUntil([] { return App::Player()->id == "p-42"; }));
    EXPECT_TRUE(serviceHooks->reachable());
}

TEST_F(DesktopTest, TheDeviceKeepsItsIdAndTakesTheLocaleGiven) {
    bootDesktop({.locale = "es_MX"});
    const std::string id = DeviceIdPlugin::GetDeviceId();
    EXPECT_TRUE(id.starts_with("an-")) << id;
    // The locale is given with an underscore and reported with a hyphen; the country is its second
    // half.
    EXPECT_EQ(DeviceProperties::LocaleFromDevice(), "es-MX");
    EXPECT_EQ(DeviceIdPlugin::GetCountry(), "MX");
    EXPECT_NE(DeviceIdPlugin::GetClientVersion(), "1.0");
    EXPECT_EQ(DeviceIdPlugin::GetGoogleAdId(), "NA");
    EXPECT_FALSE(CompanyDevices::CompanyDevice());

    // The second start gets no locale but the same data folder, so an equal id shows that it was
    // stored and not made anew.
    restart();
    bootDesktop({.testDevice = true});
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), id);
    EXPECT_TRUE(CompanyDevices::CompanyDevice());
}

TEST_F(DesktopTest, TheKitsWriteOneCappedFileAndNoKey) {
    DesktopKits kits(data.path, {});
    kits.start(Sdk::Analytics, "secret-key-123", {{"userId", "u"}});
    kits.call(Sdk::Analytics, "logEvent", {{"event", "Level Start"}});
    const std::string text = engine::readFile(data.path / DesktopKits::kFile).value_or("");
    // The start and the event write one line each, and the key passed to start must not be in
    // either.
    EXPECT_EQ(std::ranges::count(text, '\n'), 2);
    EXPECT_EQ(text.find("secret-key-123"), std::string::npos);
    EXPECT_NE(text.find("Level Start"), std::string::npos);
    EXPECT_TRUE(kits.started(Sdk::Analytics));

    const std::string padding(4096, 'x');
    // Only the padding is counted, so what is really written is more than twice the cap and the
    // file has to roll over. The 8192 bytes allowed above the cap leave room for one last line of
    // 4096 plus its wrapping.
    for (std::uintmax_t written = 0; written < 2 * DesktopKits::kCapBytes; written += padding.size())
        kits.call(Sdk::Attribution, "trackEvent", {{"token", padding}});
    EXPECT_LE(std::filesystem::file_size(data.path / DesktopKits::kFile), DesktopKits::kCapBytes + 8192);
    EXPECT_TRUE(std::filesystem::exists(data.path / (std::string(DesktopKits::kFile) + ".old")));
}

} // namespace
