#pragma once

#include <string>

/// The share sheet of this machine: the text, the link and the picture, a button that copies the link to the
/// desktop's clipboard, and one that closes the sheet. Nothing is sent anywhere. It pauses the game while it is up.
namespace share_sheet {
inline constexpr const char* kTitle = "Share (test sheet: nothing is sent)";
inline constexpr const char* kCopy = "Copy link";
inline constexpr const char* kClose = "Close";
} // namespace share_sheet

void showShareSheet(const std::string& text, const std::string& url, const std::string& imagePath);
