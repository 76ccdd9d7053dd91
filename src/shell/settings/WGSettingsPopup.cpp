/*
 * Serves as both the settings screen and the pause menu. The rows and buttons are all built once,
 * and onEnable then fits them to the place and the moment: whether a game is in play, which
 * services are on offer, and the state of sound, music and reminders. Notifications refresh the
 * social and challenge rows while the popup exists. Most ways out close this popup, and some hand
 * reopenSettings to the next window so that the player comes back here.
 */
#include "shell/settings/WGSettingsPopup.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/NotificationsPort.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/SocialPort.h"
#include "core/text/Localization.h"
#include "engine/values/Format.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/server/ServerHandler.h"
#include "shell/Notices.h"
#include "shell/ShellBehavior.h"
#include "shell/Texts.h"
#include "shell/settings/WGHowToPlayPopup.h"
#include "shell/settings/WGLanguageSelectPopup.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/UiHooks.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

// The total in the row's count, as in "2/5".
constexpr int kChallengeStages = 5;

// A free function that holds no pointer to the popup, so it can still run as a callback after the
// popup that passed it on has closed.
void reopenSettings() {
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->ShowWidgetMonolith<WGSettingsPopup>();
}

// Null while there is no audio controller, so callers must check; the same holds for musicPlayer.
WGSoundController* soundPlayer() {
    WGAudioController* audio = WGAudioController::Instance();
    return audio ? audio->sound.get() : nullptr;
}

WGMusicController* musicPlayer() {
    WGAudioController* audio = WGAudioController::Instance();
    return audio ? audio->music.get() : nullptr;
}

} // namespace

void WGSettingsPopup::build() {
    // The title starts empty because onEnable chooses between paused and settings at each showing.
    const look::Popup popup = look::popup(node(), {.title = look::literal({})});
    // The pause menu comes over a tutorial at once, which waits behind it.
    node().getOrAdd<WGWindowSetting>().opensOverPlay = true;
    titleText = popup.title;
    Node& panel = *popup.panel;

    Node& rows = look::column(panel, "Rows", look::sized(720, 0), 16);
    // The switches start as on only as a placeholder; onEnable sets them to the real state.
    soundToggle = look::toggleRow(rows, {}, look::icon::kSound, "sound", true, [](bool on) {
        if (WGSoundController* sound = soundPlayer())
            sound->SetEnabled(on);
    });
    musicToggle = look::toggleRow(rows, {}, look::icon::kMusic, "music", true, [](bool on) {
        if (WGMusicController* music = musicPlayer())
            music->SetEnabled(on);
    });
    // The master switch of the reminders; a value set to show the switch changes nothing.
    notificationsToggle = look::toggleRow(rows, {}, look::icon::kNotifications, "reminders", true, [](bool on) {
        NotificationsPort& notifications = Port<NotificationsPort>::get();
        if (on != notifications.allOn())
            notifications.setAllOn(on);
    });
    notificationsToggle->node().name = "Reminders";
    look::menuRow(rows, {}, look::icon::kBook, "how_to_play", [this] { OnClick_HowToPlay(); }).node().name =
        "HowToPlay";
    look::menuRow(rows, {}, look::icon::kHelp, "help", [this] { OnClick_Help(); }).node().name = "Help";
    Button_Languages = look::menuRow(rows, {}, look::icon::kLanguage, "language", [this] { OnClick_Languages(); });
    Button_Languages->node().name = "Language";
    Button_NoAds = look::menuRow(rows, {}, look::icon::kBlock, "ads_control", [this] { OnClick_NoAds(); });
    // Both pills sit in the same spot, and onEnable shows exactly one of them.
    adsOn = look::pill(Button_NoAds->node(), look::right(-150, 0, {0, 50}), "on_upper").node();
    adsOff = look::pill(Button_NoAds->node(), look::right(-150, 0, {0, 50}), "off_upper").node();
    // The connection is checked first, and the handler receives the result. Passing this along
    // ties the check to the popup.
    Button_FbConnect = look::menuRow(rows, {}, look::icon::kPerson, "connect", [this] {
        checkConnection(this, [this](bool connected) { OnClick_FbConnect(connected); });
    });
    FbConnectRewardGroup = look::box(Button_FbConnect->node(), "Reward", look::right(-200, 0, {150, 60}));
    FbConnectRewardAmount = look::priceTag(*FbConnectRewardGroup, look::sized(150, 56), "0");
    Button_FbShare = look::menuRow(rows, {}, look::icon::kShare, "share", [this] {
        checkConnection(this, [this](bool connected) { OnClick_FbShare(connected); });
    });
    challenge_Button =
        look::menuRow(rows, {}, look::icon::kCalendar, "daily_challenge", [this] { OnClick_Challenge(); });
    challenge_Button->node().name = "DailyChallenge";
    challenge_number_text =
        look::pill(challenge_Button->node(), look::right(-150, 0, {0, 50}), look::literal({})).label;
    // Rows contributed by other modules come after the daily challenge, at the end of the column.
    buildContributions(mount::kSettingsRows, rows);

    // Home and quit are both built here; onEnable shows home during play and quit outside it.
    Button_Home = look::mainButton(panel, {}, "home_upper", [this] { OnClick_Home(); });
    look::withIcon(*Button_Home, look::icon::kHome).node().name = "Home";
    Button_Quit = look::secondaryButton(panel, {}, "quit_upper", [this] { OnClick_Quit(); });
    look::withIcon(*Button_Quit, look::icon::kExit).node().name = "Quit";

    Node& facts = look::column(panel, "About", look::sized(720, 90), 4);
    version_info = look::label(facts, look::sized(720, 40), look::literal({}), 30, look::theme().mutedInk());
    supportId_text = look::label(facts, look::sized(720, 40), look::literal({}), 30, look::theme().mutedInk());
}

void WGSettingsPopup::onCreate() {
    NotificationCenter::Observe(this, "OnFacebookPluginUpdate", [this] { OnFacebookPluginUpdate(); });
    NotificationCenter::Observe(this, "OnDailyChallengeDataUpdate", [this] { UpdateChallengeUI(); });
}

// Everything that can change between two showings is read anew here, so a setting changed
// elsewhere shows correctly when the popup returns.
void WGSettingsPopup::onEnable() {
    const bool inPlay = SceneDictator::IsInGameScene();
    titleText->text = format(GameEcon::titleFormat(), inPlay ? Localization::Localize("paused_upper", "PAUSED")
                                                             : Localization::Localize("settings_upper", "SETTINGS"));
    AdsPort& ads = Port<AdsPort>::get();
    Button_NoAds->node().setActive(ads.adsEnabled() && ServerHandler::ConnectionsAllowed());
    // During the cooldown the row reads off, otherwise on.
    adsOn->setActive(!ads.inCooldown());
    adsOff->setActive(ads.inCooldown());
    Button_Home->node().setActive(inPlay);
    Button_Quit->node().setActive(!inPlay);
    // Without a sound player the switch keeps the state it had.
    if (WGSoundController* sound = soundPlayer())
        soundToggle->setOn(sound->IsEnabled());
    if (WGMusicController* music = musicPlayer())
        musicToggle->setOn(music->IsEnabled());
    notificationsToggle->setOn(Port<NotificationsPort>::get().allOn());
    // With one language there is nothing to choose, so the row is hidden.
    Button_Languages->node().setActive(Localization::GetLanguageNames().size() > 1);
    version_info->text = format(Localization::Localize("version_#", "Version {0}"), DeviceIdPlugin::GetClientVersion());
    // A player the server has not yet given a support id has none to show.
    const std::string& support = App::Player()->support;
    supportId_text->node().setActive(!support.empty() && support != "00-00-00");
    supportId_text->text = format(Localization::Localize("support_id_#", "Support ID {0}"), support);
    SetFacebookButtons();
    UpdateChallengeUI();
}

// Besides the buttons, this renews isFbCherry: true while the player has no network id stored,
// which also shows the reward on the connect row. OnFacebookPluginUpdate relies on that flag.
void WGSettingsPopup::SetFacebookButtons() {
    SocialPort& social = Port<SocialPort>::get();
    isFbCherry = App::Player()->Properties()->online_fb_id.empty();
    Button_FbConnect->node().setActive(social.loginOffered());
    FbConnectRewardGroup->setActive(isFbCherry);
    FbConnectRewardAmount->text = coinText(*GameEcon::fbConnectBonus);
    Button_FbShare->node().setActive(social.loggedIn());
}

void WGSettingsPopup::OnFacebookPluginUpdate() {
    // The flag holds what the last refresh saw, so a login that arrives afterwards is recognised
    // as the first one and earns the bonus. SetFacebookButtons must come after this test, since it
    // overwrites the flag.
    if (isFbCherry && Port<SocialPort>::get().loggedIn()) {
        isFbCherry = false;
        CurrencyController::CreditBalance(*GameEcon::fbConnectBonus, "FB Connect Bonus");
    }
    SetFacebookButtons();
}

void WGSettingsPopup::UpdateChallengeUI() {
    // No open challenge hides the row, and the count and colours are left alone.
    const std::optional<PlayModePort::OpenChallenge> open = Port<PlayModePort>::get().openChallenge();
    challenge_Button->node().setActive(open.has_value());
    if (!open)
        return;
    // A negative count is shown as none done: -1 gives "0/5", 3 gives "3/5".
    challenge_number_text->text = format("{0}/{1}", std::max(0, open->stagesDone), kChallengeStages);
    // A plain row has no slab of its own to colour.
    if (challenge_Button->slab)
        challenge_Button->slab->setColors(
            open->evening ? look::darker(look::theme().accent, 0.4f) : look::theme().accent, look::theme().accentLip());
}

void WGSettingsPopup::close() {
    WGWindow::CloseWindow(node());
}

void WGSettingsPopup::noConnection() {
    // The notice brings the settings back through reopenSettings, so this popup can close at once.
    showNoConnectionNotice(reopenSettings);
    close();
}

void WGSettingsPopup::OnClick_NoAds() {
    Port<AdsPort>::get().showAdsControl(HeyZapAdTag::rewarded_ads_control_settings, reopenSettings);
    close();
}

void WGSettingsPopup::OnClick_Home() {
    ShellBehavior::current().OnClickHome();
    close();
}

void WGSettingsPopup::OnClick_Help() {
    // The popup stays open beneath the help, unlike with how to play.
    uiHooks->showFaqs();
}

void WGSettingsPopup::OnClick_HowToPlay() {
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->ShowWidgetMonolith<WGHowToPlayPopup>();
    close();
}

void WGSettingsPopup::OnClick_Quit() {
    App::Quit();
}

void WGSettingsPopup::OnClick_FbConnect(bool connected) {
    if (!connected)
        return noConnection();
    // Asked again because the offer may have changed between the showing of the row and the answer
    // of the connection check.
    if (Port<SocialPort>::get().loginOffered())
        Port<SocialPort>::get().logIn();
}

void WGSettingsPopup::OnClick_FbShare(bool connected) {
    if (!connected)
        return noConnection();
    Port<SocialPort>::get().share();
}

void WGSettingsPopup::OnClick_Challenge() {
    // The challenge may have ended while the popup was open. The refresh then hides the row and
    // the settings stay.
    if (!Port<PlayModePort>::get().openChallenge())
        return UpdateChallengeUI();
    // When no such popup is registered, the settings stay open instead of closing onto nothing.
    if (!hasPopup("WGDailyChallengeV2Popup"))
        return;
    showPopup("WGDailyChallengeV2Popup");
    close();
}

void WGSettingsPopup::OnClick_Languages() {
    WGWindowManager* windows = WGWindowManager::Instance();
    // Confirming and closing both run this action, so either way the player returns to the
    // settings, whose texts onEnable then sets in the language in use.
    if (WGLanguageSelectPopup* languages = windows ? windows->ShowWidgetMonolith<WGLanguageSelectPopup>() : nullptr)
        languages->Action_OnClose = reopenSettings;
    close();
}
