/*
 * Keeps recorded references in step with later overrides, so that each live entry points at the
 * field's present address and a fault can be traced to the file that wrote it.
 */
#include "engine/content/pending_references.h"

#include "engine/core/component.h"

#include <set>

namespace vt {
namespace {

// The field paths a component entry writes, as the field reports name them ("onClick[0].target").
void AddWrittenPaths(const Json& value, const std::string& path, std::set<std::string>& out) {
    // {"onClick": [{"target": "/A"}]} yields "onClick[0].target", "onClick[0]", "onClick" and the
    // empty path.
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it)
            AddWrittenPaths(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i)
            AddWrittenPaths(value[i], path + "[" + std::to_string(i) + "]", out);
    out.insert(path);
}

} // namespace

void PendingReferences::followOverride(Component& component, const Json& fields, std::size_t from) {
    std::set<std::string> written;
    for (std::size_t i = from; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.gone || e.owner != component.lifetime()) continue;
        // Built only once an entry needs it; the empty path is always inserted, so the set is
        // filled a single time.
        if (written.empty()) AddWrittenPaths(fields, "", written);
        FieldRef now;
        if (written.count(e.reference.fieldPath) ||
            !FindField([&](FieldVisitor& v) { component.Fields(v); }, e.reference.fieldPath, now))
            e.gone = true;
        else
            e.reference.field = now;
    }
}

const std::string& PendingReferences::fileWriting(const void* field, const std::string& otherwise) const {
    if (field) // a search will do: it runs only for a fault
        for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
            if (!e->gone && e->reference.field.ptr == field) return e->frame.file;
    return otherwise;
}

} // namespace vt
