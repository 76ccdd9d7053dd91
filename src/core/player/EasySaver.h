#pragma once

#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <functional>
#include <variant>
#include <vector>

/// A member's key in the preferences. Without a name it is not kept there.
struct SoftSaved {
    std::string serializedName;
    /// The lite save writes it too.
    bool highPrioritySave = false;
    /// It goes to the encrypted store, and never to the plain one.
    bool secret = false;
    /// False for a member that is written but starts afresh with every run.
    bool loaded = true;
};

/// A member's name in the server payload. Without one it is not sent.
struct HardSaved {
    std::string serializedName;
};

/// One row of a record's table of saved members: a field, or a function for a computed value that is only written.
struct SavedMember {
    std::variant<int*, float*, bool*, std::string*, engine::Decimal*, engine::DateTime*, std::function<std::string()>>
        value;
    SoftSaved soft;
    HardSaved hard;
};

/// Writes a record's members to the preferences or into a server payload, and reads them back. Ints and floats are
/// saved as such; the rest, and everything that is sent, is text in a fixed form that no locale changes.
class MemberSaver {
public:
    explicit MemberSaver(std::vector<SavedMember> members) : members(std::move(members)) {}

    void SoftSaveLite() const;
    void SoftSaveFull() const;
    void AddHardSavesToDictionary(engine::Json& dictionary) const;
    /// A field whose key is absent, or holds something unreadable, keeps its value.
    void Load() const;

private:
    std::vector<SavedMember> members;
};

/// The saver of a record that lists its table in SavedMembers(). The record must outlive it, and must not move.
template <class T>
class EasySaver : public MemberSaver {
public:
    explicit EasySaver(T& instance) : MemberSaver(instance.SavedMembers()) {}
};
