#include "desktop/links/DesktopLinks.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/Files.h"
#include "engine/values/Hash.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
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

/// Whether a link's length is within what a link may be; one beyond it is refused with a log line.
bool ofFittingLength(std::string_view link) {
    if (link.size() <= kLongestLink)
        return true;
    logError(fmt::format("A link of {} bytes is longer than the {} a link may be, and is refused", link.size(),
                         kLongestLink));
    return false;
}

/// A link file that this game left in its inbox: a regular file of the player's, not a link to another, of a
/// link's size at most, and named as handLinkToRunningGame names them.
std::optional<std::string> readLinkFile(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> text;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        static_cast<std::size_t>(status.st_size) <= kLongestLink) {
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        if (::read(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()))
            text = std::move(bytes);
    }
    ::close(descriptor);
    return text;
}

/// Named as handLinkToRunningGame names them: the process number, a dash and twelve hex digits.
bool madeByTheGame(const fs::path& file) {
    const std::string name = file.stem().string();
    const std::size_t dash = name.find('-');
    const auto all = [](std::string_view part, int (*test)(int)) {
        return !part.empty() &&
               std::ranges::all_of(part, [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
    };
    return file.extension() == kSuffix && dash != std::string::npos &&
           all(std::string_view(name).substr(0, dash), ::isdigit) && name.size() - dash - 1 == 12 &&
           all(std::string_view(name).substr(dash + 1), ::isxdigit);
}

} // namespace

bool handLinkToRunningGame(const fs::path& dataFolder, const std::string& link) {
    if (!folderHeldByAnother(dataFolder))
        return false;
    // Refused rather than cut: a part of a link is another link.
    if (!ofFittingLength(link))
        return true;
    std::error_code error;
    fs::create_directories(dataFolder / DesktopLinks::kInbox, error);
    const std::string name = std::to_string(::getpid()) + "-" + toHex(secureRandomBytes(6));
    const fs::path file = dataFolder / DesktopLinks::kInbox / (name + kSuffix);
    return writeFileAtomically(file, link);
}

DesktopLinks::DesktopLinks(fs::path dataFolder, std::string firstLink) : inbox(dataFolder / kInbox) {
    if (!firstLink.empty() && ofFittingLength(firstLink))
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
        if (madeByTheGame(entry.path()))
            files.push_back(entry.path());
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        const std::optional<std::string> text = readLinkFile(file);
        // Removed before it is used, so that no link is taken twice; a symbolic link goes, and not what it names.
        if (!fs::remove(file, error))
            continue;
        if (text && !text->empty())
            links.push_back(*text);
        else
            logWarning("The link left in " + file.filename().string() +
                       " is empty, too long or no file of the game's, and is dropped");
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
            logWarning(fmt::format("A link of {} bytes is not one of this game's, and is ignored", link.size()));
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
