#pragma once

#include "core/base/MonoSingleton.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Captures the screen and shares it, with a line about the game and a link to the level being played.
class WGScreenshotter : public MonoSingletonSelfGenerating<WGScreenshotter> {
public:
    static constexpr const char* kDefaultPicture = "share-default.png";

    /// Captures at the end of the frame, saves the picture in the data folder and opens the share sheet.
    void TakeScreenshot(bool postToFacebook = false);
    void TakeQuickScreenShot();
    void DoTakeScreenshot(bool share, bool postToFacebook);
    void ClearScreenshot() { tex.clear(); }
    /// Shares the game's default picture.
    void ShareDefault();
    std::function<void()> OnScreenshotTaken;
    /// The path of the last capture; empty when there is none.
    const std::filesystem::path& capture() const { return tex; }

    static std::string CurrentLevelLink();
    static std::string urlShare();
    static std::string shareText();
    /// Up to eight answers, shortest first, joined with "_"; those not yet found become runs of "0".
    static std::string levelWords(const std::string& answers, const std::vector<std::string>& found);

private:
    bool capture(bool share);
    std::filesystem::path tex;
};

/// The lobby's share button: captures the screen and shares it.
void buildScreenshotButton(engine::Node& buttons);
