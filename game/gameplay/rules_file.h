#pragma once

#include "engine/io/json_fields.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vantorra {

// One file under the content's rules/ folder, read and parsed, with every fault found in it kept
// as "<file>: <where>: <what>" and logged as an error.
class RulesFile {
public:
    // Reads and parses the file at the current content root; a missing or broken file is a problem.
    explicit RulesFile(const std::string& relativePath);

    bool ok() const { return ok_; }
    const vt::Json& root() const { return root_; }
    const std::string& path() const { return path_; }
    const std::vector<std::string>& problems() const { return problems_; }

    void problem(const std::string& where, const std::string& what);
    // Reports members of `object` outside `known` (members starting with "_" are notes).
    void checkMembers(const vt::Json& object, std::initializer_list<const char*> known,
                      const std::string& where);
    // Overwrites the fields of `record` that `object` names; unknown and mistyped members are
    // reported, and with `allRequired` so are missing ones. False when anything was reported.
    template <vt::HasFields T>
    bool read(const vt::Json& object, T& record, const std::string& where, bool allRequired) {
        return readFields(
            object, [&](vt::FieldVisitor& v) { record.Fields(v); }, where, allRequired);
    }

private:
    bool readFields(const vt::Json& object, const std::function<void(vt::FieldVisitor&)>& visit,
                    const std::string& where, bool allRequired);

    std::string path_;
    vt::Json root_;
    bool ok_ = false;
    std::vector<std::string> problems_;
};

} // namespace vantorra
