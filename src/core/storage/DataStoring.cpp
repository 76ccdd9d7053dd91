/*
 * Moves JSON objects between memory and text files, one file for each key. Saving goes through
 * stringify and writeDataToFile, and loading through objectOrNull, which turns a missing text, a
 * bad one and one that holds no object into the same null. Callers therefore can't tell these
 * cases apart.
 */
#include "core/storage/DataStoring.h"

#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace {

constexpr const char* kLocalDataPath = "config_files";
constexpr const char* kDataExtension = ".txt";

std::filesystem::path folder() {
    return engine::dataFolder() / kLocalDataPath;
}

std::filesystem::path fileOf(const std::string& key) {
    return folder() / (key + kDataExtension);
}

engine::Json objectOrNull(const std::optional<std::string>& text) {
    if (!text)
        return nullptr;
    engine::Json data = DataStoring::parseJson(*text);
    return data.is_object() ? data : engine::Json();
}

} // namespace

int DataStoring::SaveData(const engine::Json& data, const std::string& key) {
    // Null stands for no data: nothing is written, a file already there stays as it is, and the
    // result is the same 0 as for a failed write.
    if (data.is_null())
        return 0;
    return writeDataToFile(stringify(data), fileOf(key));
}

engine::Json DataStoring::LoadData(const std::string& key) {
    // A saved record is a few kilobytes; one of megabytes is no record of ours.
    return objectOrNull(engine::readFile(fileOf(key), 4 << 20));
}

engine::Json DataStoring::LoadFromResources(const std::string& path) {
    return objectOrNull(engine::resources::text("data/" + path));
}

int DataStoring::CreateBaseFile(const std::string& key) {
    // The nested braces, a list holding one pair that begins with a string, become the object
    // {"version": 0}. A file that the key already has is replaced.
    return SaveData({{"version", 0}}, key);
}

int DataStoring::SaveDataToResources(const engine::Json& data, const std::string& fileName,
                                     const std::filesystem::path& projectFolder) {
    if (data.is_null())
        return 0;
    return writeDataToFile(stringify(data), projectFolder / "resources" / "data" / (fileName + kDataExtension));
}

bool DataStoring::MainDirectoryExists() {
    // With an error code the test doesn't throw; a folder that can't be examined counts as absent.
    std::error_code error;
    return std::filesystem::is_directory(folder(), error);
}

void DataStoring::CreateBaseDirectory() {
    std::filesystem::create_directories(folder());
}

void DataStoring::DeleteBaseDirectory() {
    // The error is dropped, so a caller that must know can ask MainDirectoryExists afterwards.
    std::error_code error;
    std::filesystem::remove_all(folder(), error);
}

engine::Json DataStoring::parseJson(const std::string& text) {
    auto data = engine::parseJson(text);
    // Valid JSON that is a list, a number or a text gives null too.
    return data && data->is_object() ? std::move(*data) : engine::Json();
}

std::string DataStoring::stringify(const engine::Json& data) {
    return engine::writeJson(data);
}

int DataStoring::writeDataToFile(const std::string& text, const std::filesystem::path& filePath) {
    return engine::writeFileAtomically(filePath, text) ? 1 : 0;
}
