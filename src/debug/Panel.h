#pragma once

#include "engine/base/Object.h"
#include "engine/base/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace debugconsole {

/// What the console shows an entry as.
enum class Kind { Button, Text, Edit, Toggle, Number };

/// One line of a panel. A panel is a table of these, since nothing here can list an object's members.
struct Entry {
    std::string member;
    Kind kind = Kind::Button;
    /// The section heading; may hold size tags. Empty: the console's default section.
    std::string category;
    /// Empty shows no label; none shows the member's name.
    std::optional<std::string> label;
    /// Lower first within a section; equal ones keep the table's order.
    int sort = 0;

    std::function<void()> press;
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
    std::function<bool()> readOn;
    std::function<void(bool)> writeOn;
    std::function<float()> readNumber;
    std::function<void(float)> writeNumber;
    float min = 0, max = 0, step = 1;

    std::string shownLabel() const { return label.value_or(member); }
};

Entry button(std::string member, std::string category, std::string label, int sort, std::function<void()> press);
Entry text(std::string member, std::string category, std::string label, int sort, std::function<std::string()> read);
Entry edit(std::string member, std::string category, std::string label, int sort, std::function<std::string()> read,
           std::function<void(const std::string&)> write);
Entry toggle(std::string member, std::string category, std::optional<std::string> label, int sort,
             std::function<bool()> read, std::function<void(bool)> write);
Entry number(std::string member, std::string category, std::string label, int sort, std::function<float()> read,
             std::function<void(float)> write, float min, float max, float step);

/// An option panel: one object per name for the whole run, with its entries and the event that tells the console to
/// read a field again.
class Panel : public engine::Object {
public:
    explicit Panel(std::string name) : name(std::move(name)) {}

    const std::string name;
    std::vector<Entry> entries;
    /// The property's member name.
    engine::Signal<const std::string&> PropertyChanged;

    void notify(const std::string& property) const { PropertyChanged.emit(property); }
    const Entry* find(std::string_view member) const;
};

/// Builds a panel's entries the first time it is asked for.
using PanelBuilder = std::function<void(Panel&)>;
void registerPanel(const std::string& name, PanelBuilder build);
bool panelExists(const std::string& name);
/// The one panel of that name, made on first use; null for a name that was never registered.
Panel* instance(const std::string& name);
/// Only when it was made already, so that a notice reaches no panel before its time.
Panel* existing(const std::string& name);
/// Tells the panel, if it exists, that a field changed.
void notifyPropertyChanged(const std::string& panel, const std::string& property);

/// The sections of a panel as the console lays them out: each sorted by the lowest priority in it, its entries by
/// priority, ties in table order.
struct Section {
    std::string category;
    std::vector<const Entry*> entries;
};
std::vector<Section> sections(const Panel& panel);

} // namespace debugconsole
