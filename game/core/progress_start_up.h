#pragma once

namespace vantorra {

// The start-up of the progress record: a new default record, filled from the save file, and the
// session record marked initialised.
void StartUpProgress();

} // namespace vantorra
