/*
 * Builds a model per data key, feeds server replies into the dynamic ones and writes those back to
 * disk. initialize() has to come first, as it fills the two key tables that loading, updating and
 * version encoding walk through. A reply goes from OnDataUpdate() either to the preferences, for
 * knobs, or to a model through updateModel(). After loading and after each accepted reply the
 * dynamic models are handed the player again.
 */
#include "core/storage/StorageManager.h"

#include "core/app/App.h"
#include "core/storage/DataStoring.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include <nlohmann/json.hpp>

namespace quorvane::storage {

void StorageManager::initialize(ModelTypes staticDataKeys, ModelTypes dynamicDataTypes) {
    staticDataPaths = std::move(staticDataKeys);
    dynamicDataPaths = std::move(dynamicDataTypes);
    // A key that the factory knows already keeps its registered type.
    for (const ModelTypes* table : {&staticDataPaths, &dynamicDataPaths})
        for (const auto& [key, type] : *table)
            if (!ModelFactory::hasDataType(key))
                ModelFactory::AddDataType(key, type);
    loadLocalState();
}

void StorageManager::loadLocalState() {
    // Once static models exist, a further call such as retrieveMainData() changes nothing, so
    // models that the server has updated are not rebuilt from defaults.
    if (!staticModels.empty())
        return;
    if (!DataStoring::MainDirectoryExists()) {
        try {
            createDataFiles();
        } catch (const std::exception& error) {
            // The models below are built from the default documents whether or not the files could
            // be written, so loading goes on.
            engine::logWarning(std::string("NOT AN ERROR --> Couldn't read data from local but everything is fine ") +
                               error.what());
        }
    }
    // Each table's own type builds its models, so that a second store in one run cannot be given another's.
    for (const auto& [key, type] : staticDataPaths)
        staticModels[key] = type(defaultDocument(key));
    for (const auto& [key, type] : dynamicDataPaths)
        dynamicModels[key] = type(defaultDocument(key));
    announcePlayer();
}

void StorageManager::createDataFiles() const {
    DataStoring::CreateBaseDirectory();
    for (const auto& [key, type] : dynamicDataPaths) {
        if (const engine::Json document = defaultDocument(key); !document.is_null())
            DataStoring::SaveData(document, key);
        else
            DataStoring::CreateBaseFile(key);
    }
}

engine::Json StorageManager::defaultDocument(const std::string& key) const {
    // With the path "base", the key "knobs" loads "base/knobs"; with an empty path, just "knobs".
    return DataStoring::LoadFromResources(resourcesPath.empty() ? key : resourcesPath + "/" + key);
}

DataModel* StorageManager::getData(const std::string& dataKey) const {
    // A key in both tables gives its dynamic model.
    if (const auto found = dynamicModels.find(dataKey); found != dynamicModels.end())
        return found->second.get();
    if (const auto found = staticModels.find(dataKey); found != staticModels.end())
        return found->second.get();
    return nullptr;
}

KnobsModel* StorageManager::getKnobs() const {
    // Null also when the model under "knobs" is of another type.
    return dynamic_cast<KnobsModel*>(getData("knobs"));
}

std::string StorageManager::getRawKnobsResponse() const {
    return PrettyPrint::printJSON(rawKnobsResponse, false, false);
}

engine::Json StorageManager::EncodeInitialVersions() const {
    engine::Json versions = engine::Json::object();
    for (const auto& [key, type] : dynamicDataPaths)
        versions[key] = "1";
    // Set apart from the loop, so that it is sent even when "knobs" is not a dynamic key.
    versions["knobs"] = "1";
    return versions;
}

void StorageManager::OnDataUpdate(const engine::Json& response) {
    const engine::Json& meta = engine::member(response, "meta");
    if (!meta.is_object() || !engine::hasMember(meta, "versions"))
        return;
    // Kept only after the check above, so an ignored reply does not replace the last good one.
    rawKnobsResponse = response;
    const engine::Json& versions = engine::member(meta, "versions");
    if (const engine::Json& data = engine::member(response, "data"); data.is_object()) {
        for (const auto& [key, value] : data.items()) {
            // Knobs go to the preferences and not to their model, whose default document stays as
            // the fallback for KnobsModel. Keys that are neither knobs nor dynamic are passed
            // over.
            if (key == "knobs")
                ParseSpecialKnobs(value);
            else if (dynamicDataPaths.contains(key))
                updateModel(key, value, versions);
        }
    }
    announcePlayer();
    // Saving comes last, so that it writes the models as they are after the update and the
    // announcement.
    saveAllData();
}

void StorageManager::updateModel(const std::string& key, const engine::Json& content, const engine::Json& versions) {
    const auto version = engine::parseInt(engine::toText(engine::member(versions, key)));
    if (!version) {
        engine::logWarning("StorageManager: the reply gives no version for " + key + ", so its document is kept");
        return;
    }
    // Models are given objects: for the key "levels", the content [1,2] is passed as
    // {"levels":[1,2]}. The lookup throws for a key without a model, so callers check the key
    // against the dynamic table first.
    dynamicModels.at(key)->update(content.is_object() ? content : engine::Json{{key, content}}, *version);
}

void StorageManager::ParseSpecialKnobs(const engine::Json& newData) {
    if (!newData.is_object())
        return;
    // A knob that the reply leaves out keeps the copy stored earlier.
    for (const char* id : RequiredUpdatedKnobs)
        if (engine::hasMember(newData, id))
            engine::prefs().setString(id, engine::writeJson(engine::member(newData, id)));
}

void StorageManager::saveAllData() const {
    for (const auto& [key, model] : dynamicModels)
        DataStoring::SaveData(model->getPersistentData(), key);
}

void StorageManager::announcePlayer() {
    for (const auto& [key, model] : dynamicModels)
        model->PostPlayerCreation(App::Player());
}

} // namespace quorvane::storage
