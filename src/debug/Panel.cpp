/*
 * Builds panel entries, keeps the panels by name and orders them for display. Registration stores
 * a builder; the first instance() call runs it and keeps the finished panel, which later calls
 * return. Notices look among the finished panels and do not build one. The two maps are shared by
 * the lookup functions and are kept apart so that a known name and a made panel can be told from
 * each other.
 */
#include "debug/Panel.h"

#include "engine/base/Static.h"

#include <algorithm>
#include <map>

namespace debugconsole {
namespace {

engine::Static<std::map<std::string, PanelBuilder>> builders;
engine::Static<std::map<std::string, std::unique_ptr<Panel>>> made;

} // namespace

Entry button(std::string member, std::string category, std::string label, int sort, std::function<void()> press) {
    Entry entry{.member = std::move(member),
                .kind = Kind::Button,
                .category = std::move(category),
                .label = std::move(label),
                .sort = sort};
    entry.press = std::move(press);
    return entry;
}

Entry text(std::string member, std::string category, std::string label, int sort, std::function<std::string()> read) {
    Entry entry{.member = std::move(member),
                .kind = Kind::Text,
                .category = std::move(category),
                .label = std::move(label),
                .sort = sort};
    entry.read = std::move(read);
    return entry;
}

Entry edit(std::string member, std::string category, std::string label, int sort, std::function<std::string()> read,
           std::function<void(const std::string&)> write) {
    // Starts from a text entry so that reading works alike for both, then changes the kind and
    // adds the writer.
    Entry entry = text(std::move(member), std::move(category), std::move(label), sort, std::move(read));
    entry.kind = Kind::Edit;
    entry.write = std::move(write);
    return entry;
}

Entry toggle(std::string member, std::string category, std::optional<std::string> label, int sort,
             std::function<bool()> read, std::function<void(bool)> write) {
    Entry entry{.member = std::move(member),
                .kind = Kind::Toggle,
                .category = std::move(category),
                .label = std::move(label),
                .sort = sort};
    entry.readOn = std::move(read);
    entry.writeOn = std::move(write);
    return entry;
}

Entry number(std::string member, std::string category, std::string label, int sort, std::function<float()> read,
             std::function<void(float)> write, float min, float max, float step) {
    Entry entry{.member = std::move(member),
                .kind = Kind::Number,
                .category = std::move(category),
                .label = std::move(label),
                .sort = sort};
    entry.readNumber = std::move(read);
    entry.writeNumber = std::move(write);
    entry.min = min;
    entry.max = max;
    entry.step = step;
    return entry;
}

const Entry* Panel::find(std::string_view member) const {
    const auto found = std::ranges::find(entries, member, &Entry::member);
    return found == entries.end() ? nullptr : &*found;
}

// A second registration replaces the builder, but a panel already made keeps its entries.
void registerPanel(const std::string& name, PanelBuilder build) {
    (*builders)[name] = std::move(build);
}

bool panelExists(const std::string& name) {
    return builders->contains(name);
}

Panel* instance(const std::string& name) {
    if (Panel* panel = existing(name))
        return panel;
    const auto builder = builders->find(name);
    if (builder == builders->end())
        return nullptr;
    auto panel = std::make_unique<Panel>(name);
    // The panel is stored after its builder has run, so a notice sent during the build does not
    // find it.
    builder->second(*panel);
    return ((*made)[name] = std::move(panel)).get();
}

Panel* existing(const std::string& name) {
    const auto found = made->find(name);
    return found == made->end() ? nullptr : found->second.get();
}

void notifyPropertyChanged(const std::string& panel, const std::string& property) {
    if (const Panel* target = existing(panel))
        target->notify(property);
}

std::vector<Section> sections(const Panel& panel) {
    std::vector<Section> laid;
    for (const Entry& entry : panel.entries) {
        auto section = std::ranges::find(laid, entry.category, &Section::category);
        if (section == laid.end())
            section = laid.insert(laid.end(), Section{entry.category, {}});
        // The section points into the panel's own entries, so adding entries or destroying the
        // panel afterwards can leave these pointers dangling.
        section->entries.push_back(&entry);
    }
    for (Section& section : laid)
        std::ranges::stable_sort(section.entries, {}, &Entry::sort);
    // Entries must be sorted first, because the front one then holds the section's lowest sort. A
    // section is made together with its first entry, so front() exists. On the player panel,
    // Support ID (-2) comes first, then Player, Credits, Bucket and Level, all -1, in table order,
    // and Game (102) last.
    std::ranges::stable_sort(laid, {}, [](const Section& section) { return section.entries.front()->sort; });
    return laid;
}

} // namespace debugconsole
