#pragma once

#include "engine/values/Json.h"

#include <filesystem>

/// Reads and writes JSON objects as text files in the data folder's "config_files", and reads the default documents
/// from the resources. A read that fails gives null; a write gives 1, or 0 when it fails.
class DataStoring {
public:
    static int SaveData(const engine::Json& data, const std::string& key);
    static engine::Json LoadData(const std::string& key);
    /// From the resource "data/" + path.
    static engine::Json LoadFromResources(const std::string& path);
    static int CreateBaseFile(const std::string& key);
    /// For build tools: writes a default document below a project's folder.
    static int SaveDataToResources(const engine::Json& data, const std::string& fileName,
                                   const std::filesystem::path& projectFolder);

    static bool MainDirectoryExists();
    /// Throws when it cannot.
    static void CreateBaseDirectory();
    static void DeleteBaseDirectory();

    static engine::Json parseJson(const std::string& text);
    static std::string stringify(const engine::Json& data);
    static int writeDataToFile(const std::string& text, const std::filesystem::path& filePath);
};
