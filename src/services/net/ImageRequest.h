#pragma once

#include "engine/draw/Sprite.h"
#include "services/net/JsonRequest.h"

#include <filesystem>

namespace quorvane::net {

/// Downloads one PNG or JPEG into the cache in the data folder and hands it over as a sprite, outside any queue.
class ImageRequest : public JsonRequest {
public:
    /// The sprite is empty when there is no image.
    using Done = std::function<void(const std::string& filename, engine::Sprite image)>;
    struct Options {
        Done imgComplete;
        std::function<void()> imgError;
        bool showErrors = true;
        /// A change of scene drops the request.
        bool destroy = true;
        /// Make a sprite of the download.
        bool cached = true;
        bool save = true;
    };

    /// An image that is in the cache is handed over before this returns. A name that is not a bare file name fails.
    static void Start(const std::string& url, const std::string& filename, Options options);
    static bool ImageInLocal(const std::string& name);
    static engine::Sprite LoadLocally(const std::string& remoteURL, const std::string& fileName);
    static std::filesystem::path StoragePath();
    /// Downloads under way or waiting for one of the few workers.
    static std::size_t InFlight();
    /// Of those, the ones under way.
    static std::size_t Downloading();

    ImageRequest(std::string url, std::string filename, Options options);
    std::filesystem::path PathToDownloadedImage() const;
    void webRequestExecute() override;
    void fireCallback() override;
    void Cleanup() override;

private:
    std::string _url, _filename, lnFile;
    Options options;
    bool error = false;
};

} // namespace quorvane::net
