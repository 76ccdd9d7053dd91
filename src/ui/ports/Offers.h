#pragma once

#include <functional>

/// The popups that the application offers by itself, in the order in which they are asked.
enum class OfferSlot {
    Consent,
    DailyBonus,
    Review,
    WeekendEvent,
    SpecialOffer,
    /// When it opens, nothing after it is offered in that pass.
    AdvancedPlayer,
    GameOfTheWeek,
    Email,
    /// Likewise. Not asked on resume, nor in a game without hint tutorials.
    HintTutorial,
    FreeHint,
    AdsControl,
};

/// Opens its popup if that is due, and says whether it did.
using Offer = std::function<bool()>;

void setOffer(OfferSlot slot, Offer offer);
/// Asks every filled slot in turn; each due one is queued.
void makeOffers(bool fromMinimize);
