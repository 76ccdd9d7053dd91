#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <unordered_map>

/// Holds the texts of the current language, from the resources "localization/<code>". A switch of language is saved
/// and announced on the bus. The application object carries the one instance.
class Localization : public engine::Component {
public:
    static constexpr const char* ON_LOCALIZE = "OnLocalize";
    /// Placeholders in texts for the coins' name: plural, singular, lower case and upper case.
    static constexpr std::string_view CURRENCY = "#currency", CURRENCYS = "#currency_s", CURRENCYL = "#currency_l",
                                      CURRENCYU = "#currency_u";
    using Table = std::unordered_map<std::string, std::string>;

    std::string Currency, CurrencySingular, CurrencyLowerCase, CurrencyUpperCase;
    std::string startingLanguage = "English";
    /// The codes on offer.
    std::vector<std::string> languages = GetLanguageNames();

    static Localization* instance();
    static bool isActive() { return instance() != nullptr; }
    /// The text of a key; for an unknown key the default, or the key itself when the default is empty.
    static std::string Localize(const std::string& key, const std::string& defaultValue = {},
                                bool useSingularKey = false);
    static std::vector<std::string> GetLanguageNames();
    /// Reads the lines of a language file.
    static Table Parse(std::string_view text);
    /// Fills {0}, {1} and so on. A format that its parameters do not fit is returned as it stands.
    static std::string Format(std::string_view format, const std::vector<std::string>& parameters);

    const std::string& currentLanguage() const { return mLanguage; }
    /// An unknown code leaves no texts at all, and no language.
    void setCurrentLanguage(const std::string& code);
    std::string Get(const std::string& key, const std::string& defaultValue = {}, bool useSingularKey = false) const;
    /// Switches to that language first, if it is on offer.
    std::string GetForLanguage(const std::string& language, const std::string& key,
                               const std::string& defaultValue = {}, bool useSingularKey = false);
    /// Takes the coins' names from that key, now and after every switch of language.
    void setLocalizedCurrency(const std::string& key);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void readCurrency();
    std::string withCurrency(std::string text) const;

    Table mDictionary;
    std::string mLanguage;
    std::string currencyKey;
};
