/*
 * Runs a one-line edit: a click opens it, each frame folds the typed characters into the value
 * through setText, and Return, a press elsewhere or disabling closes it through setFocused.
 */
#include "engine/widgets/TextField.h"

#include "engine/draw/Label.h"
#include "engine/values/Text.h"

namespace engine {

void TextField::setText(std::string text) {
    // The cut counts decoded characters, not bytes, so a character of several bytes is kept or
    // dropped whole.
    text = encode(decode(text).substr(0, static_cast<std::size_t>(characterLimit)));
    const bool differs = std::exchange(value, text) != text;
    show();
    if (differs)
        changed.emit(value);
}

void TextField::setFocused(bool focused) {
    // A repeated call stops here, so disabling an idle field emits no editEnded.
    if (std::exchange(editing, focused) == focused)
        return;
    show();
    if (!editing)
        editEnded.emit(value);
}

void TextField::onClick(PointerEvent&) {
    if (usable())
        setFocused(true);
}

void TextField::onFrame() {
    if (!editing)
        return;
    std::u32string text = decode(value + input::typedText());
    if (input::keyPressed("Backspace") && !text.empty())
        text.pop_back();
    setText(encode(text));
    if (input::keyPressed("Return") || (input::pressedThisFrame() && input::selected() != &node()))
        setFocused(false);
}

void TextField::onDisable() {
    Widget::onDisable();
    setFocused(false);
}

void TextField::show() {
    if (label) {
        label->richText = false;
        label->text = editing ? value + "|" : value;
    }
    if (placeholder)
        placeholder->setActive(value.empty() && !editing);
}

} // namespace engine
