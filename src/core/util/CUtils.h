#pragma once

#include "engine/base/Random.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <fmt/format.h>
#include <optional>

/// Holds the callbacks by which the dialog kit would reach a platform. Empty ones are skipped.
class JobWorker : public engine::Component {
public:
    std::function<void(const std::string&)> onEnterScene;
    std::function<void()> onLink2Store, onDailyGiftReceived;
    std::function<void()> onShowBanner, onCloseBanner, onShowFixedBanner, onShowInterstitial;

    /// Null when the scene has none.
    static JobWorker* instance();
};

/// The letter-wheel games' utilities: scene changes, saved flags, action timers, the picture cache, lists and geometry.
/// What is saved here goes to the encrypted preferences.
class CUtils {
public:
    // Scenes.
    /// 0 is home and 1 the game; any other index becomes the nearer of the two.
    static void LoadScene(int sceneIndex, bool useScreenFader = false);
    static void ReloadScene(bool useScreenFader = false);
    static std::string GetSceneName(int index) { return index == 0 ? "LaunchScene" : "Game"; }
    /// The node tagged "GameController".
    static engine::Node* GetGameController();
    static void SetNumofEnterScene(const std::string& sceneName, int count);
    static int GetNumofEnterScene(const std::string& sceneName);
    static int IncreaseNumofEnterScene(const std::string& sceneName);

    // Saved flags and versions.
    static void SetLoggedInFb(bool value = true) { setFlag("logged_in_fb", value); }
    static bool IsLoggedInFb() { return flag("logged_in_fb"); }
    static void SetBuyItem(bool value = true) { setFlag("buy_item", value); }
    static bool IsBuyItem() { return flag("buy_item"); }
    static void SetRemoveAds(bool value = true) { setFlag("remove_ads", value); }
    static bool IsAdsRemoved() { return flag("remove_ads"); }
    static void SetRateGame() { setFlag("rate_game", true); }
    static bool IsGameRated() { return flag("rate_game"); }
    static void SetLikeFbPage(const std::string& id) { setFlag("like_page_" + id, true); }
    static bool IsLikedFbPage(const std::string& id) { return flag("like_page_" + id); }
    static void SetInitGame() { setFlag("init_game", true); }
    static bool IsGameInitialzied() { return flag("init_game"); }
    static void SetAndroidVersion(const std::string& text) { setVersion("android_version", text); }
    static std::string GetAndroidVersion() { return version("android_version"); }
    static void SetIOSVersion(const std::string& text) { setVersion("ios_version", text); }
    static std::string GetIOSVersion() { return version("ios_version"); }
    static void SetWindowsPhoneVersion(const std::string& text) { setVersion("wp_version", text); }
    static std::string GetWindowsPhoneVersion() { return version("wp_version"); }
    static void SetVersionCode(int code);
    static int GetVersionCode();

    // Action timers, in seconds of local time since 1970.
    static double GetCurrentTime();
    static double GetCurrentTimeInDays();
    static double GetCurrentTimeInMills();
    static void SetActionTime(const std::string& action, double time = GetCurrentTime());
    static double GetActionTime(const std::string& action);
    static double GetActionDeltaTime(const std::string& action) { return GetCurrentTime() - GetActionTime(action); }
    /// So many seconds have passed since the action. One that never happened, and is not available the first time,
    /// starts counting now.
    static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime = true);

    // The kit's links and ads. It has no store or ad network behind it, so it only keeps the records.
    static void LikeFacebookPage(const std::string& faceID);
    static void RateGame();
    static void OpenStore(const std::string& /*id*/ = {}) {}
    static bool IsAppInstalled(const std::string& /*package*/) { return false; }
    static void ShowInterstitialAd();
    /// Whether a web page can be fetched.
    static void CheckConnection(engine::Object* owner, const std::string& probeUrl, std::function<void(bool)> result);

    // The picture cache. Callbacks end with their owner.
    /// The callback gets an empty sprite when the picture cannot be had.
    static void LoadPicture(engine::Object* owner, const std::string& url, std::function<void(engine::Sprite)> callback,
                            bool useCached = true);
    static void CachePicture(engine::Object* owner, const std::string& url, std::function<void(bool)> result);
    static bool IsCacheExists(const std::string& url);
    /// Always inside the cache's own folder, whatever the address.
    static std::filesystem::path GetLocalPath(const std::string& url);
    static engine::Sprite LoadFromLocal(const std::filesystem::path& path);

    // Lists and texts.
    /// Empty parts are skipped, and so are those that are no T. T is std::string, int or float.
    template <class T>
    static std::vector<T> BuildListFromString(std::string_view values, char split = '|');
    template <class List>
    static std::string BuildStringFromCollection(const List& values, char split = '|') {
        return fmt::format("{}", fmt::join(values, std::string_view(&split, 1)));
    }
    static std::vector<std::string> SeparateLines(std::string_view text);
    /// Empty when there is no such resource.
    static std::string ReadFileContent(const std::string& resource);
    /// The runs of neighbours for which the predicate holds.
    template <class T, class Predicate>
    static std::vector<std::vector<T>> GetArrList(const std::vector<T>& list, Predicate holds) {
        std::vector<std::vector<T>> runs;
        bool inRun = false;
        for (const T& item : list) {
            const bool wasInRun = std::exchange(inRun, holds(item));
            if (inRun && !wasInRun)
                runs.emplace_back();
            if (inRun)
                runs.back().push_back(item);
        }
        return runs;
    }
    /// The runs between the elements for which it holds.
    template <class T, class Predicate>
    static std::vector<std::vector<T>> Split(const std::vector<T>& list, Predicate separates) {
        return GetArrList(list, std::not_fn(separates));
    }
    template <class List>
    static void Shuffle(List& list) {
        engine::random().shuffle(list);
    }
    /// Throws when the list is empty.
    template <class List>
    static auto GetRandom(const List& list) {
        return list.at(engine::random().below(static_cast<int>(list.size())));
    }
    /// An index, as likely as its entry is large.
    static int ChooseRandomWithProbs(const std::vector<float>& probs);

    // The scene tree and geometry. Positions are in world units.
    static void ChangeSortingLayerRecursively(engine::Node& root, int order);
    static void ChangeRendererColorRecursively(engine::Node& root, engine::Color color);
    static void ChangeImageColorRecursively(engine::Node& root, engine::Color color);
    static std::vector<engine::Node*> GetChildren(const engine::Node& parent) { return parent.children(); }
    static std::vector<engine::Node*> GetActiveChildren(const engine::Node& parent);
    /// The components below the root whose rectangles reach into the circle.
    template <class T>
    static std::vector<T*> GetObjectInRange(const engine::Node& root, engine::Vec2 position, float radius) {
        std::vector<T*> found = root.getAllInChildren<T>();
        std::erase_if(found, [&](T* component) { return distanceTo(component->node(), position) > radius; });
        return found;
    }
    static bool EqualVector3(engine::Vec2 a, engine::Vec2 b);
    /// The middle, pushed to the left of the way by delta.
    static engine::Vec2 GetMiddlePoint(engine::Vec2 begin, engine::Vec2 end, float delta = 0);
    /// 1 when m lies on the line from a to b or to its left, else -1.
    static int GetSign(engine::Vec2 a, engine::Vec2 b, engine::Vec2 m);
    static engine::Vec2 RotatePointAroundPivot(engine::Vec2 point, engine::Vec2 pivot, float degrees);
    static bool IsOutOfScreen(engine::Vec2 position, float padding = 0);
    /// The margin is a part of the view's size.
    static bool IsObjectSeenByCamera(const engine::Node& node, float delta = 0);

private:
    static bool flag(const std::string& key);
    static void setFlag(const std::string& key, bool value);
    static std::string version(const std::string& key);
    static void setVersion(const std::string& key, const std::string& text);
    static float distanceTo(const engine::Node& node, engine::Vec2 position);
};
