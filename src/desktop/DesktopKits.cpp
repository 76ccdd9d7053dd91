/*
 * Records what the game tells its outside kits and opens the support pages. Starting a kit and
 * calling one both go through the same append step, which opens the log when first needed, sets a
 * full one aside and writes one JSON line. Support calls are logged first and then open a page,
 * using the domain remembered when the support kit was started.
 */
#include "desktop/DesktopKits.h"

#include "desktop/support/FaqPage.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/host/System.h"
#include "engine/values/Text.h"
#include "ui/look/Screens.h"

#include <nlohmann/json.hpp>

using engine::Json;

namespace {

const char* nameOf(Sdk sdk) {
    // Indexed by the enum's value, so the order must follow that of Sdk. A further kit needs a
    // name here and a place in the array of started kits.
    static constexpr const char* kNames[] = {"analytics",  "attribution", "crash_reporter",
                                             "ad_revenue", "support",     "social"};
    return kNames[static_cast<int>(sdk)];
}

/// A domain such as "example.helpdesk.com", and nothing that could be another kind of address.
bool isHostName(const std::string& text) {
    // The dot is required, so a bare machine name fails, as does an empty text. Slashes, colons
    // and at signs are refused, which rules out a full address, a port or a user name.
    return text.find('.') != std::string::npos && std::ranges::all_of(text, [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
           });
}

} // namespace

DesktopKits::DesktopKits(std::filesystem::path dataFolder, std::string server)
    : file(std::move(dataFolder) / kFile), server(std::move(server)) {}

void DesktopKits::start(Sdk sdk, const std::string& /*key*/, const Json& options) {
    running[static_cast<int>(sdk)] = true;
    if (sdk == Sdk::Support)
        supportDomain = engine::toText(engine::member(options, "domain"));
    append(sdk, "start", options);
}

bool DesktopKits::started(Sdk sdk) {
    return running[static_cast<int>(sdk)];
}

void DesktopKits::call(Sdk sdk, const std::string& method, const Json& arguments) {
    append(sdk, method, arguments);
    if (sdk == Sdk::Support && (method == "showFAQs" || method == "showConversation"))
        openSupport(method == "showFAQs" ? "faq" : "contact");
}

void DesktopKits::append(Sdk sdk, const std::string& method, const Json& arguments) {
    std::error_code unknown;
    // With no open stream the count may be out of date, so it is taken from the file; a missing
    // file counts as 0.
    if (!out) {
        const std::uintmax_t found = std::filesystem::file_size(file, unknown);
        size = unknown ? 0 : found;
    }
    if (size >= kCapBytes) {
        // Closed before the renaming, since an open stream would go on writing to the file set
        // aside. An earlier ".old" file is replaced.
        out.reset();
        std::filesystem::rename(file, file.string() + ".old", unknown);
        size = 0;
    }
    if (!out) {
        out = engine::openRegularStream(file, "a");
        // Like everything the game saves, the player's alone.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     unknown);
    }
    const Json line = {
        {"time", engine::clock::unixMilliseconds()}, {"kit", nameOf(sdk)}, {"call", method}, {"arguments", arguments}};
    const std::string text = engine::writeJson(line) + '\n';
    // Flushing each line hands it to the system at once, so it survives if the game then crashes.
    const bool written =
        out && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && std::fflush(out.get()) == 0;
    size += text.size();
    if (!written) {
        engine::logWarning("The desktop's kits could not write to " + file.string());
        // Opened afresh at the next call.
        out.reset();
    }
}

void DesktopKits::openSupport(const std::string& page) {
    std::string address;
    if (isHostName(supportDomain))
        address = "https://" + supportDomain + "/" + page;
    else if (!server.empty())
        address = engine::trim(server, "/") + "/" + page;
    // When there is no address, or the browser cannot be opened, the game's own help page is shown
    // for both kinds of request.
    if (!address.empty() && engine::system::openUrl(address))
        return;
    showFaqPage();
}
