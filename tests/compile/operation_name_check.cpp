// Compiled by the OperationName tests only: a checked name of an existing member compiles, and
// with VT_MISSPELT_OPERATION a misspelt one must not.
#include "engine/core/operation_name.h"

#include <string_view>

namespace {

struct Panel {
    void Open() {}
};

#ifdef VT_MISSPELT_OPERATION
constexpr std::string_view kName = VT_OP(Panel, Opne);
#else
constexpr std::string_view kName = VT_OP(Panel, Open);
#endif
static_assert(kName == "Open" || kName == "Opne");

} // namespace
