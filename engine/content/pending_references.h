#pragma once

#include "engine/io/json_fields.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class Component;
class GameObject;

// Where the relative references of a description start (null: at the scene root) and which file
// wrote it.
struct ContentFrame {
    GameObject* base;
    std::string file;
};

// The reference fields one load read, kept until every object they may name exists.
class PendingReferences {
public:
    struct Entry {
        PendingReference reference;
        ContentFrame frame;
        std::string objectPath;
        std::string componentType;
        std::shared_ptr<Lifetime> owner;
        bool gone = false; // an override wrote its field anew
    };

    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    // After an override wrote `fields` of a component built earlier (its references start at
    // `from`): a reference whose field the override wrote goes, even where it wrote null; one in a
    // list written longer follows its element, which moved; one in a list written shorter goes.
    void followOverride(Component& component, const Json& fields, std::size_t from);
    // The file that last wrote a reference field; `otherwise` when none did.
    const std::string& fileWriting(const void* field, const std::string& otherwise) const;

    // The entries to resolve, in the order they were read: the last to write a field wins.
    template <class F> void forEachLive(F&& resolve) {
        for (Entry& e : entries_)
            if (!e.gone && (!e.owner || e.owner->alive)) resolve(e);
    }

private:
    std::vector<Entry> entries_;
};

} // namespace vt
