#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vantorra::validation {

// One fault in the content: where it is (the file and the object's path in it), the rule it breaks
// and what is wrong, in words a level designer can act on.
struct Finding {
    std::string file;
    std::string object;
    std::string rule;
    std::string message;
};

// The findings of one validation run, in the order they were found.
class Findings {
public:
    void add(std::string file, std::string object, std::string rule, std::string message);
    const std::vector<Finding>& all() const { return findings_; }
    bool empty() const { return findings_.empty(); }
    // How many findings each rule has, by rule name.
    std::map<std::string, int> countByRule() const;

private:
    std::vector<Finding> findings_;
};

// "file: object: rule: message", the file relative to the working folder when it lies inside it.
std::string FormatFinding(const Finding& finding);
// "validate: 3 findings (on-route 2, stop-placement 1) in 6 scenes and 50 levels".
std::string FormatSummary(const Findings& findings, int scenes, int levels);

} // namespace vantorra::validation
