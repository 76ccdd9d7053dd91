#include "engine/scene/Census.h"

#include "engine/base/Static.h"
#include "engine/scene/Scene.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

/// The components of one class, some of them perhaps destroyed since.
struct Kind {
    std::vector<Ref<Component>> members;
    std::size_t sizeWhenPruned = 0;

    void prune() {
        std::erase_if(members, [](const Ref<Component>& member) { return !member; });
        sizeWhenPruned = members.size();
    }
};

struct Counts {
    std::unordered_map<Census::Filter, Kind> kinds;
    /// For each class of component attached so far, the kinds that it belongs to.
    std::unordered_map<const std::type_info*, std::vector<Kind*>> kindsOfClass;
};

Static<Counts> counts;

} // namespace

Component* Census::first(Filter filter, Search search) {
    auto [entry, added] = counts->kinds.try_emplace(filter);
    Kind& kind = entry->second;
    if (added) {
        counts->kindsOfClass.clear();
        for (Component* component : treeRoot().collect(filter, Search::All, SIZE_MAX))
            kind.members.emplace_back(component);
    }
    kind.prune();
    // Whether the walk from the top would reach it: no doomed node on the way, and no inactive one unless asked.
    const auto reached = [search](const Component& component) {
        if (component.doomed)
            return false;
        const Node* node = component.host;
        for (; node->holder; node = node->holder)
            if (node->doomed || (!node->ownActive && search == Search::Active))
                return false;
        return node == &treeRoot();
    };
    Component* found = nullptr;
    for (const Ref<Component>& member : kind.members) {
        if (!reached(*member))
            continue;
        if (found) {
            // Which of two comes first is the walk's to say.
            const auto all = treeRoot().collect(filter, search, 1);
            return all.empty() ? nullptr : all.front();
        }
        found = member;
    }
    return found;
}

void Census::attached(Component& component) {
    if (counts->kinds.empty())
        return;
    auto [entry, added] = counts->kindsOfClass.try_emplace(&typeid(component));
    if (added)
        for (auto& [filter, kind] : counts->kinds)
            if (filter(&component))
                entry->second.push_back(&kind);
    for (Kind* kind : entry->second) {
        kind->members.emplace_back(&component);
        if (kind->members.size() > 2 * kind->sizeWhenPruned + 64)
            kind->prune();
    }
}

} // namespace engine
