/*
 * Loads one JSON rules file and gathers its faults instead of stopping at the first bad record.
 * The constructor sets ok_ only when the text was read, parsed and found to be an object. Callers
 * then check members and read records, and each fault goes through problem(), which both logs and
 * keeps it.
 */
#include "game/gameplay/rules_file.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"

#include <algorithm>
#include <string_view>

namespace vantorra {
namespace {

// Collects the names a record visits.
class FieldNames : public vt::FieldVisitor {
public:
    // The value is ignored; only the name is wanted, for the search for missing fields.
    void visit(std::string_view name, vt::FieldRef) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

} // namespace

RulesFile::RulesFile(const std::string& relativePath) : path_(vt::Resources::PathOf(relativePath)) {
    std::string text, error;
    if (!vt::Resources::ReadText(path_, text)) {
        problem("", "cannot be read");
    } else if (!vt::ParseJson(text, root_, error)) {
        problem("", error);
    } else if (!root_.is_object()) {
        problem("", "expected one JSON object");
    } else {
        ok_ = true;
    }
}

void RulesFile::problem(const std::string& where, const std::string& what) {
    std::string line = path_ + ": " + (where.empty() ? "" : where + ": ") + what;
    vt::Log::Error(line);
    problems_.push_back(std::move(line));
}

void RulesFile::checkMembers(const vt::Json& object, std::initializer_list<const char*> known,
                             const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.starts_with("_")) continue;
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            problem(where, "'" + key + "': no such member");
    }
}

bool RulesFile::readFields(const vt::Json& object, const std::function<void(vt::FieldVisitor&)>& visit,
                           const std::string& where, bool allRequired) {
    // The list only grows, so comparing its size at the end tells whether this call reported
    // anything, whatever earlier records left in it.
    const std::size_t before = problems_.size();
    vt::FieldReadReport report;
    vt::ReadFields(object, visit, report);
    for (const std::string& error : report.errors)
        problem(where, error);
    // A value that is not an object has no members to look up, so the search for missing fields is
    // left out for it.
    if (allRequired && object.is_object()) {
        FieldNames fields;
        // The same visit function runs a second time, now with a visitor that lists the record's
        // fields without changing them.
        visit(fields);
        for (const std::string& name : fields.names)
            if (!object.contains(name)) problem(where, "field '" + name + "' is missing");
    }
    return problems_.size() == before;
}

} // namespace vantorra
