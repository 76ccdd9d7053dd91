/*
 * Holds the plain document model and the shared table from which models are made by data key. A
 * type has to be added before getNewModel is called for its key, or the key gets a DefaultModel.
 */
#include "core/storage/DataModel.h"

#include "engine/base/Static.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quorvane::storage {

namespace {

engine::Static<std::map<std::string, ModelType>> dataDefinitions;

void setVersion(engine::Json& document, int version) {
    // A list or a plain value can't take a named member, so it gives way to an empty object:
    // update with null and 3 leaves {"version": 3}.
    if (!document.is_object())
        document = engine::Json::object();
    document["version"] = version;
}

} // namespace

std::string DefaultModel::getVersion() const {
    const engine::Json& version = engine::member(mainDataSource, "version");
    return engine::hasMember(mainDataSource, "version") ? engine::toText(version) : "0";
}

void DefaultModel::update(engine::Json newData, int version) {
    mainDataSource = std::move(newData);
    setVersion(mainDataSource, version);
}

void DefaultModel::forceClean(engine::Json newData, int version) {
    if (!newData.is_null())
        mainDataSource = std::move(newData);
    setVersion(mainDataSource, version);
}

void ModelFactory::AddDataType(const std::string& key, ModelType type) {
    // When the key is taken, emplace changes nothing, so the first type stays in force after the
    // throw.
    if (!dataDefinitions->emplace(key, std::move(type)).second)
        throw std::invalid_argument("ModelFactory: the data key " + key + " has a model type already");
}

bool ModelFactory::hasDataType(const std::string& key) {
    return dataDefinitions->contains(key);
}

std::unique_ptr<DataModel> ModelFactory::getNewModel(const std::string& key, engine::Json data) {
    const auto found = dataDefinitions->find(key);
    if (found == dataDefinitions->end())
        return std::make_unique<DefaultModel>(std::move(data));
    return found->second(std::move(data));
}

} // namespace quorvane::storage
