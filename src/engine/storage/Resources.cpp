/*
 * Finds files by a name without its extension, through folder listings that are read from disk at
 * the first request and then kept. Replacements lie over these listings: they are kept apart, and
 * locate, text and list each take them into account. One mutex guards all of this state. It is not
 * recursive, so a function that holds it must not call another that locks it.
 */
#include "engine/storage/Resources.h"

#include "engine/base/Static.h"
#include "engine/storage/Files.h"
#include "engine/values/Text.h"

#include <map>
#include <mutex>
#include <set>

namespace engine::resources {
namespace {

namespace fs = std::filesystem;

/// The files of one resource folder, by name without the extension.
using Listing = std::map<std::string, fs::path, std::less<>>;

// In mounted, the order is the priority. In replaced, an entry without text means that the
// resource reads as missing, while no entry at all leaves the file in force.
struct ResourceLibrary {
    std::vector<fs::path> mounted;
    std::map<std::string, Listing, std::less<>> listings;
    std::map<std::string, std::optional<std::string>, std::less<>> replaced;
};

std::mutex guard;
ResourceLibrary library;
const ResetHook resetResources([] {
    const std::lock_guard lock(guard);
    library = {};
});

// Splits "localization/en" into "localization" and "en". Without a slash the folder is empty and
// the whole name remains, since npos + 1 wraps round to 0.
std::pair<std::string_view, std::string_view> folderAndName(std::string_view name) {
    const auto slash = name.rfind('/');
    return {name.substr(0, slash == name.npos ? 0 : slash), name.substr(slash + 1)};
}

// The caller must hold guard, and must be done with the reference before letting go, since mount
// and a reset destroy the listings. Adding other folders does not move it, as map nodes stay in
// place.
const Listing& listingOf(std::string_view folder) {
    const auto [entry, isNew] = library.listings.try_emplace(trim(folder, "/"));
    const std::string& path = entry->first;
    // The added slashes make the test match whole path parts: "a/../b" is refused, "a..b" is not.
    // A refused folder keeps an empty listing. try_emplace keeps the first file found for a stem,
    // which lets an earlier root win.
    if (isNew && !contains("/" + path + "/", "/../") && path.find('\0') == path.npos)
        for (const fs::path& root : library.mounted)
            for (fs::path& file : listFiles(root / path))
                if (!file.filename().string().starts_with('.'))
                    entry->second.try_emplace(file.stem().string(), std::move(file));
    return entry->second;
}

} // namespace

void mount(std::vector<fs::path> folders) {
    const std::lock_guard lock(guard);
    library.mounted = std::move(folders);
    // Listings belong to the old folders and must be read anew; replacements stay in force.
    library.listings.clear();
}

std::optional<fs::path> locate(std::string_view name) {
    const std::lock_guard lock(guard);
    const auto [folder, stem] = folderAndName(name);
    const Listing& listing = listingOf(folder);
    const auto found = listing.find(stem);
    // A replaced name has no path, even if its file exists; that is what sends text on to the
    // replacement.
    return found == listing.end() || library.replaced.contains(name) ? std::nullopt : std::optional(found->second);
}

bool exists(std::string_view name) {
    return locate(name) || text(name);
}

std::optional<std::string> text(std::string_view name) {
    // Comes before the lock, because locate takes the same mutex itself.
    if (const auto file = locate(name))
        return readFile(*file);
    const std::lock_guard lock(guard);
    const auto found = library.replaced.find(name);
    return found == library.replaced.end() ? std::nullopt : found->second;
}

std::vector<std::string> list(std::string_view folder) {
    const std::lock_guard lock(guard);
    std::set<std::string> names;
    for (const auto& [name, file] : listingOf(folder))
        names.insert(name);
    // After replace("localization/xx", "...") the list of "localization" gains "xx", file or not;
    // a replacement without text takes the name out again. The set absorbs a name that is there
    // already.
    for (const auto& [path, content] : library.replaced) {
        const auto [parent, name] = folderAndName(path);
        if (parent != trim(folder, "/"))
            continue;
        if (content)
            names.emplace(name);
        else
            names.erase(std::string(name));
    }
    return {names.begin(), names.end()};
}

void replace(std::string_view name, std::optional<std::string> text) {
    const std::lock_guard lock(guard);
    library.replaced.insert_or_assign(std::string(name), std::move(text));
}

} // namespace engine::resources
