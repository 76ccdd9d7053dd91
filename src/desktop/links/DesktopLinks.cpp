#include "desktop/links/DesktopLinks.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/Files.h"
#include "engine/values/Hash.h"

#include <algorithm>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestLink = 8192;
constexpr const char* kSuffix = ".link";

bool folderHeldByAnother(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held)
        ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
    return held;
}

} // namespace

bool handLinkToRunningGame(const fs::path& dataFolder, const std::string& link) {
    if (!folderHeldByAnother(dataFolder))
        return false;
    std::error_code error;
    fs::create_directories(dataFolder / DesktopLinks::kInbox, error);
    const std::string name = std::to_string(::getpid()) + "-" + toHex(secureRandomBytes(6));
    const fs::path file = dataFolder / DesktopLinks::kInbox / (name + kSuffix);
    return writeFileAtomically(file, link.substr(0, kLongestLink));
}

DesktopLinks::DesktopLinks(fs::path dataFolder, std::string firstLink) : inbox(dataFolder / kInbox) {
    if (!firstLink.empty())
        links.push_back(std::move(firstLink));
    collect();
    callLater(this, kPollSeconds, [this] { poll(); });
}

void DesktopLinks::poll() {
    const std::size_t before = links.size();
    collect();
    if (links.size() > before)
        arrived();
    callLater(this, kPollSeconds, [this] { poll(); });
}

void DesktopLinks::collect() {
    std::error_code error;
    if (!fs::is_directory(inbox, error))
        return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(inbox, error))
        if (entry.path().extension() == kSuffix)
            files.push_back(entry.path());
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        const std::optional<std::string> text = readFile(file);
        // Removed before it is used, so that no link is taken twice.
        if (!fs::remove(file, error))
            continue;
        if (text && !text->empty() && text->size() <= kLongestLink)
            links.push_back(*text);
        else
            logWarning("The link left in " + file.filename().string() + " is empty or too long, and is dropped");
    }
}

void DesktopLinks::arrived() {
    DeeplinkComponent* component = DeeplinkComponent::Instance();
    // The component takes one action a call, as a phone hands over one at a time.
    while (component && (!links.empty() || !notifications.empty()))
        component->PerformAction();
}

std::string DesktopLinks::getAction() {
    while (!links.empty()) {
        const std::string link = links.front();
        links.pop_front();
        const std::optional<DeeplinkUri> uri = DeeplinkUri::Parse(link);
        if (!uri) {
            logWarning("The link " + link + " is not one of this game's, and is ignored");
            continue;
        }
        return writeJson(Json{{"identifier", "desktop-" + std::to_string(++handed) + "-" + toHex(secureRandomBytes(4))},
                              {"action", uri->Action()}});
    }
    return {};
}

std::string DesktopLinks::getNotificationData() {
    if (notifications.empty())
        return {};
    std::string data = notifications.front();
    notifications.pop_front();
    return data;
}

void DesktopLinks::notifyConsumed(const std::string& identifier) {
    logInfo("DeeplinkPlugin. Notify action [" + identifier + "] as consumed");
}

void DesktopLinks::openNotification(const std::string& extraData) {
    notifications.push_back(extraData);
    arrived();
}
