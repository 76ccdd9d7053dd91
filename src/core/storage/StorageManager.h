#pragma once

#include "core/storage/KnobsModel.h"

#include <array>

namespace quorvane::storage {

/// The store of server-tuned documents; see App::Storage. It builds a model for each data key from the game's default
/// documents, and takes the replies to the data flush apart.
class StorageManager {
public:
    /// The knobs whose server copies are kept, as JSON text in the plain preferences under these names.
    static constexpr std::array<const char*, 10> RequiredUpdatedKnobs = {
        "ad_display",       "amplitude",     "initial",       "facebook",    "generic_notifications",
        "installrecapture", "update_prompt", "word_gameplay", "sales_logic", "word_search"};

    explicit StorageManager(std::string resourcesPath) : resourcesPath(std::move(resourcesPath)) {}

    /// The server replaces the documents of dynamic keys, and never those of static ones.
    void initialize(ModelTypes staticDataKeys, ModelTypes dynamicDataTypes);
    void retrieveMainData() { loadLocalState(); }

    /// Null for an unknown key.
    DataModel* getData(const std::string& dataKey) const;
    KnobsModel* getKnobs() const;
    /// The last reply, for the debug pages.
    std::string getRawKnobsResponse() const;

    /// The "versions" member of a data flush.
    engine::Json EncodeInitialVersions() const;
    /// Takes a whole reply. One without "versions" in its "meta" is ignored.
    void OnDataUpdate(const engine::Json& response);
    static void ParseSpecialKnobs(const engine::Json& newData);
    void saveAllData() const;

private:
    using Models = std::map<std::string, std::unique_ptr<DataModel>>;

    void loadLocalState();
    void createDataFiles() const;
    engine::Json defaultDocument(const std::string& key) const;
    void updateModel(const std::string& key, const engine::Json& content, const engine::Json& versions);
    void announcePlayer();

    ModelTypes staticDataPaths, dynamicDataPaths;
    Models staticModels, dynamicModels;
    std::string resourcesPath;
    engine::Json rawKnobsResponse = engine::Json::object();
};

} // namespace quorvane::storage
