/*
 * Shows the shell's short one-button messages and runs the check for a connection. The notices go
 * through showNotice, which turns three keys into texts and hands them to the message popup, with
 * built-in English wording for the keys listed here. The connection check goes through a UI hook,
 * and its answer is tied to the life of an owner object.
 */
#include "shell/Notices.h"

#include "core/ports/Port.h"
#include "core/text/Localization.h"
#include "ui/messages/WGMessagePopup.h"
#include "ui/ports/UiHooks.h"
#include "ui/windows/WGWindowManager.h"

#include <map>

namespace {

/// What the keys of these notices say in a build whose texts lack them.
const std::map<std::string, std::string, std::less<>>& noticeDefaults() {
    // The transparent comparator std::less<> lets find compare a plain C string with the keys
    // without first building a std::string.
    static const std::map<std::string, std::string, std::less<>> defaults{
        {"internet_required_upper", "INTERNET REQUIRED"},
        {"connection_required_explanation",
         "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!"},
        {"ok_upper", "OK"},
        {"not_enough_coins_upper", "NOT ENOUGH COINS"},
        {"not_enough_coins_explanation", "You need more coins for this hint. Find extra words to earn some!"},
        {"unavailable_upper", "UNAVAILABLE"},
        {"no_videos_explanation", "Sorry, no videos available at this time."},
        {"try_again_later_upper", "TRY AGAIN LATER"},
        {"challenge_levels_unavailable",
         "The server answered, but today's challenge could not be set up from its levels. Please try again later."},
    };
    return defaults;
}

// A key outside the table gets an empty fallback, so a new notice needs its wording either in the
// game's texts or in the table above.
std::string noticeText(const char* key) {
    const auto found = noticeDefaults().find(key);
    return Localization::Localize(key, found != noticeDefaults().end() ? found->second : std::string());
}

} // namespace

void offerCoinsForHint(TrackerPurchasePoints point) {
    // openForHint reports whether the store took over; only a false leads to the notice, so the
    // player never gets both from here.
    if (!Port<StorePort>::get().openForHint(point))
        showNotice("not_enough_coins_upper", "not_enough_coins_explanation", "ok_upper");
}

void showNotice(const char* titleKey, const char* textKey, const char* buttonKey, std::function<void()> onAnswer) {
    WGWindowManager* windows = WGWindowManager::Instance();
    WGMessagePopup* popup = windows ? windows->ShowWidgetMonolith<WGMessagePopup>() : nullptr;
    // With no popup there is nothing to answer, and onAnswer is not called. A caller must not
    // count on it to continue.
    if (!popup)
        return;
    popup->SetupMessage(noticeText(titleKey), noticeText(textKey), {true, false}, {noticeText(buttonKey), "NULL"},
                        false, {[onAnswer = std::move(onAnswer)] {
                            // Callers may leave onAnswer out, and calling an empty std::function
                            // would throw.
                            if (onAnswer)
                                onAnswer();
                            // True closes the popup once the button has been answered.
                            return true;
                        }});
}

void showNoConnectionNotice(std::function<void()> onAnswer) {
    showNotice("internet_required_upper", "connection_required_explanation", "ok_upper", std::move(onAnswer));
}

void checkConnection(engine::Object* owner, std::function<void(bool)> answer) {
    // The probe may answer after the owner is gone. The Ref is tested first, so an answer that
    // captured the owner does not run on a destroyed object.
    uiHooks->probeConnection([alive = engine::Ref(owner), answer = std::move(answer)](bool connected) {
        if (alive)
            answer(connected);
    });
}
