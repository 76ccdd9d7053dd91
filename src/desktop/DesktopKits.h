#pragma once

#include "engine/base/OpenFile.h"
#include "services/ports/PlatformPorts.h"

#include <array>
#include <filesystem>

/// The analytics, attribution, crash, ad-revenue, support and social kits of the desktop. What they would send is
/// appended, one JSON object a line, to a file in the data folder that never grows past its cap; keys are left out.
class DesktopKits : public SdkPort {
public:
    static constexpr const char* kFile = "sdk-events.jsonl";
    /// Past this, the file is set aside as "<file>.old" and a new one begun.
    static constexpr std::uintmax_t kCapBytes = 1 << 20;

    /// The support screens open in the browser: the support domain, else the server's help page.
    DesktopKits(std::filesystem::path dataFolder, std::string server);

    void start(Sdk sdk, const std::string& key, const engine::Json& options) override;
    bool started(Sdk sdk) override;
    void call(Sdk sdk, const std::string& method, const engine::Json& arguments) override;

private:
    void append(Sdk sdk, const std::string& method, const engine::Json& arguments);
    void openSupport(const std::string& page);

    std::filesystem::path file;
    /// Kept open between calls, which come with every tracked event, and its size counted as it is written.
    engine::FileStream out{nullptr, std::fclose};
    std::uintmax_t size = 0;
    std::string server, supportDomain;
    std::array<bool, 6> running{};
};
