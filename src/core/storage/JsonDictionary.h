#pragma once

#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <optional>
#include <vector>

namespace quorvane::storage {

/// A typed reader over a JSON object, with a default for every read. Numbers are also read from texts. A member that
/// cannot be converted is logged, and gives the default.
class JsonDictionary {
public:
    /// Anything but an object gives an empty reader.
    JsonDictionary();
    explicit JsonDictionary(engine::Json parsedDictionary);

    const engine::Json& getData() const { return *dataSource; }
    void setData(engine::Json data);
    /// Throws when the member exists.
    void Add(const std::string& key, engine::Json value);
    bool Contains(const std::string& key) const { return find(key) != nullptr; }
    std::vector<std::string> getKeys() const;

    bool getBool(const std::string& key) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    engine::Decimal getDecimal(const std::string& key, engine::Decimal defaultValue = {}) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    /// An empty text gives the default too.
    std::string getSafeString(const std::string& key, const std::string& defaultValue) const;
    /// Null when the member is missing or of another kind. Valid as long as this reader is.
    const engine::Json* getList(const std::string& key) const;
    const engine::Json* getDictionary(const std::string& key) const;
    std::optional<JsonDictionary> getJsonDictionary(const std::string& key) const;
    engine::DateTime getDate(const std::string& key) const;
    engine::DateTime getEpochInUTC(const std::string& key) const;
    std::string ToString() const;

    static engine::DateTime UnixTimeZero();
    static engine::DateTime ConvertToUTC(engine::Decimal timestamp);
    static std::int64_t TotalSeconds(engine::DateTime dateTime);

private:
    const engine::Json* find(const std::string& key) const;
    template <class T>
    T read(const std::string& key, T defaultValue) const;

    engine::JsonBox dataSource;
};

} // namespace quorvane::storage
