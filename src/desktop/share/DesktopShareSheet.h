#pragma once

#include "engagement/share/WGScreenshotter.h"

/// The share sheet of this machine: the text, the link and the picture, a button that copies the link to the
/// desktop's clipboard, and one that closes the sheet. Nothing is sent anywhere.
class DesktopShareSheet : public quorvane::plugins::ShareSheet {
public:
    static constexpr const char* kTitle = "Share (test sheet: nothing is sent)";
    static constexpr const char* kCopy = "Copy link";
    static constexpr const char* kClose = "Close";

    DesktopShareSheet();
    void shareContent(const std::string& text, const std::string& url, const std::string& subject,
                      const std::string& emailBody, const std::string& imgPath) override;
    void copyToClipboard(const std::string& text, const std::string& label) override;
};
