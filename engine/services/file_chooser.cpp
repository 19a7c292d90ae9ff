/*
 * Holds the out-of-line virtual destructor of the file chooser interface.
 */
#include "engine/services/file_chooser.h"

namespace vt {

FileChooser::~FileChooser() = default;

} // namespace vt
