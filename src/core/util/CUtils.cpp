/*
 * Loads scenes, keeps saved flags and action timers, caches pictures, and helps with text lists
 * and geometry. Flags, versions, counters and times live in the secure preferences, so callers
 * that use the same key share one value. An action timer is a time saved by SetActionTime, which
 * IsActionAvailable later compares with the clock. Pictures are keyed by their address:
 * GetLocalPath names the file, a download fills it once its bytes decode, and LoadPicture looks
 * there before it downloads.
 */
#include "core/util/CUtils.h"

#include "core/app/App.h"
#include "core/config/ConfigController.h"
#include "core/device/CompanyDevices.h"
#include "core/ports/DownloadPort.h"
#include "core/ports/ScreenFaderPort.h"
#include "core/ports/SocialPort.h"
#include "engine/base/Log.h"
#include "engine/draw/Graphic.h"
#include "engine/host/System.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/DateTime.h"
#include "engine/values/Hash.h"
#include "engine/values/Text.h"

#include <numeric>

namespace {

/// Where downloaded pictures are kept, apart from everything else that the game saves.
constexpr const char* kPictureFolder = "picture_cache";

engine::Static<engine::Ref<JobWorker>> jobWorker;

// SetActionTime and the readers must build the same key, so "show_ads" is always kept as
// "show_ads_time". Another suffix would make every saved timer look as if its action had never
// happened.
std::string actionKey(const std::string& action) {
    return action + "_time";
}

// Depth first: a child is tested, then everything below it, and only then its next sibling. The
// root's own tag is not tested, and null means that no node below it matches.
engine::Node* findTagged(const engine::Node& root, std::string_view tag) {
    for (engine::Node* child : root.children()) {
        if (child->tag == tag)
            return child;
        if (engine::Node* found = findTagged(*child, tag))
            return found;
    }
    return nullptr;
}

// Declared without a general body, so that only the types specialised below can be converted. None
// marks a part that is no T.
template <class T>
std::optional<T> convert(const std::string& part);
template <>
std::optional<std::string> convert(const std::string& part) {
    return part;
}
template <>
std::optional<int> convert(const std::string& part) {
    return engine::parseInt(part);
}
template <>
std::optional<float> convert(const std::string& part) {
    return engine::parseFloat(part);
}

// T cannot be deduced from a lambda passed as a std::function, so callers have to name it.
template <class T>
void eachInTree(engine::Node& root, const std::function<void(T&)>& change) {
    for (T* component : root.getAllInChildren<T>(engine::Search::All))
        change(*component);
}

// Callers decode the bytes first, so that a reply that is no picture never becomes a cache file.
void store(const std::string& url, const std::string& bytes) {
    engine::writeFileAtomically(CUtils::GetLocalPath(url), bytes);
}

} // namespace

// The tree is searched only while the kept reference is empty; after that the same component is
// handed out.
JobWorker* JobWorker::instance() {
    if (!jobWorker->get())
        jobWorker = engine::findComponent<JobWorker>();
    return jobWorker->get();
}

// Index 5 becomes 1 and -3 becomes 0. The message is logged on company devices only, but the index
// is corrected on all.
void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
    if (sceneIndex >= 2) {
        if (CompanyDevices::CompanyDevice())
            engine::logError(
                "Be careful! we have some old asset that is calling for the game scene with the index of 2 "
                "while the game scene is now actually an index of 1, a bandaid is covering for this but "
                "it should actually be fixed!");
        sceneIndex = 1;
    }
    sceneIndex = std::max(sceneIndex, 0);
    // A fader that returns true has taken over the change, so loading here as well would start it
    // twice. Without one, or when it declines, the scene is loaded directly.
    if (useScreenFader && Port<ScreenFaderPort>::get().gotoScene(sceneIndex))
        return;
    App::StartSceneLoadingTimer();
    engine::loadScene(sceneIndex);
}

void CUtils::ReloadScene(bool useScreenFader) {
    LoadScene(engine::sceneIndex(), useScreenFader);
}

engine::Node* CUtils::GetGameController() {
    return findTagged(engine::treeRoot(), "GameController");
}

void CUtils::SetNumofEnterScene(const std::string& sceneName, int count) {
    engine::securePrefs().setInt("numof_enter_scene_" + sceneName, count);
}

int CUtils::GetNumofEnterScene(const std::string& sceneName) {
    return engine::securePrefs().getInt("numof_enter_scene_" + sceneName);
}

int CUtils::IncreaseNumofEnterScene(const std::string& sceneName) {
    const int count = GetNumofEnterScene(sceneName) + 1;
    SetNumofEnterScene(sceneName, count);
    return count;
}

void CUtils::SetVersionCode(int code) {
    engine::securePrefs().setInt("game_version_code", code);
}

int CUtils::GetVersionCode() {
    return engine::securePrefs().getInt("game_version_code");
}

double CUtils::GetCurrentTime() {
    return (engine::DateTime::now() - engine::DateTime(1970, 1, 1)).totalSeconds();
}

double CUtils::GetCurrentTimeInDays() {
    return GetCurrentTime() / 86400;
}

double CUtils::GetCurrentTimeInMills() {
    return GetCurrentTime() * 1000;
}

void CUtils::SetActionTime(const std::string& action, double time) {
    // A float would lose minutes at this size, so the time is kept as text, in the one form that reads back exactly.
    engine::securePrefs().setString(actionKey(action), fmt::format("{}", time));
}

// A missing or unreadable time reads as 0, so GetActionDeltaTime then gives the whole time since
// 1970.
double CUtils::GetActionTime(const std::string& action) {
    return engine::parseDouble(engine::securePrefs().getString(actionKey(action))).value_or(0);
}

// With a time of 60, 59.9 seconds are cut to 59 and the action is still unavailable. When it is
// available, nothing is recorded: the caller has to call SetActionTime to start the next wait.
bool CUtils::IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
    // The text is parsed here because GetActionTime returns 0 both for no record and for a saved
    // 0.
    if (engine::parseDouble(engine::securePrefs().getString(actionKey(action))))
        return static_cast<std::int64_t>(GetActionDeltaTime(action)) >= time;
    if (!availableFirstTime)
        SetActionTime(action);
    return availableFirstTime;
}

// The configured page wins over the one passed in, but the flag is saved under faceID, so
// IsLikedFbPage has to be asked with that same id.
void CUtils::LikeFacebookPage(const std::string& faceID) {
    const std::string& configured = ConfigController::Config().facebookPageID;
    Port<SocialPort>::get().openPage(configured.empty() ? faceID : configured);
    SetLikeFbPage(faceID);
}

// The flag is set even when there is no worker or its callback is empty.
void CUtils::RateGame() {
    if (JobWorker* worker = JobWorker::instance(); worker && worker->onLink2Store)
        worker->onLink2Store();
    SetRateGame();
}

void CUtils::ShowInterstitialAd() {
    if (IsBuyItem() || IsAdsRemoved())
        return;
    // The first call passes at once and starts the timer; later ones restart it only after
    // adPeriod seconds.
    if (IsActionAvailable("show_ads", ConfigController::Config().adPeriod, true))
        SetActionTime("show_ads");
}

// Any reply counts as a connection, even one of no bytes, since only the presence of a result is
// tested.
void CUtils::CheckConnection(engine::Object* owner, const std::string& probeUrl, std::function<void(bool)> result) {
    Port<DownloadPort>::get().download(owner, probeUrl, [result = std::move(result)](std::optional<std::string> bytes) {
        if (result)
            result(bytes.has_value());
    });
}

// With a cached file the callback runs before this returns, so callers must be ready for it by
// then. Without useCached the file is not read, but a good download still replaces it.
void CUtils::LoadPicture(engine::Object* owner, const std::string& url, std::function<void(engine::Sprite)> callback,
                         bool useCached) {
    if (!callback)
        return;
    if (useCached && IsCacheExists(url)) {
        callback(LoadFromLocal(GetLocalPath(url)));
        return;
    }
    // The address and the callback are captured by value, because the references passed in may be
    // gone when the download ends.
    Port<DownloadPort>::get().download(owner, url, [url, callback](std::optional<std::string> bytes) {
        engine::Sprite picture = bytes ? engine::Sprite::decode(*bytes) : engine::Sprite();
        if (picture)
            store(url, *bytes);
        callback(picture);
    });
}

void CUtils::CachePicture(engine::Object* owner, const std::string& url, std::function<void(bool)> result) {
    Port<DownloadPort>::get().download(owner, url, [url, result](std::optional<std::string> bytes) {
        // The order matters: the bytes are read only if they came, and written only if they
        // decode. A failed write also reports false.
        const bool cached =
            bytes && engine::Sprite::decode(*bytes) && engine::writeFileAtomically(GetLocalPath(url), *bytes);
        if (result)
            result(cached);
    });
}

bool CUtils::IsCacheExists(const std::string& url) {
    return engine::fileExists(GetLocalPath(url));
}

// The hash has only hexadecimal digits, so no slash or dot of the address reaches the path.
// Addresses that differ in a single character get separate files.
std::filesystem::path CUtils::GetLocalPath(const std::string& url) {
    return engine::dataFolder() / kPictureFolder / engine::sha256Hex(url);
}

engine::Sprite CUtils::LoadFromLocal(const std::filesystem::path& path) {
    // A picture of the largest size that the game shows fits well within this.
    const std::optional<std::string> bytes = engine::readFile(path, 8 << 20);
    return bytes ? engine::Sprite::decode(*bytes) : engine::Sprite();
}

// For int, "3||x|7" gives 3 and 7, so a value's place in the list may differ from its place in the
// text.
template <class T>
std::vector<T> CUtils::BuildListFromString(std::string_view values, char split) {
    std::vector<T> list;
    for (const std::string& part : engine::split(values, split, engine::EmptyParts::Drop))
        if (std::optional<T> value = convert<T>(part))
            list.push_back(std::move(*value));
    return list;
}

// The template's body is visible only here, so each type that other sources use must be
// instantiated below.
template std::vector<std::string> CUtils::BuildListFromString(std::string_view, char);
template std::vector<int> CUtils::BuildListFromString(std::string_view, char);
template std::vector<float> CUtils::BuildListFromString(std::string_view, char);

// The pairs are replaced first; otherwise "\r\n" would turn into two breaks and add an empty line.
std::vector<std::string> CUtils::SeparateLines(std::string_view text) {
    return engine::split(engine::replaceAll(engine::replaceAll(text, "\r\n", "\n"), "\r", "\n"), '\n');
}

std::string CUtils::ReadFileContent(const std::string& resource) {
    return engine::resources::text(resource).value_or("");
}

// The weights need not add up to 1. With {1, 3} and a draw of 0.5, left is 2: it is not below 1,
// drops to 1, and is below 3, so index 1 is chosen.
int CUtils::ChooseRandomWithProbs(const std::vector<float>& probs) {
    float left = static_cast<float>(engine::random().unit()) * std::accumulate(probs.begin(), probs.end(), 0.0f);
    for (std::size_t index = 0; index < probs.size(); ++index) {
        if (left < probs[index])
            return static_cast<int>(index);
        left -= probs[index];
    }
    // Reached when rounding leaves a remainder past the last weight, or when all weights are 0. An
    // empty list gives -1.
    return static_cast<int>(probs.size()) - 1;
}

void CUtils::ChangeSortingLayerRecursively(engine::Node& root, int order) {
    eachInTree<engine::Layer>(root, [order](engine::Layer& layer) { layer.order = order; });
}

// The whole colour is replaced, its alpha included.
void CUtils::ChangeRendererColorRecursively(engine::Node& root, engine::Color color) {
    eachInTree<engine::Graphic>(root, [color](engine::Graphic& graphic) { graphic.color = color; });
}

void CUtils::ChangeImageColorRecursively(engine::Node& root, engine::Color color) {
    eachInTree<engine::Image>(root, [color](engine::Image& image) { image.color = color; });
}

std::vector<engine::Node*> CUtils::GetActiveChildren(const engine::Node& parent) {
    // This is a copy of the list, so erasing from it leaves the tree as it was.
    std::vector<engine::Node*> active = parent.children();
    std::erase_if(active, [](const engine::Node* child) { return !child->activeSelf(); });
    return active;
}

bool CUtils::EqualVector3(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 difference = a - b;
    // The limit is on the squared distance, so points up to about 0.0003 apart are equal.
    return glm::dot(difference, difference) <= 1e-7f;
}

// From (0, 0) to (4, 0) with a delta of 1 the result is (2, 1); a negative delta pushes to the
// right.
engine::Vec2 CUtils::GetMiddlePoint(engine::Vec2 begin, engine::Vec2 end, float delta) {
    const engine::Vec2 way = end - begin;
    const engine::Vec2 middle = (begin + end) / 2.0f;
    // Equal points have no direction, and normalising a zero vector would divide by zero.
    if (glm::length(way) == 0)
        return middle;
    return middle + delta * glm::normalize(engine::Vec2(-way.y, way.x));
}

// The sign of the cross product of b - a and m - a. For a at (0, 0) and b at (1, 0), m at (0, 1)
// gives 1 and (0, -1) gives -1. When a equals b the result is 1.
int CUtils::GetSign(engine::Vec2 a, engine::Vec2 b, engine::Vec2 m) {
    const float cross = (b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x);
    return cross >= 0 ? 1 : -1;
}

engine::Vec2 CUtils::RotatePointAroundPivot(engine::Vec2 point, engine::Vec2 pivot, float degrees) {
    return pivot + engine::rotated(point - pivot, degrees);
}

bool CUtils::IsOutOfScreen(engine::Vec2 position, float padding) {
    return !engine::screen::view().grown(padding).contains(position);
}

// Only the node's position counts, not its size. In a view 20 wide, a delta of 0.1 allows less
// than 2 units beyond either side; with 0, a point right on the edge is not seen.
bool CUtils::IsObjectSeenByCamera(const engine::Node& node, float delta) {
    const engine::Rect view = engine::screen::view();
    // An empty view would make the division below divide by zero.
    if (view.empty())
        return false;
    const engine::Vec2 point = (node.worldPosition() - view.min) / view.size();
    return point.x > -delta && point.x < 1 + delta && point.y > -delta && point.y < 1 + delta;
}

bool CUtils::flag(const std::string& key) {
    return engine::securePrefs().getBool(key);
}

void CUtils::setFlag(const std::string& key, bool value) {
    engine::securePrefs().setBool(key, value);
}

std::string CUtils::version(const std::string& key) {
    return engine::securePrefs().getString(key, "1.0");
}

void CUtils::setVersion(const std::string& key, const std::string& text) {
    engine::securePrefs().setString(key, text);
}

// Clamping gives the rectangle's point nearest to the position, so inside it the distance is 0.
// For an area from (0, 0) to (2, 2), the position (5, 2) is 3 away.
float CUtils::distanceTo(const engine::Node& node, engine::Vec2 position) {
    const engine::Rect area = node.worldRect();
    return glm::length(glm::clamp(position, area.min, area.max) - position);
}
