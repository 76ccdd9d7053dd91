/*
 * Gives names to the icon font's characters as string constants, so that screens can pass them
 * wherever an icon or a text is expected. They all lie in Unicode's private use range, U+E000 to
 * U+F8FF, which has no standard meaning, so they need a font that draws them.
 */
#pragma once

/// Characters of the icon font. Any label draws them, also in the middle of a text.
namespace look::icon {

inline constexpr const char* kAdd = "\ue145";
// The top bar compares its icon with this one and kClose by content, through std::string_view, and
// on a match makes Escape press the button. A bar given another icon gets no such link.
inline constexpr const char* kBack = "\ue5c4";
inline constexpr const char* kBlock = "\ue14b";
inline constexpr const char* kBolt = "\ue3e7";
inline constexpr const char* kBook = "\ue865";
inline constexpr const char* kBug = "\ue868";
inline constexpr const char* kCalendar = "\ue8df";
inline constexpr const char* kCamera = "\ue412";
inline constexpr const char* kChat = "\ue0b7";
inline constexpr const char* kCheck = "\ue5ca";
inline constexpr const char* kClose = "\ue5cd";
inline constexpr const char* kCopy = "\ue14d";
inline constexpr const char* kDelete = "\ue872";
inline constexpr const char* kDictionary = "\uea19";
inline constexpr const char* kDownload = "\ue2c4";
inline constexpr const char* kEdit = "\ue3c9";
inline constexpr const char* kExit = "\ue879";
inline constexpr const char* kEye = "\ue8f4";
inline constexpr const char* kFlag = "\ue153";
inline constexpr const char* kForward = "\ue5c8";
inline constexpr const char* kGames = "\uea28";
inline constexpr const char* kGift = "\ue8f6";
inline constexpr const char* kGrid = "\ue5c3";
inline constexpr const char* kHeart = "\ue87d";
inline constexpr const char* kHelp = "\ue887";
inline constexpr const char* kHint = "\ue0f0";
inline constexpr const char* kHome = "\ue88a";
inline constexpr const char* kInfinity = "\ueb3d";
inline constexpr const char* kInfo = "\ue88e";
inline constexpr const char* kLanguage = "\ue894";
// The page dots use this and kRight for their arrows, and menuRow ends in kRight. In a top bar
// kLeft does not count as leading back; use kBack there.
inline constexpr const char* kLeft = "\ue5cb";
inline constexpr const char* kLock = "\ue897";
inline constexpr const char* kMail = "\ue158";
inline constexpr const char* kMusic = "\ue405";
inline constexpr const char* kNotifications = "\ue7f4";
inline constexpr const char* kOffline = "\ue648";
inline constexpr const char* kPalette = "\ue40a";
inline constexpr const char* kPause = "\ue034";
inline constexpr const char* kPaw = "\ue91d";
inline constexpr const char* kPerson = "\ue7fd";
inline constexpr const char* kPlay = "\ue037";
inline constexpr const char* kPrivacy = "\uf0dc";
inline constexpr const char* kRefresh = "\ue5d5";
inline constexpr const char* kRight = "\ue5cc";
inline constexpr const char* kRotate = "\ue41a";
inline constexpr const char* kSchool = "\ue80c";
inline constexpr const char* kSearch = "\ue8b6";
inline constexpr const char* kSettings = "\ue8b8";
inline constexpr const char* kShare = "\ue80d";
inline constexpr const char* kShuffle = "\ue043";
inline constexpr const char* kSound = "\ue050";
inline constexpr const char* kSoundOff = "\ue04f";
inline constexpr const char* kStar = "\ue838";
inline constexpr const char* kStore = "\ue8d1";
inline constexpr const char* kTarget = "\ue55c";
inline constexpr const char* kTimer = "\ue425";
inline constexpr const char* kTouch = "\ue913";
inline constexpr const char* kTrophy = "\uea23";
inline constexpr const char* kUndo = "\ue166";
inline constexpr const char* kVideo = "\ue63a";
inline constexpr const char* kWarning = "\ue002";

} // namespace look::icon
