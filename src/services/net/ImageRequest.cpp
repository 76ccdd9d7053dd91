#include "services/net/ImageRequest.h"

#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "services/net/JsonApiRequester.h"
#include "services/ports/ServiceHooks.h"

#include <deque>
#include <nlohmann/json.hpp>

using namespace engine;

namespace quorvane::net {
namespace {

constexpr int kImageTimeoutSeconds = 20;
constexpr const char* kCacheFolder = "scrapbooks";
/// Downloads share a few workers; a longer queue than a screenful of pictures is not kept.
constexpr std::size_t kImagesAtOnce = 3, kMostImagesWaiting = 64;

struct ImageQueue {
    std::deque<std::pair<std::string, std::shared_ptr<ImageRequest>>> waiting;
    std::size_t running = 0;
};

engine::Static<ImageQueue> images;

void startNextImage() {
    while (images->running < kImagesAtOnce && !images->waiting.empty()) {
        auto [url, request] = std::move(images->waiting.front());
        images->waiting.pop_front();
        ++images->running;
        NetworkThreadingHandler::Create(url, std::move(request), [] {
            --images->running;
            startNextImage();
        });
    }
}

/// The name comes from the server: anything but a plain file name could reach outside the cache.
bool bareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

/// Only PNG and JPEG are accepted, whatever the server calls them.
bool isImage(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xFF\xD8\xFF");
}

std::filesystem::path cacheFolder() {
    return ImageRequest::StoragePath() / kCacheFolder;
}

} // namespace

std::filesystem::path ImageRequest::StoragePath() {
    return dataFolder();
}

bool ImageRequest::ImageInLocal(const std::string& name) {
    return bareFileName(name) && fileExists(cacheFolder() / name);
}

Sprite ImageRequest::LoadLocally(const std::string& /*remoteURL*/, const std::string& fileName) {
    if (!bareFileName(fileName))
        return {};
    // A picture of the largest size that the game shows fits well within this.
    const std::optional<std::string> bytes = readFile(cacheFolder() / fileName, 8 << 20);
    return bytes ? Sprite::decode(*bytes) : Sprite();
}

void ImageRequest::Start(const std::string& url, const std::string& filename, Options options) {
    if (!bareFileName(filename)) {
        logWarning("ImageRequestError the image's name is not a file name: " + filename);
        if (options.imgError)
            options.imgError();
        return;
    }
    if (fileExists(cacheFolder() / filename)) {
        if (options.imgComplete)
            options.imgComplete(filename, LoadLocally(url, filename));
        return;
    }
    if (!serviceHooks->reachable()) {
        if (options.imgError)
            options.imgError();
        return;
    }
    if (images->waiting.size() >= kMostImagesWaiting) {
        logWarning("ImageRequestError too many images are waiting; " + filename + " is not fetched");
        if (options.imgError)
            options.imgError();
        return;
    }
    images->waiting.emplace_back(url, std::make_shared<ImageRequest>(url, filename, std::move(options)));
    startNextImage();
}

std::size_t ImageRequest::InFlight() {
    return images->running + images->waiting.size();
}

std::size_t ImageRequest::Downloading() {
    return images->running;
}

ImageRequest::ImageRequest(std::string url, std::string filename, Options options)
    : JsonRequest({}, url, GET, {}, {}, false, kImageTimeoutSeconds, options.destroy), _url(std::move(url)),
      _filename(std::move(filename)), options(std::move(options)) {}

std::filesystem::path ImageRequest::PathToDownloadedImage() const {
    return cacheFolder() / _filename;
}

void ImageRequest::webRequestExecute() {
    HttpRequest request{.url = _url, .timeoutSeconds = kImageTimeoutSeconds};
    runJob(
        this,
        [self = this, transport = httpTransport(), request = std::move(request)](std::stop_token stop) -> JobResult {
            HttpResponse response = transport(request, stop);
            const bool failed = !response.ok() || !isImage(response.body);
            return [self, failed, body = std::move(response.body)]() mutable {
                self->error = failed;
                self->lnFile = std::move(body);
                self->completed = true;
            };
        },
        [this] {
            error = true;
            completed = true;
        });
}

void ImageRequest::fireCallback() {
    const Sprite image = options.cached && !lnFile.empty() ? Sprite::decode(lnFile) : Sprite();
    Options given = std::exchange(options, {});
    if (error) {
        if (given.imgComplete)
            given.imgComplete(_filename, image);
        if (given.imgError)
            given.imgError();
        return;
    }
    if (given.save && !writeFileAtomically(PathToDownloadedImage(), lnFile))
        logWarning("ImageRequest: could not keep " + _filename + " in the cache");
    if (given.imgComplete)
        guarded("an image's callback", [&] { given.imgComplete(_filename, image); });
}

void ImageRequest::Cleanup() {
    options.imgComplete = {};
    options.imgError = {};
    JsonRequest::Cleanup();
}

} // namespace quorvane::net
