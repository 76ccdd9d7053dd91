/*
 * Loads a language file into a table and answers lookups from it, filling in the names of the
 * game's currency. setCurrentLanguage() is the centre: it replaces the table, the calendar names,
 * the saved choice and the currency names, then posts the event that makes widgets read their
 * texts again. The static helpers go through the one registered instance and still give a usable
 * text when there is none.
 */
#include "core/text/Localization.h"

#include "core/base/NotificationCenter.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/DateTime.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <fmt/args.h>

namespace {

constexpr const char* kLanguageKey = "Language";

engine::Static<engine::Ref<Localization>> mInstance;

std::string resourceOf(const std::string& code) {
    return "localization/" + code;
}

/// Each English name of a month or a day of the week in the table's words, which it keeps under the name in lower
/// case; a name the table lacks stays English.
template <std::size_t Count>
void translateNames(std::array<std::string, Count>& names, const Localization::Table& table) {
    for (std::string& name : names)
        if (const auto found = table.find(engine::toLower(name)); found != table.end())
            name = found->second;
}

engine::CalendarNames calendarNamesOf(const Localization::Table& table) {
    // Starts from the English names on each switch, since the table is keyed by them; names
    // already translated would not be found.
    engine::CalendarNames names = engine::CalendarNames::english();
    translateNames(names.months, table);
    translateNames(names.weekdays, table);
    return names;
}

} // namespace

Localization* Localization::instance() {
    return mInstance->get();
}

std::string Localization::Localize(const std::string& key, const std::string& defaultValue, bool useSingularKey) {
    if (const Localization* localization = instance())
        return localization->Get(key, defaultValue, useSingularKey);
    // Without an instance the singular flag has no effect.
    return defaultValue.empty() ? key : defaultValue;
}

std::vector<std::string> Localization::GetLanguageNames() {
    if (const Localization* localization = instance())
        return localization->languages;
    return {"en", "es"};
}

Localization::Table Localization::Parse(std::string_view text) {
    Table table;
    // A line that ends in "\r\n" yields an extra empty line here, which is dropped below for
    // having no equals sign.
    for (std::string line : engine::split(engine::replaceAll(text, "\r", "\n"), '\n')) {
        // Strips leading control characters, such as tabs. The cast matters: bytes of UTF-8 text
        // above 127 can be negative as char, and would be stripped too.
        const auto first = std::ranges::find_if(line, [](char c) { return static_cast<unsigned char>(c) >= 32; });
        line.erase(line.begin(), first);
        if (line.starts_with("//"))
            continue;
        const auto equals = line.find('=');
        // Only the first equals sign divides, so "a=b=c" gives the key "a" and the value "b=c". A
        // line with nothing before or after it is skipped.
        if (equals == std::string::npos || equals == 0 || equals + 1 == line.size())
            continue;
        std::string key = engine::trim(std::string_view(line).substr(0, equals));
        if (key.empty())
            continue;
        // A key that occurs twice keeps its last value. A backslash followed by n in the file
        // becomes a real line break.
        table[std::move(key)] =
            engine::replaceAll(engine::trim(std::string_view(line).substr(equals + 1)), "\\n", "\n");
    }
    return table;
}

std::string Localization::Format(std::string_view format, const std::vector<std::string>& parameters) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& parameter : parameters)
        arguments.push_back(parameter);
    try {
        // Throws when a placeholder has no parameter, so "{0} of {1}" with one parameter comes
        // back unfilled. Surplus parameters are ignored.
        return fmt::vformat(format, arguments);
    } catch (const fmt::format_error&) {
        return std::string(format);
    }
}

void Localization::setCurrentLanguage(const std::string& code) {
    // Choosing the current language again neither reloads the file nor posts the event.
    if (code == mLanguage)
        return;
    startingLanguage = code;
    // A code outside the list is accepted too, if a resource exists for it.
    const bool offered = std::ranges::find(languages, code) != languages.end();
    const std::optional<std::string> text = code.empty() || (!offered && !engine::resources::exists(resourceOf(code)))
                                                ? std::nullopt
                                                : engine::resources::text(resourceOf(code));
    if (!text) {
        // Forgetting the old language too lets a later choice of it load it again.
        mDictionary.clear();
        mLanguage.clear();
        engine::DateTime::setNames(engine::CalendarNames::english());
        engine::prefs().remove(kLanguageKey);
        // Leaves before the post, so observers hear only of languages that were loaded.
        return;
    }
    mLanguage = code;
    mDictionary = Parse(*text);
    engine::DateTime::setNames(calendarNamesOf(mDictionary));
    engine::prefs().setString(kLanguageKey, mLanguage);
    // Skipped until setLocalizedCurrency() has given a key. It has to follow the new table and
    // precede the post, because observers fetch texts with the currency filled in.
    if (!currencyKey.empty())
        readCurrency();
    NotificationCenter::Post(ON_LOCALIZE, this);
}

std::string Localization::Get(const std::string& key, const std::string& defaultValue, bool useSingularKey) const {
    // An entry under the key plus " Mobile" wins over both the plain and the singular entry.
    if (const auto mobile = mDictionary.find(key + " Mobile"); mobile != mDictionary.end())
        return mobile->second;
    const std::string lookedUp = useSingularKey ? key + "_singular" : key;
    const auto found = mDictionary.find(lookedUp);
    // With the singular flag, an unknown "coin" and an empty default give "coin_singular", the key
    // that was looked up.
    if (found == mDictionary.end())
        return withCurrency(defaultValue.empty() ? lookedUp : defaultValue);
    return withCurrency(found->second);
}

std::string Localization::GetForLanguage(const std::string& language, const std::string& key,
                                         const std::string& defaultValue, bool useSingularKey) {
    // The switch is lasting: the language stays current after the call and is saved.
    if (std::ranges::find(languages, language) != languages.end())
        setCurrentLanguage(language);
    return Get(key, defaultValue, useSingularKey);
}

void Localization::setLocalizedCurrency(const std::string& key) {
    currencyKey = key;
    readCurrency();
}

void Localization::readCurrency() {
    // Currency comes first because the other three build on it: it is the default for a missing
    // singular, and the source of the lower and upper case forms.
    Currency = Get(currencyKey, currencyKey);
    CurrencySingular = Get(currencyKey + "_singular", Currency);
    CurrencyLowerCase = engine::toLower(Currency);
    CurrencyUpperCase = engine::toUpper(Currency);
}

std::string Localization::withCurrency(std::string text) const {
    text = engine::replaceAll(text, CURRENCYS, CurrencySingular);
    if (engine::contains(text, CURRENCYL))
        return engine::replaceAll(text, CURRENCYL, CurrencyLowerCase);
    if (engine::contains(text, CURRENCYU))
        return engine::replaceAll(text, CURRENCYU, CurrencyUpperCase);
    // The plain placeholder is the beginning of the other three, so it must come last; replaced
    // earlier, it would turn "#currency_s" into the plural name followed by "_s".
    return engine::replaceAll(text, CURRENCY, Currency);
}

void Localization::onCreate() {
    // A later instance gives way to the first and takes its whole node with it.
    if (Localization* existing = instance(); existing && existing != this) {
        node().destroy();
        return;
    }
    // Registered before the language is set, since that posts the event and its observers look the
    // instance up.
    mInstance = this;
    setCurrentLanguage(engine::prefs().getString(kLanguageKey, startingLanguage));
    // Reached when the saved or starting code has no texts, as with a starting value that is not a
    // language code; the first language on offer then steps in.
    if (mLanguage.empty() && !languages.empty())
        setCurrentLanguage(languages.front());
}

void Localization::onEnable() {
    // Fills an empty place only, and does not displace a registered instance.
    if (!instance())
        mInstance = this;
}
