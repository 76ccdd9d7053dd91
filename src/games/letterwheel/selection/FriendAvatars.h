#pragma once

#include "engine/base/Signal.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

/// What the level map knows of the player's friends, kept in the encrypted preferences: their pictures' addresses and
/// levels (in one order), their scores, and the player's own.
class FaceController {
public:
    static constexpr int kHighestLevel = 50;

    static int GetInvitableOffset();
    static void SetInvitableOffet(int offset);
    static void IncreaseInvitableOffset();
    static void SetPermissions(const std::string& permissions);
    static std::string GetPermissions();
    static bool HasPublishActions();
    static void SetFriendAvatarUrls(const std::string& urls);
    static std::string GetFriendAvatarUrls();
    static std::string GetFriendAvatarUrl(int index);
    static void SetMyAvatarUrl(const std::string& url);
    static std::string GetMyAvatarUrl();
    static void SetFriendLevels(const std::string& levels);
    static std::string GetFriendLevels();
    static void SetFriendScores(int index, const std::string& scores);
    static std::string GetFriendScores(int index);
    static int GetFriendScore(int index, int level);
    static void SetMyScores(const std::string& scores);
    static std::string GetMyScores();
    static int GetMyScore(int level);
    static void SetMyScore(int level, int score);
    /// The positions of the friends whose level is above `level`.
    static std::vector<int> GetFriendIndexesPassed(int level);
    /// Once per day of the month, each friend moves on by 0 to 2 levels, never past the last.
    static void ChangeFriendLevels();
    /// As above, for a given day; true when the levels moved.
    static bool ChangeFriendLevels(int dayOfMonth);
    /// Levels just received are today's: they first move on tomorrow.
    static void SetLevelsDay(int dayOfMonth);
    /// The day of the month on the device's clock.
    static int Today();
};

/// The network's address of the profile picture of a social id.
std::string socialPictureAddress(const std::string& socialId);

/// A picture loaded from an address and shown at a fixed size; a failed load is tried again a few times.
class Photo : public engine::Component {
public:
    std::string url;
    float width = 100, height = 100, realWidth = 100, realHeight = 100;
    engine::Sprite sprite;
    engine::Signal<engine::Sprite> onPhotoLoaded;

    virtual void Load();
    virtual void MyPictureCallback(engine::Sprite texture);
    virtual void OnPhotoLoaded(engine::Sprite loaded);
    void SetPhoto(engine::Sprite shown);
    void SetSize(float w, float h);
    void SetRealSize(float w, float h);

protected:
    void onCreate() override;

private:
    engine::Image* photo = nullptr;
    int attempts = 0;
};

/// A friend's picture on the level map; pictures are shared by all markers of one friend.
class FriendAvatar : public Photo {
public:
    int index = 0;
    void OnPhotoLoaded(engine::Sprite loaded) override;

protected:
    void onStart() override;
};

/// Where a friend's marker goes: on which level, and how far along x from its button, in tenths of a button.
struct FriendMarkerPlace {
    int friendIndex = 0, level = 0;
    float offset = 0;
};
/// Friends on one level stand side by side, centred on its button; a friend past the last level gets none.
std::vector<FriendMarkerPlace> friendMarkerPlaces(const std::vector<int>& levels);

/// Puts the friends' pictures on the level buttons they have reached.
class FriendAvatars : public engine::Component {
public:
    /// `levelOf` gives the level number of each button.
    void Show(const std::vector<engine::Node*>& levelButtons, const std::vector<int>& levelOf);
    static constexpr float kStep = 70; // a tenth of a button, on this map

protected:
    void onStart() override { FaceController::ChangeFriendLevels(); }
};
