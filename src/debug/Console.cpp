/*
 * Builds and runs the on-screen debug console: a corner tab that opens a sheet with an information
 * list and an options list. Panels supply entries, and each entry becomes a row whose controls
 * read and write through the entry's functions. Changes to what is listed set a dirty flag, and
 * onLateFrame rebuilds the rows while the sheet is shown; a change to one value goes through
 * refresh, which rereads its row in place. The last panel held is the one on show, so open and
 * back move between panels by adding one and removing another.
 */
#include "debug/Console.h"

#include "core/app/App.h"
#include "core/device/CompanyDevices.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "debug/Displays.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/draw/Label.h"
#include "engine/input/Escape.h"
#include "engine/input/Input.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "ui/look/Look.h"

#include <fmt/format.h>

using namespace engine;

namespace debugconsole {
namespace {

Static<Ref<Console>> theConsole;

/// Above the popups, the toasts and the fader.
constexpr int kConsoleOrder = look::order::kFader + 100;
constexpr float kSheetWidth = 1040;
// Narrower than the list, which is the sheet's width less 40, or 1000.
constexpr float kRowWidth = 960;

/// A panel's title as testers read it: from the texts by the panel's name, else that name without its prefix, its
/// words apart ("DebugOptions_DateTime" is "Date Time").
std::string panelTitle(const std::string& name) {
    // A view into the name, so cutting a prefix copies nothing and leaves the full name for the
    // text lookup.
    std::string_view bare = name;
    for (const std::string_view prefix : {"GlintvaleDebugOptions", "DebugOptions_"})
        if (bare.starts_with(prefix))
            bare.remove_prefix(prefix.size());
    std::string words;
    // A space goes in where a capital follows a small letter: "ReelCheats" becomes "Reel Cheats",
    // while a run of capitals stays together. The casts are needed because these functions don't
    // accept negative char values.
    for (std::size_t i = 0; i < bare.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(bare[i])) &&
            std::islower(static_cast<unsigned char>(bare[i - 1])))
            words += ' ';
        words += bare[i];
    }
    return Localization::Localize(name, words);
}
constexpr const char* kRootPanel = "GlintvaleDebugOptionsMain";

/// The categories' size tags in the label's own spelling.
std::string heading(std::string category) {
    for (const auto& [from, to] : {std::pair{"<SIZE=", "<size="}, std::pair{"</SIZE>", "</size>"}})
        for (std::size_t at = category.find(from); at != std::string::npos; at = category.find(from, at))
            category.replace(at, std::string_view(from).size(), to);
    return category;
}

// Gives "2.5" for 2.5 and "3" for 3. The point is still there while zeros are cut, so 100.00 stops
// at "100." and keeps the zeros of its whole part.
std::string numberText(float value) {
    std::string text = fmt::format("{:.2f}", value);
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

Label& rowLabel(Node& row, const std::string& text, float width) {
    Label& label = look::label(row, look::left(width / 2 + 10, 0, {width, 80}), look::literal(text), 34, kWhite);
    label.alignment = anchor::kLeft;
    label.minFontSize = 18;
    return label;
}

Node& entryRow(Node& list, const Entry& entry, float height = 96) {
    Node& row = look::box(list, entry.member, look::sized(kRowWidth, height));
    // The same size again for the list's layout, which arranges the rows.
    row.add<LayoutElement>().preferredSize = {kRowWidth, height};
    return row;
}

} // namespace

// Null until a console has been created, as on devices where buildConsole adds none, so callers
// must test it.
Console* Console::get() {
    return theConsole->get();
}

void Console::onCreate() {
    theConsole = this;
    build();
}

void Console::addInfo(std::string label, std::string value, std::string category) {
    rows.push_back({std::move(label), std::move(value), std::move(category)});
    dirty = true;
}

// A panel already held keeps its place and doesn't come to the front. A second entry would also
// outlast removeContainer, which erases one.
void Console::addContainer(Panel& panel) {
    if (std::ranges::find(held, &panel) != held.end())
        return;
    held.push_back(&panel);
    // The panel reports a changed member by name, and just the row of that member is read again.
    panel.PropertyChanged.connect(this, [this](const std::string& member) { refresh(member); });
    dirty = true;
}

void Console::removeContainer(const Panel& panel) {
    const auto found = std::ranges::find(held, &panel);
    if (found == held.end())
        return;
    (*found)->PropertyChanged.disconnect(this);
    held.erase(found);
    dirty = true;
}

void Console::clearPinned() {
    pins.clear();
    dirty = true;
}

void Console::pinCategory(const Panel& panel, const std::string& category) {
    // Kept with the panel's name, so a category of the same name in another panel isn't pinned.
    pins.insert({panel.name, category});
    dirty = true;
}

void Console::showPanel() {
    shown = true;
    sheet->setActive(true);
    // Changes made while the sheet was hidden were not drawn, so opening it asks for a rebuild.
    dirty = true;
}

void Console::hidePanel() {
    shown = false;
    sheet->setActive(false);
}

void Console::showTab(Tab next) {
    currentTab = next;
    dirty = true;
}

void Console::onFrame() {
    if (input::keyPressed("F1"))
        shown ? hidePanel() : showPanel();
}

// Waiting for the late frame merges several changes into one rebuild. It also lets a pressed
// button finish its action before its row is destroyed, since that action may swap the panels.
void Console::onLateFrame() {
    if (dirty && shown)
        rebuild();
}

// Builds the fixed parts once; rebuild later replaces just the list's rows, the title's text and
// the tabs' colours. The order matters, because later children lie over earlier ones.
void Console::build() {
    Node& layer = node();
    layer.stretch();
    layer.add<Layer>(kConsoleOrder);

    // The tab in the top left corner, small enough to leave the game's own buttons free.
    Node& tabNode = layer.addChild("ConsoleTab");
    tabNode.place(anchor::kTopLeft, {64, -270}, {128, 64});
    look::Button& openButton =
        look::accentButton(tabNode, {}, look::literal("DEBUG"), [this] { shown ? hidePanel() : showPanel(); });
    openButton.node().stretch();
    openButton.label->fontSize = 30;
    tabButton = &tabNode;

    // The HUD page and the windows lie under the sheet, the message over everything.
    buildDisplays(layer);

    Node& back = layer.addChild("ConsoleSheet");
    back.stretch();
    back.add<Image>(look::theme().shade(0.7f)).blocksInput = true;
    // Over the game and its popups: Escape closes the sheet first.
    back.add<EscapeTarget>().close = [this] { hidePanel(); };
    Node& face = look::box(back, "Face", look::at(0, 0, {kSheetWidth, 1700}));
    look::plate(face, {}, look::theme().shade(0.94f), 36).node().stretch();
    Node& tabs = look::row(face, "Tabs", look::top(-80, -70, {760, 96}), 20);
    infoTab = &look::secondaryButton(tabs, look::sized(300, 96), "console_info", [this] { showTab(Tab::Info); }).node();
    optionsTab =
        &look::secondaryButton(tabs, look::sized(300, 96), "console_options", [this] { showTab(Tab::Options); }).node();
    look::secondaryButton(face, look::top(430, -70, {130, 96}), look::literal("X"), [this] { hidePanel(); });
    title = &look::label(face, look::top(0, -160, {960, 60}), look::literal(""), 34, look::kGold).node();
    // The list takes up 20 to 1500 of the face's height of 1700, which leaves the top 200 for the
    // tabs and the title.
    list = &look::scrollList(face, look::bottom(0, 760, {kSheetWidth - 40, 1480}), 8);
    back.setActive(false);
    sheet = &back;
    // The sheet was added after the displays and would otherwise cover the message.
    if (Node* message = layer.find("DebugMessage"))
        message->moveToFront();
}

void Console::rebuild() {
    // Lowered first, so that a change reported during the build brings another rebuild instead of
    // being lost.
    dirty = false;
    // These functions belong to the rows about to be destroyed; the new rows register their own.
    fields.clear();
    Node& content = *list->content;
    content.destroyChildren();
    for (const auto& [button, chosen] : {std::pair{infoTab, Tab::Info}, std::pair{optionsTab, Tab::Options}})
        if (look::Button* pressed = button->get<look::Button>())
            pressed->slab->setColors(chosen == currentTab ? look::theme().accent : look::theme().tile,
                                     chosen == currentTab ? look::theme().accentLip() : look::theme().lip);
    Label& heading = *title->get<Label>();
    if (currentTab == Tab::Info) {
        heading.text = Localization::Localize("console_system_information", "System information");
        buildInfo(content);
    } else {
        heading.text =
            held.empty() ? Localization::Localize("console_no_panel", "No panel") : panelTitle(held.back()->name);
        buildOptions(content);
    }
    // A rebuild sets the scroll position back, which refresh does not do.
    list->setNormalizedPosition({0, 1});
}

void Console::buildInfo(Node& content) {
    // Categories appear in the order of their first row, and rows added apart are brought
    // together: rows of A, B and A show as both of A, then B.
    std::vector<std::string> categories;
    for (const InfoRow& row : rows)
        if (std::ranges::find(categories, row.category) == categories.end())
            categories.push_back(row.category);
    for (const std::string& category : categories) {
        Node& head = look::box(content, "Category", look::sized(kRowWidth, 70));
        head.add<LayoutElement>().preferredSize = {kRowWidth, 70};
        look::label(head, {}, look::literal(category), 38, look::kGold).alignment = anchor::kLeft;
        for (const InfoRow& row : rows) {
            if (row.category != category)
                continue;
            // A value with a line break gets a tall box with wrapping, aligned to the top; other
            // values stay on one line and shrink to fit.
            const bool tall = row.value.find('\n') != std::string::npos;
            const float height = tall ? 360.0f : 64.0f;
            Node& line = look::box(content, row.label, look::sized(kRowWidth, height));
            line.add<LayoutElement>().preferredSize = {kRowWidth, height};
            Label& name = rowLabel(line, row.label, 300);
            name.color = look::theme().mutedInk();
            // The same offset that rowLabel uses for a width of 300, half of it plus 10, but
            // measured from the top so that the name stays level with the first line of a tall
            // value.
            name.node().place(anchor::kTopLeft, {160, -32}, {300, 64});
            Label& value = look::label(line, {}, look::literal(row.value), 30, kWhite);
            value.node().place(anchor::kTopLeft, {320 + (kRowWidth - 320) / 2, -height / 2}, {kRowWidth - 320, height});
            value.alignment = tall ? anchor::kTopLeft : anchor::kLeft;
            value.wrap = tall;
            // Values are shown as they are, so angle brackets in them aren't taken for tags.
            value.richText = false;
            value.minFontSize = 14;
        }
    }
}

void Console::buildOptions(Node& content) {
    if (held.empty())
        return;
    Panel& panel = *held.back();
    std::vector<Section> laid = sections(panel);
    // A pinned category comes first.
    std::ranges::stable_partition(laid, [&](const Section& section) {
        return pins.contains({panel.name, section.category});
    });
    for (const Section& section : laid) {
        Node& head = look::box(content, "Section", look::sized(kRowWidth, 66));
        head.add<LayoutElement>().preferredSize = {kRowWidth, 66};
        Label& label = look::label(head, {}, look::literal(heading(section.category)), 38, look::kGold);
        label.alignment = anchor::kLeft;
        label.sizeTagScale = 1.5f;
        for (const Entry* entry : section.entries)
            buildEntry(content, panel, *entry);
    }
}

// Builds the row for one entry by its kind. Kinds that show a value also put a function into
// fields under the member's name, which refresh calls to read the value again; a button has no
// value and adds none.
void Console::buildEntry(Node& content, Panel& panel, const Entry& entry) {
    const std::string name = entry.shownLabel();
    const std::string member = entry.member;
    const Ref<Panel> owner = &panel;
    // Each action finds its entry again, so that one which changes the console (a panel opened) is safe.
    const auto run = [owner, member](auto use) {
        if (owner)
            if (const Entry* current = owner->find(member))
                use(*current);
    };
    Node& row = entryRow(content, entry);
    switch (entry.kind) {
    case Kind::Button: {
        look::Button& button = look::secondaryButton(row, look::at(0, 0, {kRowWidth, 92}), look::literal(name), [run] {
            run([](const Entry& pressed) {
                if (pressed.press)
                    pressed.press();
            });
        });
        button.label->minFontSize = 16;
        button.label->fontSize = 34;
        break;
    }
    case Kind::Text: {
        rowLabel(row, name, 300).color = look::theme().mutedInk();
        Label& value = look::label(row, look::right(-320, 0, {620, 80}), look::literal(""), 34, kWhite);
        value.alignment = anchor::kLeft;
        value.minFontSize = 16;
        // The functions below can be called after the label is destroyed, so they hold a reference
        // they can test.
        const Ref<Label> shown = &value;
        const auto read = [shown, run] {
            run([&](const Entry& field) {
                if (shown && field.read)
                    shown->text = field.read();
            });
        };
        // Fills the label now; the same function is then kept for later refreshes.
        read();
        fields.emplace(member, read);
        break;
    }
    case Kind::Toggle: {
        rowLabel(row, name, 640);
        // The starting state is passed in here, and an entry without a reader starts off.
        Toggle& toggle = look::toggle(row, look::right(-90, 0), entry.readOn && entry.readOn(), [this, run](bool on) {
            if (reading)
                return;
            run([on](const Entry& field) {
                if (field.writeOn)
                    field.writeOn(on);
            });
        });
        const Ref<Toggle> shown = &toggle;
        fields.emplace(member, [this, shown, run] {
            run([&](const Entry& field) {
                // Sets the toggle only when it differs from the value.
                if (shown && field.readOn && shown->isOn() != field.readOn()) {
                    // Showing the value must not write it back.
                    reading = true;
                    shown->setOn(field.readOn());
                    reading = false;
                }
            });
        });
        break;
    }
    case Kind::Number: {
        rowLabel(row, name, 420);
        Label& value = look::label(row, look::right(-280, 0, {140, 80}), look::literal(""), 36, kWhite);
        const Ref<Label> shown = &value;
        const auto read = [shown, run] {
            run([&](const Entry& field) {
                if (shown && field.readNumber)
                    shown->text = numberText(field.readNumber());
            });
        };
        // Steps from the panel's current value, not from the text on show, which is cut to two
        // decimals. At 0.9 with a step of 0.25 and a maximum of 1, plus gives 1.15, held to 1.
        const auto stepBy = [run](float sign) {
            run([sign](const Entry& field) {
                if (!field.readNumber || !field.writeNumber)
                    return;
                const float next = std::clamp(field.readNumber() + sign * field.step, field.min, field.max);
                // Rounded to thousandths, so that small float errors don't build up over many
                // steps.
                field.writeNumber(std::round(next * 1000) / 1000);
            });
        };
        look::secondaryButton(row, look::right(-420, 0, {100, 84}), look::literal("\xE2\x88\x92"),
                              [stepBy] { stepBy(-1); });
        look::secondaryButton(row, look::right(-60, 0, {100, 84}), look::literal("+"), [stepBy] { stepBy(1); });
        read();
        fields.emplace(member, read);
        break;
    }
    case Kind::Edit: {
        rowLabel(row, name, 300);
        // The value shows in the empty box, so that what is typed replaces it rather than adding to it.
        TextField& field = look::textField(row, look::right(-320, 0, {620, 86}), look::literal(""));
        const Ref<TextField> shown = &field;
        const auto read = [shown, run] {
            run([&](const Entry& edited) {
                if (!shown || !edited.read)
                    return;
                if (Label* value = shown->placeholder ? shown->placeholder->get<Label>() : nullptr)
                    value->text = edited.read();
            });
        };
        field.editEnded.connect(this, [this, shown, run, member](const std::string& typed) {
            // Copied before the box is emptied, because the reference may point at the box's own
            // text.
            const std::string written = typed;
            if (shown)
                shown->setText({});
            run([&](const Entry& edited) {
                if (edited.write)
                    edited.write(written);
            });
            // Reads the value back at once, so the box shows what the panel made of the text even
            // if it reported no change.
            refresh(member);
        });
        read();
        fields.emplace(member, read);
        break;
    }
    }
}

// Collects the functions before calling them, so that one which changes fields can't spoil the
// range being walked. A member with no row on show has nothing to call.
void Console::refresh(const std::string& member) {
    const auto [first, last] = fields.equal_range(member);
    std::vector<std::function<void()>> reads;
    for (auto it = first; it != last; ++it)
        reads.push_back(it->second);
    for (const auto& read : reads)
        read();
}

void Console::refreshAll() {
    for (const auto& [member, read] : fields)
        read();
}

void DebugConsoleShortcuts::ShowDebugPanel() {
    if (Console* console = Console::get())
        console->visible() ? console->hidePanel() : console->showPanel();
}

void DebugConsoleShortcuts::ToggleAllReelCheats() {
    Console* console = Console::get();
    if (!console)
        return;
    // The exchange flips the flag and returns its old value: the first call pins, the second
    // clears the pins and leaves the panels as they are.
    if (std::exchange(*pinnedCheats, !*pinnedCheats)) {
        console->clearPinned();
        return;
    }
    logInfo("Pinning All Reel Cheats");
    if (Panel* root = existing(kRootPanel))
        console->removeContainer(*root);
    if (Panel* reels = instance("DebugOptions_ReelCheats")) {
        console->addContainer(*reels);
        console->pinCategory(*reels, "Reel Results");
    }
}

// The one place here that adds the console. Without it, the functions below find no console and
// leave the panels alone.
void buildConsole(Node& run) {
    if (!CompanyDevices::CompanyDevice())
        return;
    run.addChild(Console::kNodeName).add<Console>();
}

std::string homePanelName() {
    GameBehavior* behavior = App::getBehavior();
    const std::string name = behavior ? behavior->GetGameSpecificDebugOptions() : kRootPanel;
    // The game may name a panel that doesn't exist, and then the root panel stands in.
    return panelExists(name) ? name : kRootPanel;
}

void openGameSpecific() {
    if (Console* console = Console::get())
        if (Panel* home = instance(homePanelName()))
            console->addContainer(*home);
}

void open(const Panel& from, const std::string& to) {
    Console* console = Console::get();
    Panel* next = instance(to);
    // Both are tested before anything changes, so an unknown name leaves the current panel in
    // place.
    if (!console || !next)
        return;
    console->addContainer(*next);
    console->removeContainer(from);
}

void back(const Panel& from, const std::string& to) {
    Console* console = Console::get();
    if (!console)
        return;
    console->clearPinned();
    // Removed before the target is added: with A and B held, going back from B to A leaves A last
    // and so on show, though addContainer won't move it. An unknown target still closes the
    // current panel.
    console->removeContainer(from);
    if (to == kHome)
        openGameSpecific();
    else if (Panel* target = instance(to))
        console->addContainer(*target);
}

} // namespace debugconsole
