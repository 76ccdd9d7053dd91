#pragma once

#include "core/storage/JsonDictionary.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

class Player;

namespace quorvane::storage {

/// What the store keeps for one data key.
class DataModel {
public:
    virtual ~DataModel() = default;

    virtual std::string getVersion() const = 0;
    virtual void update(engine::Json newData, int version) = 0;
    /// Null data keeps the document, and only sets its version.
    virtual void forceClean(engine::Json newData, int version) = 0;
    /// What is written to the key's data file.
    virtual engine::Json getPersistentData() const = 0;
    virtual void PostPlayerCreation(Player* player) = 0;
};

/// A model that is just its document, which is null when there is none.
class DefaultModel : public DataModel {
public:
    explicit DefaultModel(engine::Json data) : mainDataSource(std::move(data)) {}

    std::string getVersion() const override;
    void update(engine::Json newData, int version) override;
    void forceClean(engine::Json newData, int version) override;
    engine::Json getPersistentData() const override { return mainDataSource; }
    void PostPlayerCreation(Player*) override {}
    JsonDictionary getData() const { return JsonDictionary(mainDataSource); }

protected:
    engine::Json mainDataSource;
};

/// Makes a model over a document.
using ModelType = std::function<std::unique_ptr<DataModel>(engine::Json)>;

template <class Model>
ModelType modelType() {
    return [](engine::Json data) { return std::make_unique<Model>(std::move(data)); };
}

/// The type of model for each data key.
struct ModelTypes : std::map<std::string, ModelType> {
    using map::map;
};

class ModelFactory {
public:
    /// Throws when the key has a type already.
    static void AddDataType(const std::string& key, ModelType type);
    static bool hasDataType(const std::string& key);
    /// A key without a type gets a DefaultModel.
    static std::unique_ptr<DataModel> getNewModel(const std::string& key, engine::Json data);
};

} // namespace quorvane::storage
