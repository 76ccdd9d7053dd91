#include "engine/storage/KeptFile.h"

#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"

#include <mutex>
#include <optional>

namespace engine {

struct KeptFile::Shared {
    std::mutex lock;
    /// The number of the content on disk, and the latest content asked for that is not there yet.
    std::uint64_t written = 0;
    std::optional<std::pair<std::uint64_t, std::string>> waiting;

    /// Writes the latest content asked for, unless a later write already took it.
    void writeLatest(const std::filesystem::path& file) {
        const std::scoped_lock hold(lock);
        if (!waiting || waiting->first <= written)
            return;
        if (!writeFileAtomically(file, waiting->second))
            logWarning("Cannot keep " + file.filename().string());
        written = waiting->first;
        waiting.reset();
    }
};

KeptFile::KeptFile(std::filesystem::path file) : file(std::move(file)), shared(std::make_shared<Shared>()) {}

KeptFile::~KeptFile() {
    shared->writeLatest(file);
}

void KeptFile::write(std::string content) {
    {
        const std::scoped_lock hold(shared->lock);
        shared->waiting.emplace(++asked, std::move(content));
    }
    runJob(this, [shared = shared, file = file](std::stop_token) -> JobResult {
        shared->writeLatest(file);
        return {};
    });
}

} // namespace engine
