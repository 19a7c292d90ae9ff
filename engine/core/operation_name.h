#pragma once

// Calls by name (Invoke, CancelInvoke, IsInvoking, a coroutine started or stopped by its name)
// spelled so that the compiler checks them: VT_OP(GameManagerU, delay) is "delay", and naming a
// member that the type does not have fails to compile. Components register their operations under
// the member's own name (VT_REGISTER_COMPONENT), so the text is the registered name. Content keeps
// calling operations by their plain names.
#define VT_OP(Type, Operation) ::vt::detail::CheckedOperationName(&Type::Operation, #Operation)

namespace vt::detail {

template <class Member> constexpr const char* CheckedOperationName(Member, const char* name) {
    return name;
}

} // namespace vt::detail
