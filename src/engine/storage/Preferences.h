#pragma once

#include "engine/values/Json.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <variant>

namespace engine {

/// Saved values under text keys. Reads and writes touch only memory; all that a frame wrote, in both stores, reaches
/// the disk as one transaction when the frame ends. A value of another type than the one asked for reads as the
/// fallback. Main thread only.
class Preferences {
public:
    bool has(std::string_view key) const { return values.contains(key); }
    void remove(std::string_view key);
    void removeAll();
    /// Sorted.
    std::vector<std::string> keys() const;

    int getInt(std::string_view key, int fallback = 0) const;
    /// Also reads an integer.
    float getFloat(std::string_view key, float fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    std::vector<int> getIntArray(std::string_view key) const;
    std::vector<std::string> getStringArray(std::string_view key) const;

    void setInt(std::string_view key, int value);
    /// A value that is not finite is saved as 0.
    void setFloat(std::string_view key, float value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, std::string_view value);
    void setIntArray(std::string_view key, std::vector<int> value);
    void setStringArray(std::string_view key, std::vector<std::string> value);

    /// A value of any type, for tools. JSON that fits none of the types is saved as its text.
    std::optional<Json> raw(std::string_view key) const;
    void setRaw(std::string_view key, const Json& value);

private:
    friend class PreferenceFile;
    using Value = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<std::string>>;

    template <class T>
    T get(std::string_view key, T fallback) const;
    void set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> changed;
};

/// Until they are opened, the two stores work in memory alone.
Preferences& prefs();
/// Kept encrypted under this installation's own key. A value that fails its check reads as absent.
Preferences& securePrefs();

/// For the engine: loads both stores. What is damaged is set aside and the last good copy restored, as the log then
/// says. Throws std::runtime_error, with a line for the user, when the folder is not writable or is in use.
void openPreferences(const std::filesystem::path& folder);
/// For the engine, at the end of every frame, and for a caller that must know its changes are on the disk before it
/// tells anyone outside. When the disk refuses, the changes are kept and tried again later. True when nothing is left
/// unwritten (always, while the stores work in memory alone).
bool commitPreferences();
/// For the engine: commits, renews the last good copy and empties both stores.
void closePreferences();

/// Both stores as they are, for changes that must reach the disk together or not count: take it just after a commit
/// that returned true, and when the commit of those changes fails, put it back.
struct PreferencesSnapshot {
    Preferences plain, secure;
};
PreferencesSnapshot snapshotPreferences();
/// Forgets every change since the snapshot, saved or not.
void restorePreferences(PreferencesSnapshot snapshot);

/// Called once each time saving starts to fail, with the reason (and not again until saving has worked), so that
/// the player is told and not only the log. Main thread only.
void onSavingFails(std::function<void(const std::string& reason)> listener);
/// True from a failed save until a save works again.
bool savingFails();
/// True while saving fails because the disk is full.
bool savingFailsForRoom();

} // namespace engine
