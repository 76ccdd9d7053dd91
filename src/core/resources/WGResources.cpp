/*
 * Turns a name inside the current game's folder into a loaded resource. The public templates build
 * the path and leave the reading to a find specialised for each type, which reports a missing or
 * unusable resource as an empty optional. Load logs that case, while LoadAll passes over it.
 */
#include "core/resources/WGResources.h"

#include "core/app/WordApp.h"
#include "engine/base/Log.h"
#include "engine/storage/Resources.h"

namespace {

// Declared without a general body, so a type that has no specialisation below cannot be linked.
template <class T>
std::optional<T> find(const std::string& path);

template <>
std::optional<std::string> find(const std::string& path) {
    return engine::resources::text(path);
}

template <>
std::optional<engine::Sprite> find(const std::string& path) {
    if (!engine::resources::exists(path))
        return std::nullopt;
    // A resource can exist and still give no usable sprite, so the result is tested as well.
    engine::Sprite sprite = engine::Sprite::load(path);
    return sprite ? std::optional(sprite) : std::nullopt;
}

template <>
std::optional<engine::Template> find(const std::string& path) {
    engine::Template stored = engine::findTemplate(path);
    return stored ? std::optional(std::move(stored)) : std::nullopt;
}

} // namespace

std::string WGResources::gameResourcesPath() {
    return "game/" + WordApp::GamePathName() + "/";
}

template <class T>
std::optional<T> WGResources::Load(const std::string& fileName) {
    const std::string path = gameResourcesPath() + fileName;
    std::optional<T> found = find<T>(path);
    if (!found)
        engine::logError("WordGameResources: Could not load " + path);
    return found;
}

// The path goes in without a closing slash, since one is added before each name: "levels" and "a"
// end as "levels/a" below the game's folder.
template <class T>
std::vector<T> WGResources::LoadAll(const std::string& path) {
    const std::string folder = gameResourcesPath() + path;
    std::vector<T> all;
    if constexpr (std::is_same_v<T, engine::Template>) {
        all = engine::templatesIn(folder);
    } else {
        for (const std::string& name : engine::resources::list(folder))
            if (std::optional<T> found = find<T>(folder + "/" + name))
                all.push_back(std::move(*found));
    }
    return all;
}

// The bodies of both templates are in this file, so other files can use just the types
// instantiated here. A new type needs its own find and a line in each group.
template std::optional<std::string> WGResources::Load(const std::string&);
template std::optional<engine::Sprite> WGResources::Load(const std::string&);
template std::optional<engine::Template> WGResources::Load(const std::string&);
template std::vector<std::string> WGResources::LoadAll(const std::string&);
template std::vector<engine::Sprite> WGResources::LoadAll(const std::string&);
template std::vector<engine::Template> WGResources::LoadAll(const std::string&);
