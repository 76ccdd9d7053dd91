/*
 * Keeps the player's and friends' social data in secure preferences and shows friends' pictures on
 * level buttons. Lists are strings joined by "|", and a friend is known by the same index in the
 * address and level lists. FriendAvatars::Show turns these into markers, each with a FriendAvatar
 * that takes its picture from the shared list or loads it. A loaded picture is put back into that
 * list, so later markers for the friend need no request.
 */
#include "games/letterwheel/selection/FriendAvatars.h"

#include "core/ports/Port.h"
#include "core/ports/SocialPort.h"
#include "core/util/CUtils.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "games/letterwheel/kit/KitRecords.h"
#include "ui/look/Look.h"

#include <algorithm>
#include <ctime>
#include <map>

using namespace engine;

namespace {
constexpr const char* kOffset = "invitable_offset";
constexpr const char* kPermissions = "facebook_permissions";
constexpr const char* kFriendUrls = "facebook_friends_avatar_urls";
constexpr const char* kMyUrl = "facebook_my_avatar_url";
constexpr const char* kFriendLevels = "facebook_friends_levels";
constexpr const char* kFriendScores = "facebook_friends_scores_";
constexpr const char* kMyScores = "facebook_my_scores";
constexpr const char* kDayChange = "facebook_daychange_level";
constexpr int kMostAttempts = 3;
constexpr std::string_view kGraphPicture = "https://graph.facebook.com/";

std::string get(const std::string& key) {
    return securePrefs().getString(key);
}
void set(const std::string& key, const std::string& value) {
    securePrefs().setString(key, value);
}
std::vector<std::string> parts(const std::string& joined) {
    return joined.empty() ? std::vector<std::string>{} : split(joined, '|');
}
// An index out of range and an entry that is not a number both read as 0: in "3|x|7", index 0
// gives 3, index 1 gives 0, index 2 gives 7 and index 3 gives 0.
int partAt(const std::string& joined, int index) {
    const std::vector<std::string> all = parts(joined);
    return index >= 0 && index < static_cast<int>(all.size()) ? parseInt(trim(all[index])).value_or(0) : 0;
}
// An unreadable entry becomes 0 instead of being dropped, since dropping it would shift every
// later friend to a wrong index. A level of 0 gets no marker.
std::vector<int> levels() {
    std::vector<int> out;
    for (const std::string& part : parts(get(kFriendLevels)))
        out.push_back(parseInt(trim(part)).value_or(0));
    return out;
}
std::string join(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? "|" : "") + std::to_string(values[i]);
    return out;
}
/// The network's own picture address names a social id, which the social layer loads and caches.
std::string socialIdOf(const std::string& url) {
    if (!url.starts_with(kGraphPicture))
        return {};
    // Takes what stands between the prefix and the next slash, such as "123" from "123/picture".
    // With no slash the count is larger than the rest, and substr stops at the end.
    const std::string id = url.substr(kGraphPicture.size(), url.find('/', kGraphPicture.size()) - kGraphPicture.size());
    // An id that is empty or holds anything but digits is refused, and Load then fetches the
    // address as an ordinary picture.
    return !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; }) ? id : "";
}
} // namespace

// Writes the form that socialIdOf recognises, so a numeric id is found again when the address is
// loaded.
std::string socialPictureAddress(const std::string& socialId) {
    return std::string(kGraphPicture) + socialId + "/picture?width=256&height=256";
}

int FaceController::GetInvitableOffset() {
    return securePrefs().getInt(kOffset);
}
void FaceController::SetInvitableOffet(int offset) {
    securePrefs().setInt(kOffset, offset);
}
void FaceController::IncreaseInvitableOffset() {
    SetInvitableOffet(GetInvitableOffset() + 1);
}
void FaceController::SetPermissions(const std::string& permissions) {
    set(kPermissions, permissions);
}
std::string FaceController::GetPermissions() {
    return get(kPermissions);
}
bool FaceController::HasPublishActions() {
    return GetPermissions().find("publish_actions") != std::string::npos;
}
void FaceController::SetFriendAvatarUrls(const std::string& urls) {
    set(kFriendUrls, urls);
}
std::string FaceController::GetFriendAvatarUrls() {
    return get(kFriendUrls);
}
std::string FaceController::GetFriendAvatarUrl(int index) {
    const std::vector<std::string> all = parts(GetFriendAvatarUrls());
    return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : "";
}
void FaceController::SetMyAvatarUrl(const std::string& url) {
    set(kMyUrl, url);
}
std::string FaceController::GetMyAvatarUrl() {
    return get(kMyUrl);
}
void FaceController::SetFriendLevels(const std::string& levels) {
    set(kFriendLevels, levels);
}
std::string FaceController::GetFriendLevels() {
    return get(kFriendLevels);
}
void FaceController::SetFriendScores(int index, const std::string& scores) {
    set(kFriendScores + std::to_string(index), scores);
}
std::string FaceController::GetFriendScores(int index) {
    return get(kFriendScores + std::to_string(index));
}
int FaceController::GetFriendScore(int index, int level) {
    return partAt(GetFriendScores(index), level);
}
void FaceController::SetMyScores(const std::string& scores) {
    set(kMyScores, scores);
}
std::string FaceController::GetMyScores() {
    return get(kMyScores);
}
int FaceController::GetMyScore(int level) {
    return partAt(GetMyScores(), level);
}
// Replaces the stored score even when the new one is lower. Levels between the old end and this
// one are filled with 0: "5|8" with level 4 and score 3 becomes "5|8|0|0|3".
void FaceController::SetMyScore(int level, int score) {
    if (level < 0)
        return;
    std::vector<int> scores;
    for (const std::string& part : parts(GetMyScores()))
        scores.push_back(parseInt(trim(part)).value_or(0));
    if (static_cast<int>(scores.size()) <= level)
        scores.resize(level + 1, 0);
    scores[level] = score;
    SetMyScores(join(scores));
}
// Returns indexes, not levels, and leaves out friends on the same level: with "4|9|7" and level 5
// the result is 1 and 2.
std::vector<int> FaceController::GetFriendIndexesPassed(int level) {
    std::vector<int> passed;
    const std::vector<int> all = levels();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] > level)
            passed.push_back(static_cast<int>(i));
    return passed;
}
int FaceController::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}
// Marks the day as done, so ChangeFriendLevels leaves the levels alone while that day is current.
void FaceController::SetLevelsDay(int dayOfMonth) {
    securePrefs().setInt(kDayChange, dayOfMonth);
}
void FaceController::ChangeFriendLevels() {
    ChangeFriendLevels(Today());
}
bool FaceController::ChangeFriendLevels(int dayOfMonth) {
    std::vector<int> all = levels();
    // An empty list returns before the day is stored, so levels that arrive later the same day can
    // still be moved.
    if (all.empty() || securePrefs().getInt(kDayChange) == dayOfMonth)
        return false;
    securePrefs().setInt(kDayChange, dayOfMonth);
    for (int& level : all)
        level = std::min(level + engine::random().below(3), kHighestLevel);
    SetFriendLevels(join(all));
    return true;
}

void Photo::onCreate() {
    photo = &node().getOrAdd<Image>();
    // Stays disabled until SetPhoto gets a picture, so no empty image is drawn meanwhile.
    photo->setEnabled(false);
}

void Photo::Load() {
    // A picture already held is shown again without a request and without raising onPhotoLoaded.
    if (sprite) {
        SetPhoto(sprite);
        return;
    }
    // The request may outlive this component, so the callback checks the node's reference before
    // it touches the raw this pointer.
    Ref<Node> self = &node();
    auto arrived = [this, self](Sprite texture) {
        if (self)
            MyPictureCallback(texture);
    };
    // A failure on the social path is passed on as an empty sprite, so it reaches
    // MyPictureCallback and counts as an attempt.
    if (const std::string id = socialIdOf(url); !id.empty())
        Port<SocialPort>::get().profilePicture(
            id, [arrived](const std::string&, Sprite picture) { arrived(picture); }, [arrived] { arrived({}); });
    else
        CUtils::LoadPicture(this, url, arrived, true);
}

void Photo::MyPictureCallback(Sprite texture) {
    if (!texture) {
        // Counting from 0, the first and second failures each load again and the third gives up,
        // which makes three requests in all.
        if (++attempts < kMostAttempts)
            Load();
        return;
    }
    SetPhoto(texture);
    OnPhotoLoaded(texture);
}

void Photo::SetPhoto(Sprite shown) {
    // Kept even when the image is gone, and a later Load finds it here. An empty sprite disables
    // the image and leaves the node's size as it was.
    sprite = shown;
    // A picture may arrive after the frame that showed it has gone.
    if (photo) {
        photo->sprite = shown;
        photo->setEnabled(bool(shown));
        photo->color = kWhite;
    }
    if (shown)
        node().setSize({width, height});
}

void Photo::OnPhotoLoaded(Sprite loaded) {
    if (!onPhotoLoaded.empty())
        onPhotoLoaded.emit(loaded);
}

void Photo::SetSize(float w, float h) {
    width = w;
    height = h;
}

void Photo::SetRealSize(float w, float h) {
    realWidth = w;
    realHeight = h;
}

void FriendAvatar::onStart() {
    // Must precede SetPhoto, which gives the node this width and height.
    SetSize(100, 100);
    SetRealSize(100, 100);
    const std::vector<Sprite>& shared = *CGameState::friendAvatars;
    if (index >= 0 && index < static_cast<int>(shared.size()) && shared[index])
        SetPhoto(shared[index]);
    else
        Load();
}

void FriendAvatar::OnPhotoLoaded(Sprite loaded) {
    Photo::OnPhotoLoaded(loaded);
    std::vector<Sprite>& shared = *CGameState::friendAvatars;
    if (index < 0)
        return;
    // Grows the list with empty sprites up to this index, which is why onStart also tests the
    // entry itself: a list of 2 with index 4 becomes 5 long, with 2 and 3 empty.
    if (static_cast<int>(shared.size()) <= index)
        shared.resize(index + 1);
    shared[index] = loaded;
}

// Counts the friends on each level first, because the offset of even the first marker depends on
// how many share its level.
std::vector<FriendMarkerPlace> friendMarkerPlaces(const std::vector<int>& levels) {
    std::map<int, int> onLevel, placed;
    for (int level : levels)
        ++onLevel[level];
    std::vector<FriendMarkerPlace> places;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        if (level > FaceController::kHighestLevel || level < 1)
            continue;
        // Spreads the friends of one level evenly about its middle, in list order: one stands at
        // 0, two at -0.5 and 0.5, three at -1, 0 and 1, each then scaled by 0.1.
        const float offset = (1.0f - static_cast<float>(onLevel[level])) * 0.5f + static_cast<float>(placed[level]++);
        places.push_back({static_cast<int>(i), level, offset * 0.1f});
    }
    return places;
}

// The two arguments run in parallel: levelOf[i] is the level of levelButtons[i], so levelButtons
// must be at least as long.
void FriendAvatars::Show(const std::vector<Node*>& levelButtons, const std::vector<int>& levelOf) {
    const std::vector<std::string> urls = parts(FaceController::GetFriendAvatarUrls());
    if (urls.empty() || FaceController::GetFriendLevels().empty())
        return;
    std::vector<int> all = levels();
    // Cut to the shorter list, so that each friendIndex is also a valid index into the addresses.
    all.resize(std::min(all.size(), urls.size()));
    for (const FriendMarkerPlace& place : friendMarkerPlaces(all)) {
        const auto button = std::ranges::find(levelOf, place.level);
        // Friends whose level has no button among those given are passed over.
        if (button == levelOf.end())
            continue;
        Node& on = *levelButtons[button - levelOf.begin()];
        // Multiplying by 10 undoes the scaling in friendMarkerPlaces, so neighbours on one level
        // stand kStep apart.
        Node& marker = look::box(on, "Friend_" + std::to_string(place.friendIndex),
                                 look::bottom(place.offset * 10 * kStep, 44, {64, 64}));
        FriendAvatar& avatar = marker.add<FriendAvatar>();
        // The address and index must be set before onStart runs, as it looks the index up in the
        // shared list and may load from the address.
        avatar.url = urls[place.friendIndex];
        avatar.index = place.friendIndex;
    }
}
