/*
 * Gives each object a process-wide rising id and a shared life flag, which the destructor clears
 * for the references still holding it.
 */
#include "engine/core/object.h"

#include <atomic>

namespace vt {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : lifetime_(std::make_shared<Lifetime>()), instanceId_(nextInstanceId++) {}

Object::~Object() {
    lifetime_->alive = false;
}

void ThrowNullReference(const char* typeName) {
    throw NullReference(std::string("reference to a missing or destroyed ") + typeName);
}

} // namespace vt
