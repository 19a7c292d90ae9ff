/*
 * Holds the out-of-line virtual destructor of the review prompt interface.
 */
#include "engine/services/in_app_review.h"

namespace vt {

InAppReview::~InAppReview() = default;

} // namespace vt
