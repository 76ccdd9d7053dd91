/*
 * Checks how texts are loaded, looked up and shown in the current language. Language files are
 * replaced by small ones in resources, and makeLocalization creates a node whose Localization
 * reads them, if wanted along with a SetLangugeFromOS that follows the device locale. Static calls
 * such as Localize go through the current instance. Date names and labels depend on the same
 * language, so the tests switch it and compare the results, with restarts or a pause and resume
 * where the saved choice matters.
 */
#include "core/text/Localization.h"
#include "core/app/App.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "core/text/LanguageSelection.h"
#include "core/text/WidgetLocalizeText.h"
#include "engine/draw/Label.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/DateTime.h"
#include "support/EngineTest.h"

namespace {

class LocaleDevice : public DevicePort {
public:
    // Holds a reference, so a test changes the locale of the device by assigning to deviceLocale,
    // without installing a new device.
    explicit LocaleDevice(std::string& locale) : current(locale) {}
    std::string locale() override { return current; }

private:
    std::string& current;
};

class LocalizationTest : public EngineTest {
protected:
    LocalizationTest() { offerLanguages(); }

    // Has to run before a Localization is made, and again after each restart.
    void offerLanguages() {
        engine::resources::replace("localization/en", "greet = Hi\ncoins = coins\ncoins_singular = coin\n");
        engine::resources::replace("localization/es", "greet = Hola\ncoins = monedas\ncoins_singular = moneda\n");
        Port<DevicePort>::install(std::make_unique<LocaleDevice>(deviceLocale));
    }

    /// The object that carries the texts, as the application object does.
    Localization& makeLocalization(std::vector<std::string> languages = {"en", "es"}, bool followDevice = false) {
        Localization* made = nullptr;
        // The callback runs before createNode returns, so made is set by the time it is
        // dereferenced.
        engine::createNode("Texts", [&](engine::Node& node) {
            made = &node.add<Localization>();
            made->languages = std::move(languages);
            if (followDevice)
                node.add<SetLangugeFromOS>();
        });
        return *made;
    }

    std::string deviceLocale = "en-US";
};

TEST_F(LocalizationTest, ReadsALanguageFileLineByLine) {
    // "\r\n", "\r" and "\n" all end a line. Comments and lines lacking an equals sign, a key or a
    // value are dropped, control characters and outer spaces are trimmed, and a written \n becomes
    // a line break. When a key appears twice, the later line wins.
    const Localization::Table table = Localization::Parse("// a comment = not a text\r\n"
                                                          "key = first\n"
                                                          "\x01\x02 spaced key =  two words \r"
                                                          "no equals sign\n"
                                                          "= no key\n"
                                                          "no value =\n"
                                                          "lines = one\\ntwo\n"
                                                          "key = again\n");
    EXPECT_EQ(table, (Localization::Table{{"key", "again"}, {"spaced key", "two words"}, {"lines", "one\ntwo"}}));
}

TEST_F(LocalizationTest, LooksTextsUpWithTheirMobileFormsSingularsAndCurrency) {
    engine::resources::replace("localization/tt", "coins = Coins\ncoins_singular = Coin\n"
                                                  "both = #currency_l and #currency\n"
                                                  "upper = #currency_u\n"
                                                  "single = one #currency_s, #currency\n"
                                                  "tap = Tap\ntap Mobile = Touch #currency\n"
                                                  "item_singular = one item\n");
    Localization& texts = makeLocalization({"tt"});
    // The argument is a key, so the currency name is itself looked up: "Coins", with "Coin" as its
    // singular.
    texts.setLocalizedCurrency("coins");

    // The suffix picks the form: _l small letters, _u capitals, _s the singular. Next to
    // #currency_l a plain #currency stays as it is, but next to #currency_s it is replaced too.
    // "tap" uses its Mobile form because the table has one. A missing key gives the fallback, or
    // the key itself if the fallback is empty.
    const std::vector<std::tuple<std::string, std::string, bool, std::string>> cases = {
        {"both", "", false, "coins and #currency"},
        {"upper", "", false, "COINS"},
        {"single", "", false, "one Coin, Coins"},
        {"tap", "", false, "Touch #currency"},
        {"item", "", true, "one item"},
        {"missing", "", false, "missing"},
        {"missing", "Fallback", false, "Fallback"},
    };
    for (const auto& [key, fallback, singular, expected] : cases)
        EXPECT_EQ(texts.Get(key, fallback, singular), expected) << key;
}

TEST_F(LocalizationTest, AnUnknownLanguageLeavesNoTextsAndTheOldOneCanComeBack) {
    Localization& texts = makeLocalization();
    ASSERT_EQ(texts.currentLanguage(), "en");
    texts.setCurrentLanguage("es");
    EXPECT_EQ(Localization::Localize("greet"), "Hola");

    texts.setCurrentLanguage("xx");
    // With no table loaded, a lookup returns its key. The saved choice is removed as well, until a
    // known language is set again.
    EXPECT_EQ(Localization::Localize("greet"), "greet");
    EXPECT_FALSE(engine::prefs().has("Language"));

    texts.setCurrentLanguage("es");
    EXPECT_EQ(Localization::Localize("greet"), "Hola");
    EXPECT_EQ(engine::prefs().getString("Language"), "es");
}

TEST_F(LocalizationTest, DatesTakeTheirMonthAndWeekdayNamesFromTheLanguage) {
    // A table may name only some: the others stay English.
    engine::resources::replace("localization/es", "january = enero\nmay = mayo\nsaturday = sábado\n");
    Localization& texts = makeLocalization();
    const engine::DateTime newYear(2028, 1, 1), mayDay(2028, 5, 6), june(2028, 6, 7);
    // The cases run in order on one object, so "xx" comes after Spanish and has to undo its names.
    // The first two dates are Saturdays. The short "sáb" is cut after three letters, not three
    // bytes, since the accented letter takes two bytes in UTF-8.
    const std::vector<std::tuple<std::string, engine::DateTime, std::string, std::string>> cases = {
        {"en", newYear, "dddd d MMMM", "Saturday 1 January"},
        {"es", newYear, "dddd d 'de' MMMM", "sábado 1 de enero"},
        {"es", mayDay, "ddd d MMM", "sáb 6 may"},
        {"es", june, "MMMM", "June"},
        // A language that cannot be loaded gives English names back.
        {"xx", newYear, "dddd MMMM", "Saturday January"},
    };
    for (const auto& [language, date, pattern, expected] : cases) {
        texts.setCurrentLanguage(language);
        EXPECT_EQ(date.format(pattern), expected) << language << " " << pattern;
    }
}

TEST_F(LocalizationTest, ALanguageThePlayerChoseOutlastsRestartsUntilTheDeviceChangesItsOwn) {
    makeLocalization({"en", "es"}, true);
    ASSERT_EQ(Localization::instance()->currentLanguage(), "en");
    engine::findComponent<SetLangugeFromOS>()->SetLanguage("es");
    drive->frames(1);

    restart();
    offerLanguages();
    makeLocalization({"en", "es"}, true);
    // The device still reports en-US, so Spanish can only come from the choice saved before the
    // restart.
    EXPECT_EQ(Localization::instance()->currentLanguage(), "es");

    engine::findComponent<SetLangugeFromOS>()->SetLanguage("en");
    drive->pause();
    drive->resume();
    EXPECT_EQ(Localization::instance()->currentLanguage(), "en");

    // The new locale is noticed on resume. Because it differs from the one seen before, it
    // outranks the language the player chose.
    deviceLocale = "es-MX";
    drive->pause();
    drive->resume();
    EXPECT_EQ(Localization::instance()->currentLanguage(), "es");
    EXPECT_EQ(Localization::Localize("coins"), "monedas");
}

TEST_F(LocalizationTest, FindsTheLanguageThatServesALocale) {
    // A locale matches a language of the same name, or one named by its part before the hyphen, as
    // es-MX finds es. One region does not serve another: zh-HK finds neither zh-CN nor zh-TW.
    const std::vector<std::tuple<std::vector<std::string>, std::string, std::optional<std::string>>> cases = {
        {{"en", "es"}, "es-MX", "es"},
        {{"en", "es"}, "en", "en"},
        {{"en", "es"}, "fr-FR", std::nullopt},
        {{"en", "zh-CN", "zh-TW"}, "zh-TW", "zh-TW"},
        {{"en", "zh-CN", "zh-TW"}, "zh-HK", std::nullopt},
    };
    for (const auto& [languages, locale, expected] : cases) {
        // Each case offers its own set of languages, so the objects of the previous case must be
        // gone.
        restart();
        offerLanguages();
        makeLocalization(languages, true);
        EXPECT_EQ(engine::findComponent<SetLangugeFromOS>()->checkIfLanguageExists(locale), expected) << locale;
    }
}

class BoldTitles : public GameBehavior {
public:
    std::string GetTitleFormat() override { return "<b>{0}</b>"; }
};

TEST_F(LocalizationTest, ALabelIsPutInTheTitleFormatOnceWhateverHappensNext) {
    registerGame(
        {.id = WordGames::GameNames::Quillrush, .makeBehavior = [] { return std::make_unique<BoldTitles>(); }});
    App::SetGame(WordGames::GameNames::Quillrush);
    Localization& texts = makeLocalization();
    // Builds a label whose localizer is marked as a title. The pointer it returns belongs to the
    // node and must not be deleted.
    const auto label = [](std::string text, std::string key, std::vector<std::string> parameters) {
        engine::Label* made = nullptr;
        engine::createNode("Label", [&](engine::Node& node) {
            made = &node.add<engine::Label>(std::move(text));
            WidgetLocalizeText& localized = node.add<WidgetLocalizeText>(std::move(key), std::move(parameters));
            localized.isTitle = true;
        });
        return made;
    };
    // These are the three sources of a title: the label's own text without a key, its own text
    // with {0} filled in when the key is unknown, and the text found in the table.
    engine::Label* plain = label("Plain", "", {});
    engine::Label* counted = label("Level {0}", "unknown_key", {"3"});
    engine::Label* greeting = label("", "greet", {});
    drive->frames(1);

    // Repeated switches would show a title that is formatted from its already formatted text,
    // since the tags would nest. A frame runs after each switch before the labels are read.
    for (const std::string language : {"es", "en", "es"}) {
        texts.setCurrentLanguage(language);
        drive->frames(1);
        EXPECT_EQ(plain->text, "<b>Plain</b>");
        EXPECT_EQ(counted->text, "<b>Level 3</b>");
    }
    // Spanish is the last language set in the loop, so the greeting ends as Hola.
    EXPECT_EQ(greeting->text, "<b>Hola</b>");
}

} // namespace
