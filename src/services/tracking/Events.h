/*
 * Holds the texts by which events, user properties and coin sources are known, as compile-time
 * constants with no state or behaviour. Being static constexpr members they are implicitly inline,
 * so the header can be included widely without a definition elsewhere. ServiceTrackers.cpp uses
 * part of them as keys: attributionTokenNames lists the names that may carry an Adjust token, and
 * AdjustTracking looks a token up by the event name in lower case with underscores for blanks. A
 * changed text therefore also changes the key under which its token has to be supplied. Compare
 * them through std::string, since comparing two const char pointers compares addresses.
 */
#pragma once

/// The names of the analytics events, of the user properties, and of the sources of coins. The services see exactly
/// these texts. Those with a {0} are formats.
struct Events {
    // Device and session.
    static constexpr const char* PLAY_PORTRAIT = "Play Portrait";
    static constexpr const char* PLAY_LANDSCAPE = "Play Landscape";
    // Mixed-case names with blanks are rewritten before the Adjust lookup: "App Opened" is
    // searched for as "app_opened". Amplitude receives the name as it is written here.
    static constexpr const char* APP_OPENED = "App Opened";
    static constexpr const char* LOGIN = "Login";
    static constexpr const char* SIGN_UP_FTUX = "Sign Up";
    // JSON keys are case-sensitive, so this "Bucket" is a different property from the lower-case
    // "bucket" that userProperties in ServiceTrackers.cpp fills from the player.
    static constexpr const char* BUCKET = "Bucket";
    static constexpr const char* PROCESSOR_TYPE = "Processor Type";
    static constexpr const char* PROCESSOR_COUNT = "Processor Count";
    static constexpr const char* SYSTEM_MEMORY_SIZE = "System Memory Size";
    static constexpr const char* GRAPHICS_MEMORY_SIZE = "Graphics Memory Size";
    static constexpr const char* GRAPHICS_DEVICE_NAME = "Graphics Device Name";
    static constexpr const char* GRAPHICS_DEVICE_VENDOR = "Graphics Device Vendor";
    static constexpr const char* GAME_INITIATED_FTUX = "Game Initiated";

    // Economy.
    static constexpr const char* TRANSACTION = "Transaction";
    static constexpr const char* PURCHASE_CREDITS = "Purchase Credits";
    static constexpr const char* PERIODIC_CREDITS = "Periodic Credits";
    // Becomes the key "level_up" for Adjust. A missing token for it is passed over without an
    // error, because the tracker stays quiet for keys that contain "level_up".
    static constexpr const char* LEVEL_UP = "Level Up";
    // Adjust treats this name specially. With the value "7" it reports to the general "level_up"
    // token with a level parameter, then looks for a token of its own under "level_up_7". Changing
    // the text would stop AdjustTracking::trackEvent from recognising it as "current_level".
    static constexpr const char* CURRENT_LEVEL = "Current Level";
    static constexpr const char* OUT_OF_CREDITS = "Out of Credits";
    static constexpr const char* PURCHASE_INTENT = "Purchase Intent";
    static constexpr const char* MOST_RECENT_PURCHASE = "Most Recent Purchase";
    static constexpr const char* LIFETIME_REVENUE = "Lifetime Revenue";
    static constexpr const char* APPLICATION_VERSION = "Application Version";

    // Attribution events.
    static constexpr const char* APP_LAUNCHED = "app_launched";
    // These attribution names are already in lower case with underscores, so the rewriting in
    // AdjustTracking::trackEvent leaves them unchanged. A new one must keep that form, or the
    // token stored under it would not be found.
    static constexpr const char* DAILY_BONUS = "daily_bonus";
    static constexpr const char* HINT_USED = "hint_used";
    static constexpr const char* DAILY_CHALLENGE_BUY_GUESS = "dc_buy_guess";
    // Besides its place among the event tokens, the token given for this name is kept as the
    // revenue token, which AdjustTracking::trackCharge sends with the amount of a purchase.
    static constexpr const char* REVENUE_IAP = "revenue_iap";
    static constexpr const char* FIRST_PURCHASE = "first_purchase";
    static constexpr const char* REPEAT_PURCHASER = "repeat_purchaser";
    // The digits are part of the text, not a number that code reads. The key in the token map must
    // match them exactly, so "purchase_99" would not supply the token of "purchase_099".
    static constexpr const char* PURCHASE_099 = "purchase_099";
    static constexpr const char* PURCHASE_299 = "purchase_299";
    static constexpr const char* PURCHASE_499 = "purchase_499";
    static constexpr const char* PURCHASE_999 = "purchase_999";
    static constexpr const char* PURCHASE_1999 = "purchase_1999";
    static constexpr const char* PURCHASE_4999 = "purchase_4999";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_50 = "total_purchase_threshold_50";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_100 = "total_purchase_threshold_100";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_500 = "total_purchase_threshold_500";
    static constexpr const char* TOTAL_PURCHASE_THRESHOLD_1000 = "total_purchase_threshold_1000";
    static constexpr const char* PURCHASE_HOURS_01 = "purchase_hours_01";
    static constexpr const char* PURCHASE_HOURS_12 = "purchase_hours_12";
    static constexpr const char* PURCHASE_HOURS_24 = "purchase_hours_24";
    static constexpr const char* PURCHASE_HOURS_168 = "purchase_hours_168";

    // Ads.
    static constexpr const char* AD_SEEN_NON_REWARDED = "ad_seen_non_rewarded";
    static constexpr const char* FB_LOGIN = "fb_login";
    static constexpr const char* AD_SEEN_ALL = "ad_seen_all";
    static constexpr const char* AD_SEEN_REW_VID = "ad_seen_rewarded_video";
    static constexpr const char* AD_SEEN_INT = "ad_seen_interstitial";
    static constexpr const char* AD_SEEN_BANNER = "ad_seen_banner";
    // The leading zero belongs to the name: a lookup for "rewarded_video_5" misses this one. The
    // constant's name is shortened, but the token map has to use the full text.
    static constexpr const char* REW_VID_05 = "rewarded_video_05";
    static constexpr const char* REW_VID_25 = "rewarded_video_25";
    static constexpr const char* REW_VID_50 = "rewarded_video_50";
    static constexpr const char* REW_VID_100 = "rewarded_video_100";
    static constexpr const char* REW_VID_250 = "rewarded_video_250";
    static constexpr const char* REW_VID_500 = "rewarded_video_500";
    // Tokens are found by the whole key, not by a prefix. Sending "Ad Clicked" gives "ad_clicked"
    // and so does not reach the token of "ad_clicked_10"; the numbered event has to be sent under
    // its own name.
    static constexpr const char* AD_CLICK_10 = "ad_clicked_10";
    static constexpr const char* AD_CLICK_30 = "ad_clicked_30";
    static constexpr const char* AD_CLICK_50 = "ad_clicked_50";
    static constexpr const char* AD_CLICK_100 = "ad_clicked_100";
    static constexpr const char* ADS_DISABLED_REW = "ad_disabled_rewarded";

    // Retention.
    static constexpr const char* RETENTION_D1 = "retention_d1";
    static constexpr const char* RETENTION_D2 = "retention_d2";
    static constexpr const char* RETENTION_D3 = "retention_d3";
    static constexpr const char* RETENTION_D7 = "retention_d7";
    static constexpr const char* RETENTION_D30 = "retention_d30";
    // A separate event from "retention_d2", with its own token. Neither is implied by the other at
    // lookup, so a caller that wants both has to send both.
    static constexpr const char* RETENTION_D2_CONSECUTIVE = "retention_d2_consecutive";
    static constexpr const char* RETENTION_D3_CONSECUTIVE = "retention_d3_consecutive";
    static constexpr const char* RETENTION_D7_CONSECUTIVE = "retention_d7_consecutive";
    static constexpr const char* RETENTION_D30_CONSECUTIVE = "retention_d30_consecutive";
    static constexpr const char* PUR_RET_0101 = "purchase_retention_0101";
    static constexpr const char* PUR_RET_0103 = "purchase_retention_0103";
    static constexpr const char* PUR_RET_0107 = "purchase_retention_0107";
    static constexpr const char* PUR_RET_0501 = "purchase_retention_0501";
    static constexpr const char* PUR_RET_0503 = "purchase_retention_0503";
    static constexpr const char* PUR_RET_0507 = "purchase_retention_0507";
    static constexpr const char* PUR_RET_1001 = "purchase_retention_1001";
    static constexpr const char* PUR_RET_1003 = "purchase_retention_1003";
    static constexpr const char* PUR_RET_1007 = "purchase_retention_1007";

    // Levels.
    static constexpr const char* LEVEL_REACHED = "level";

    // Store and notification settings.
    static constexpr const char* STORE_PACK_SELECTED = "Pack clicked";
    static constexpr const char* STORE_PURCHASE_SUCCESS = "Purchase successful";
    static constexpr const char* STORE_PURCHASE_FAILED = "Purchase failed";
    static constexpr const char* NOTIFICATAION_ALL = "All notification changed";
    static constexpr const char* NOTIFICATAION_BONUS_CREDITS = "Bonus credits notification changed";
    static constexpr const char* NOTIFICATAION_HAPPY_HOUR = "Happy hour notification changed";
    static constexpr const char* NOTIFICATAION_DAILY_REMINDER = "Daily reminder notification changed";
    static constexpr const char* NOTIFICATAION_REBUYBONUS_REMINDER = "Rebuy bonus reminder notification changed";

    // Quit dialog and buttons.
    static constexpr const char* GAMEPLAY_QUIT = "Quit pop up open";
    static constexpr const char* GAMEPLAY_QUIT_BUTTON_YES = "Yes quit button";
    static constexpr const char* GAMEPLAY_QUIT_BUTTON_NO = "No quit button";
    static constexpr const char* GAMEPLAY_EXIT_APP = "App closed";
    static constexpr const char* GAMEPLAY_GET_KEY = "Received Free Key";
    static constexpr const char* BUY_BUTTON = "Buy Button";

    // Game events and sources of coins.
    static constexpr const char* VIP_POINTS_COLLECTED = "Vip Points Collected";
    static constexpr const char* DEEPLINK_PARSED = "Deeplink Parsed";
    static constexpr const char* LUCKY_DAY = "Lucky Day";
    static constexpr const char* REVIEW_PROMPT = "Review Prompt";
    // With its blanks removed this contains "session", as does "End Session", so the "session"
    // flag in the Amplitude switch document turns both on or off. Without that flag they are sent,
    // as long as the document does not disable tracking as a whole.
    static constexpr const char* SESSION_START = "Start Session";
    static constexpr const char* SESSION_ENDS = "End Session";
    static constexpr const char* NOTIFICATION_OPEN = "Notification Opened ";
    static constexpr const char* DO_NOT_TRACK = "Not Tracked";
    static constexpr const char* PURCHASES_HANDLER = "PurchasesHandler";
    static constexpr const char* GAME_OF_THE_WEEK_INSTALL = "GOTWInstallReward";
    static constexpr const char* MOREGAMES = "MoreGamesBonus";
    static constexpr const char* AWARD = "Award";
    static constexpr const char* LOW_MEMORY = "LowMemory";
    static constexpr const char* WG_FREE_COINS = "Free Coins";
    // The placeholder has to be filled before the text is used as a name. With 3 it reads "Daily
    // Bonus Reward 3", whose Adjust key is "daily_bonus_reward_3" and not the "daily_bonus" of the
    // attribution event.
    static constexpr const char* WG_DAILY_BONUS = "Daily Bonus Reward {0}";
    static constexpr const char* WG_CHAPTER_CLEAR = "Chapter Complete";
    static constexpr const char* WG_EXTRA_WORDS = "Extra Words";
    static constexpr const char* WG_WORD_COIN = "Word Coin Bonus";
    static constexpr const char* WG_RATE_BONUS = "Rate Bonus";
    static constexpr const char* WG_FB_CONNECT = "FB Connect Bonus";
    // Filled with 2 this reads "Daily Challenge Stage 2", so the stages appear as separate names.
    // The similar "Daily Challenges" further down is a fixed text with no stage in it.
    static constexpr const char* WG_DAILY_CHALLENGE = "Daily Challenge Stage {0}";
    static constexpr const char* WG_CREDITS_SPENT = "Coins Spent";
    // Turns into the key "hint", which differs from "hint_used". Sending this name does not also
    // count as the attribution event for hints.
    static constexpr const char* WG_HINT = "Hint";
    static constexpr const char* WG_PICKER_HINT = "Picker Hint";
    static constexpr const char* WG_MEGA_HINT = "Mega Hint";
    static constexpr const char* WG_AD_DISPLAY = "Ad Display";
    static constexpr const char* WG_AD_CLICK = "Ad Clicked";
    static constexpr const char* WG_LEVEL_START = "Level Start";
    // Its key "level_complete" does not contain "level_up", so without a token Adjust logs an
    // error for it, unlike for "Level Up".
    static constexpr const char* WG_LEVEL_COMPLETE = "Level Complete";
    static constexpr const char* WG_DAILY_CHALLENGE_STAGE_COMPLETE = "Daily Challenges";
    static constexpr const char* WG_WILD_WEEKEND_COMPLETE = "Wild Weekend Complete";
    static constexpr const char* WG_EMAIL_COLLECTION_PROMPT = "Email Collection";
    static constexpr const char* WG_DAILY_BONUS_FB = "Daily Bonus FB Friends";
    static constexpr const char* WG_PARTNER_REWARD_SOURCE = "Daily Challenge Partner Reward";
    static constexpr const char* WG_DC_GUESS_AGAIN = "Daily Challenge Guess Again";
};
