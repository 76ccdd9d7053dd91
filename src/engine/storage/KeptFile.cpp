#include "engine/storage/KeptFile.h"

#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"

#include <mutex>
#include <optional>
#include <utility>

namespace engine {

struct KeptFile::Shared {
    /// Held only to hand a content over, never while the disk works, so that the main thread does not wait for it.
    std::mutex lock;
    /// The number of the content on disk, and the latest content asked for that is not there yet.
    std::uint64_t written = 0;
    std::optional<std::pair<std::uint64_t, std::function<std::string()>>> waiting;
    /// A worker has been started that has not yet taken the waiting content: it will take whatever is latest.
    bool workerComing = false;
    /// One write at a time, each taking the latest content when its turn comes, so that a later content always wins.
    std::mutex disk;

    /// Writes the latest content asked for, unless a later write already took it.
    void writeLatest(const std::filesystem::path& file) {
        const std::scoped_lock turn(disk);
        std::pair<std::uint64_t, std::function<std::string()>> taken;
        {
            const std::scoped_lock hold(lock);
            workerComing = false;
            if (!waiting || waiting->first <= written)
                return;
            taken = std::move(*waiting);
            waiting.reset();
        }
        if (!writeFileAtomically(file, taken.second()))
            logWarning("Cannot keep " + file.filename().string());
        const std::scoped_lock hold(lock);
        written = taken.first;
    }
};

KeptFile::KeptFile(std::filesystem::path file) : file(std::move(file)), shared(std::make_shared<Shared>()) {}

KeptFile::~KeptFile() {
    shared->writeLatest(file);
}

void KeptFile::write(std::string content) {
    write([content = std::move(content)] { return content; });
}

void KeptFile::write(std::function<std::string()> make) {
    {
        const std::scoped_lock hold(shared->lock);
        shared->waiting.emplace(++asked, std::move(make));
        if (std::exchange(shared->workerComing, true))
            return;
    }
    runJob(this, [shared = shared, file = file](std::stop_token) -> JobResult {
        shared->writeLatest(file);
        return {};
    });
}

} // namespace engine
