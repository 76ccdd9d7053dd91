/*
 * Holds small independent helpers: a character filter, support texts, switches for visibility and
 * colour, and a list layout. ListView keeps no record of its items; it reads the node's children
 * afresh on each Build().
 */
#include "ui/lists/SmallWidgets.h"

#include "core/app/App.h"
#include "core/config/AppConfigs.h"
#include "core/config/ApplicationConfig.h"
#include "core/player/Player.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "engine/draw/Label.h"
#include "engine/values/Text.h"
#include "engine/widgets/TextField.h"

using namespace engine;

char32_t InputFieldPlus::MyValidate(char32_t typed) const {
    const auto among = [typed](std::u32string_view set) { return set.find(typed) != set.npos; };
    // A letter is a character whose upper and lower case differ, so one from a script without
    // cases passes only through Additional.
    const bool letterOrDigit = toUpper(typed) != toLower(typed) || among(U"0123456789");
    const bool allowed = (LetterOrDigit && letterOrDigit) || (WhiteSpace && among(U" \t\n\r\u00a0")) ||
                         (Punctuation && among(U"!\"#%&'()*,-./:;?@[\\]_{}¡¿«»")) || among(Additional);
    return allowed ? typed : 0;
}

void InputFieldPlus::onStart() {
    if (!inputField)
        inputField = node().get<TextField>();
    inputField->changed.connect(this, [this](const std::string& text) {
        std::u32string kept = decode(text);
        // Setting the text only when something was removed ends the loop that setText() could
        // start by emitting changed again.
        if (std::erase_if(kept, [this](char32_t typed) { return MyValidate(typed) == 0; }) > 0)
            inputField->setText(encode(kept));
    });
}

std::string UIDataBinding::BindData(DefaultDataType type) {
    switch (type) {
    case DefaultDataType::SUPPORT_ID: return App::Player()->support;
    case DefaultDataType::VERSION: return Port<DevicePort>::get().clientVersion();
    case DefaultDataType::EMAIL:
        // The purchase total is cut to a whole number for the lookup, 49.99 to 49, and a lookup
        // without a result gives an empty text.
        return App::Configuration()->appConfig.GetSupportEmail(std::trunc(App::Player()->TotalPurchase())).value_or("");
    default: return "No Data";
    }
}

void ImageHider::SetColor(Color next) {
    color = next;
    setEnabled(next.a != 0);
}

void ToggleEnabledByPlayerLevel::applyIf(bool wanted) {
    if (!wanted)
        return;
    (target ? *target : node()).setActive((App::getBehavior()->PlayerLevel() >= playerLevel) == enableAtLevel);
    // Comes last and acts on the component's own node, not the target, so a challenge hides that
    // node whatever the level.
    if (!ToggleInDailyChallenge && Port<PlayModePort>::get().playingChallenge())
        node().setActive(false);
}

void OnToggleChangeTextColor::changeTextColorOnToggle() {
    const auto* toggle = node().get<Toggle>();
    // A node without a toggle counts as off.
    labelColor->color = toggle && toggle->isOn() ? enabledTextColor : disabledTextColor;
}

ListView::ListView(Component& behaviour, Type type, Node& root, float itemSize, bool snap)
    : behaviour(behaviour), type(type), root(root), itemSize(itemSize), snap(snap) {}

void ListView::Build() const {
    const int axis = type == Type::Horizontal ? 0 : 1;
    const float sign = type == Type::Horizontal ? 1 : -1;
    const float endMargin = snap ? itemSize / 2 : 0;
    float used = endMargin;
    for (Node* item : root->children())
        if (item->activeSelf()) {
            // With snap and a pitch and width of 100, two items sit at 100 and 200, and the node
            // becomes 50 + 200 + 50 = 300 long. Inactive children take no room.
            item->anchoredPosition[axis] = sign * (used + item->size()[axis] / 2);
            used += itemSize;
        }
    root->sizeDelta.set(axis, used + endMargin);
}

void ListView::DisappearItems(const std::vector<int>& indexes, float delay) const {
    // The list and indexes are captured by copy, since the originals may be gone when the call
    // runs.
    if (delay > 0)
        return behaviour->callLater(delay, [list = *this, indexes] { list.DisappearItems(indexes); });
    for (const int index : indexes)
        root->child(index).setActive(false);
    Build();
}
