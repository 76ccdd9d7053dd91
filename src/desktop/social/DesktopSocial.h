#pragma once

#include "desktop/LocalServer.h"
#include "engagement/social/FacebookPlugin.h"
#include "engine/base/Object.h"

#include <string>
#include <vector>

/// The social network of this machine: a local sign-in dialog, a profile and friends from the build's content, and
/// pictures drawn here. Its session token is random and lives only in the encrypted store. Nothing leaves the machine.
class DesktopSocial : public SocialNetworkKit, public engine::Object {
public:
    static constexpr const char* kTitle = "Test social network: nothing is posted";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kPost = "Post";
    /// Keys of the encrypted store.
    static constexpr const char* kTokenKey = "desktop_social_token";
    static constexpr const char* kUserKey = "desktop_social_user";

    struct Person {
        std::string id, firstName, lastName;
        bool silhouette = false;
        /// How far the friend has come in the letter-wheel games.
        int level = 1;
    };

    DesktopSocial();

    void init(const std::string& appId, Done done) override;
    bool loggedIn() override;
    std::string userId() override;
    std::string accessToken() override;
    void logIn(const std::vector<std::string>& readPermissions, Done done) override;
    void logOut() override;
    void graphGet(const std::string& query, GraphReply reply) override;
    void shareLink(const std::string& url, const std::string& title, DialogResult result) override;
    void feed(const std::string& toId, const std::string& link, DialogResult result) override;
    void appInvite(const std::string& link, DialogResult result) override;
    void postPhoto(const std::string& png, GraphReply reply) override;
    void picture(const std::string& id, std::function<void(engine::Sprite)> done) override;
    /// The network's page of the game, drawn here: its name, its address and what a visitor would find.
    void openPage(const std::string& pageId) override;

    /// The text of the sign-in button: "Log in as Ann Lee".
    std::string logInText() const;
    const Person& player() const { return me; }
    const std::vector<Person>& friends() const { return others; }
    /// The picture drawn for a person of the content; empty for anyone else.
    static engine::Sprite drawPicture(const Person& person);

private:
    void later(std::function<void()> call);
    void rememberFriends();
    void askToPost(const std::string& heading, const std::string& link, DialogResult result);
    const Person* find(const std::string& id) const;

    Person me;
    std::vector<Person> others;
};

/// The part of the in-process server that takes the player's social credentials.
LocalRoute socialCredentialsRoute();
/// The player ids whose credentials the server took, with how many times.
std::vector<std::string> acceptedSocialCredentials();
/// Whether the server holds this token for the player.
bool serverHoldsSocialToken(const std::string& playerId, const std::string& token);
