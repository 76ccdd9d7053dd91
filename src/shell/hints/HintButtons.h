#pragma once

#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"
#include "shell/hints/HintButtonLook.h"

namespace engine {
class Image;
}

/// The prices of one kind of hint: what it costs now, in full, and during a discount.
struct HintPrices {
    engine::Decimal now, full, discounted;

    static HintPrices of(HintKind kind);
};

/// Keeps a hint button's price tag current: the price now (or always the discounted one, as on an advertisement of the
/// discount), and the full price struck through while a discount runs. The picker's also counts the discount down.
class HintPriceDisplay : public engine::Component {
public:
    HintPriceDisplay(HintKind kind, HintButtonLook look) : kind(kind), look(std::move(look)) {}

    bool alwaysShowDiscount = false;
    /// The countdown's group and label; the picker button has them.
    engine::Ref<engine::Node> discountTimerGroup;
    engine::Ref<engine::Label> discountTimerText;

    void UpdateDisplay();
    /// "h:mm:ss" with the hours in full, such as 100:00:05.
    static std::string countdownText(engine::TimeSpan remaining);

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override { UpdateDisplay(); }
    void onFrame() override;

private:
    void updateCountdown();

    HintKind kind;
    HintButtonLook look;
    double nextTick = 0;
    bool counting = false;
};

/// Draws the eye to a hint button after some seconds without a touch: a glow that shines, or else a jump.
class HintReminderAnimation : public engine::Component {
public:
    float idleTriggerTime = 13;
    bool startHidden = true;
    bool doShakeInstead = false;
    engine::Ref<engine::Image> shineImage;

    void SetNextTime();

protected:
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

private:
    engine::Routine shine();
    void play();

    engine::Vec2 startPos{0, 0};
    double nextTime = 0;
    engine::RoutineHandle shining;
};
