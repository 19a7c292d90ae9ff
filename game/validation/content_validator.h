#pragma once

#include "game/validation/finding.h"

#include <ostream>
#include <string>

namespace vantorra::validation {

// Exit codes of a validation run.
enum ValidationStatus { kContentClean = 0, kContentFaulty = 1, kContentUnreadable = 2 };

// Checks every scene of the build list and every level of every mode without driving: each scene
// is loaded headless as the game loads it, each level's content is placed in its mode's scene as
// the gameplay controller places it, and the rule families look at the objects, their components
// and fields, the navigation mesh and the traffic lanes. Writes one line per finding and a summary
// line to `out`; the findings are also handed back when asked.
//
// It runs an engine of its own over `contentDir`, with `dataDir` as its data folder (the navigation
// meshes are cached there).
ValidationStatus ValidateContent(const std::string& contentDir, const std::string& dataDir, std::ostream& out,
                                 Findings* findings = nullptr);

} // namespace vantorra::validation
