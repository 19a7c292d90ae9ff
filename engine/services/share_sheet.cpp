/*
 * Defines the abstract share sheet's virtual destructor out of line.
 */
#include "engine/services/share_sheet.h"

namespace vt {

ShareSheet::~ShareSheet() = default;

} // namespace vt
