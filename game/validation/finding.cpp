/*
 * Collects the findings of a run and turns them into the lines of the report. Findings::add drops
 * exact repeats, so the total and the counts per rule speak of distinct faults. The formatting
 * functions only read, and leave the printing to the caller.
 */
#include "game/validation/finding.h"

#include <filesystem>

namespace vantorra::validation {
namespace {

// Works on the text of the path alone, so the file need not exist. From "/work",
// "/work/content/a.json" becomes "content/a.json", while "/other/a.json" would become
// "../other/a.json" and is therefore shown in full.
std::string Shown(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path(file);
    if (path.is_relative()) return file;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return file;
    const std::filesystem::path relative = path.lexically_proximate(here);
    const std::string text = relative.generic_string();
    return text.rfind("..", 0) == 0 ? file : text;
}

} // namespace

void Findings::add(std::string file, std::string object, std::string rule, std::string message) {
    // A template placed many times reports the same fault each time: once is enough.
    for (const Finding& f : findings_)
        if (f.file == file && f.object == object && f.rule == rule && f.message == message) return;
    findings_.push_back({std::move(file), std::move(object), std::move(rule), std::move(message)});
}

// The map sorts by name, so the summary lists the rules alphabetically, not in the order they were
// found.
std::map<std::string, int> Findings::countByRule() const {
    std::map<std::string, int> counts;
    for (const Finding& f : findings_)
        ++counts[f.rule];
    return counts;
}

std::string FormatFinding(const Finding& finding) {
    std::string line = Shown(finding.file) + ": ";
    // A finding about a whole file has no object, and its part is left out together with the
    // colon.
    if (!finding.object.empty()) line += finding.object + ": ";
    return line + finding.rule + ": " + finding.message;
}

std::string FormatSummary(const Findings& findings, int scenes, int levels) {
    const std::string checked =
        " in " + std::to_string(scenes) + " scenes and " + std::to_string(levels) + " levels";
    if (findings.empty()) return "validate: no findings" + checked;
    const std::size_t n = findings.all().size();
    std::string text = "validate: " + std::to_string(n) + (n == 1 ? " finding (" : " findings (");
    bool first = true;
    for (const auto& [rule, count] : findings.countByRule()) {
        text += (first ? "" : ", ") + rule + " " + std::to_string(count);
        first = false;
    }
    return text + ")" + checked;
}

} // namespace vantorra::validation
