#pragma once

#include <functional>

/// The popups that the application offers by itself, in the order in which they are asked.
enum class OfferSlot {
    Consent,
    DailyBonus,
    Review,
    WeekendEvent,
    SpecialOffer,
    AdvancedPlayer,
    GameOfTheWeek,
    Email,
    /// Not asked on resume, nor in a game without hint tutorials.
    HintTutorial,
    FreeHint,
    AdsControl,
};

/// Opens its popup if that is due, and says whether it did.
using Offer = std::function<bool()>;

void setOffer(OfferSlot slot, Offer offer);
/// Asks the filled slots in turn, until one opens its popup; nothing more is offered until the next visit.
void makeOffers(bool fromMinimize);
/// The screen changed: a new visit may have its offer.
void newOfferVisit();
