#pragma once

#include "core/player/PlayerProperties.h"

#include <map>
#include <memory>
#include <optional>

/// The record of the person playing: identity, coins, level and purchase statistics; see App::Player. It is kept in the
/// preferences, which commit at the end of each frame, and on the server. Coin changes save themselves; after any other
/// change call SaveState.
class Player {
public:
    static constexpr const char* key_created = "player_client_created";
    static constexpr const char* hacker_suspect = "Suspect";
    static constexpr const char* hacker_time_traveler = "Time Traveler";
    /// The id of a player whom the server does not know yet.
    static constexpr const char* kNoServerId = " ";

    Player() = default;
    Player(const Player&) = delete;
    virtual ~Player() = default;

    /// It comes from the server: put it in a path only through IdPathSegment.
    std::string id;
    std::string uuid;
    std::string support = "00-00-00";
    std::string playerBucket;
    engine::DateTime created_at, last_daily_credits, last_purchase;
    int last_daily_amount = 0;
    int no_ads = 1;
    std::string network_purchaser = "false";
    bool adExcludedNetworkPurchaser = false;
    /// The balance before the last change.
    engine::Decimal prevBalance;
    /// Created in this run, which has not been resumed since.
    bool isNew = false;

    /// Loads the saved player, or creates one, and saves it.
    void Initialize();
    /// Saves every member, and the properties.
    void SaveState();
    /// Saves coins, experience and level.
    virtual void SoftSave();
    virtual void Save();
    virtual void AddHardSaves(engine::Json& dictionary);
    virtual void BuildReflectedLists() {}
    /// A subclass appends its own.
    virtual std::vector<SavedMember> SavedMembers();
    /// Starts over under the same id. Saves nothing.
    void HardReset();
    /// Reads every member and the properties back from the preferences, after changes that could not be saved were
    /// put back.
    void ReloadSaved();

    /// The "user" object of a data flush. It holds the social access token: never log it whole.
    engine::Json Encode();
    engine::Json GetDeviceProperties();
    /// Merges the server's "user" object.
    void UpdateData(const engine::Json& user);
    /// Makes the next merge take the server's progress even when it is behind.
    bool forceUpdateFromServer() const { return forceUpdate; }
    void setForceUpdateFromServer(bool force) { forceUpdate = force; }
    std::string IdPathSegment() const;

    engine::Decimal credits() const { return _credits; }
    /// Coins are whole and never below 0: the amount without its fraction, and 0 for less.
    static engine::Decimal WholeCoins(engine::Decimal amount);
    /// Puts the balance at `amount` through the wallet, as the testers' console does; not tracked.
    void SetCredits(engine::Decimal amount);
    /// Through the wallet: a positive amount is credited, a negative one debited, refused when the balance cannot cover
    /// it; a fraction of a coin is dropped. False when nothing could be paid or taken.
    bool AddCredits(engine::Decimal amount, const std::string& source);

    int level() const { return _level; }
    void setLevel(int level);
    static std::string GetLevelForTracking();
    static std::string GetLevelNameForTracking();

    PlayerProperties* Properties() const { return properties.get(); }
    std::string Country();
    void SetCountry(std::string value) { country = std::move(value); }
    /// The device account's address comes before the player's own.
    std::string Email() const;
    void SetEmail(std::string value) { email = std::move(value); }
    bool NetworkPurchaser() const { return network_purchaser == "true"; }
    bool networkPurchaserExcludedFromAds() const { return NetworkPurchaser() && adExcludedNetworkPurchaser; }
    /// The maker's other games, by package id.
    std::map<std::string, std::string>& networkPromo() { return network_promo; }
    std::map<std::string, engine::Decimal>& PLAYER_STATS() { return playerStats; }
    std::string network_promo_json() const;
    std::string playerStats_json() const;

    engine::Decimal experience() const { return _experience; }
    void setExperience(engine::Decimal value) { _experience = value; }
    int LifetimePlays() const { return lifetimePlays; }
    void SetLifetimePlays(int value) { lifetimePlays = value; }
    std::string MaxItemPurchased() const { return max_item_purchased; }
    void SetMaxItemPurchased(std::string value) { max_item_purchased = std::move(value); }
    std::string LastItemPurchased() const { return last_item_purchased; }
    void SetLastItemPurchased(std::string value) { last_item_purchased = std::move(value); }
    float LastItemPrice() const { return lastItemPrice; }
    void SetLastItemPrice(float value) { lastItemPrice = value; }
    float LastPurchasePrice() const { return lastPurchasePrice; }
    void SetLastPurchasePrice(float value) { lastPurchasePrice = value; }
    float TotalPurchase() const { return total_purchased; }
    void SetTotalPurchase(float value) { total_purchased = value; }
    int TotalRevenue() const { return totalRevenue; }
    void SetTotalRevenue(int value) { totalRevenue = value; }
    int NumPurchase() const { return num_purchase; }
    void SetNumPurchase(int value) { num_purchase = value; }
    bool SamePurchases() const { return samePurchases; }
    void SetSamePurchases(bool value) { samePurchases = value; }
    float TransactionsAverageAmount() const { return transactionsAverageAmount; }
    void SetTransactionsAverageAmount(float value) { transactionsAverageAmount = value; }
    int NumAdClicks() const { return num_ad_clicks; }
    void SetNumAdClicks(int value) { num_ad_clicks = value; }
    engine::Decimal TotalFreeCreditsCollected() const { return totalFreeCreditsCollected; }
    void SetTotalFreeCreditsCollected(engine::Decimal value) { totalFreeCreditsCollected = value; }
    float avg_hours_btween_played() const { return _avg_hours_played; }
    void setAvg_hours_btween_played(float value) { _avg_hours_played = value; }
    bool IsHacker() const { return isHacker; }
    void SetIsHacker(bool value) { isHacker = value; }
    bool IsTroll() const { return isTroll; }
    void SetIsTroll(bool value) { isTroll = value; }
    std::string HackerType() const { return hackerType; }
    void SetHackerType(std::string value) { hackerType = std::move(value); }

private:
    /// The wallet alone changes the balance.
    friend class Wallet;

    void CreateNewPlayer(std::string serverId);
    void LoadFromLocal();
    void loadTables();
    void recordLogin();
    void handleClientUpgrade() const;
    bool ShouldTrustServer(const engine::Json& user);
    void TrustServerData(const engine::Json& user);

    std::unique_ptr<PlayerProperties> properties;
    engine::Decimal _credits, _experience, totalFreeCreditsCollected;
    int clientCreated = 0, _level = 0, lifetimePlays = 0;
    std::string email, country;
    std::string max_item_purchased, last_item_purchased;
    float lastItemPrice = 0, lastPurchasePrice = 0, total_purchased = 0, transactionsAverageAmount = 0;
    int totalRevenue = 0, num_purchase = 0, num_ad_clicks = 0;
    float _avg_hours_played = 0;
    bool samePurchases = true, isHacker = false, isTroll = false, forceUpdate = false;
    std::string hackerType = "Unknown";
    std::map<std::string, std::string> network_promo;
    std::map<std::string, engine::Decimal> playerStats;
};

/// The player of the word games, who saves the members of SavedMembers.
class WordPlayer : public Player {
public:
    void SoftSave() override { mySaver.value().SoftSaveLite(); }
    void Save() override { mySaver.value().SoftSaveFull(); }
    void AddHardSaves(engine::Json& dictionary) override { mySaver.value().AddHardSavesToDictionary(dictionary); }
    void BuildReflectedLists() override { mySaver.emplace(*this); }

private:
    std::optional<EasySaver<WordPlayer>> mySaver;
};
