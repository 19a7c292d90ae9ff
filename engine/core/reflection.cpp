/*
 * Describes the written form of each field kind as a phrase with its article, ready to be set into
 * a sentence. Kinds written alike share a phrase: Int, Int64 and Enum are all "an integer".
 */
#include "engine/core/reflection.h"

namespace vt {

const char* ToString(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "a bool";
    case FieldKind::Int:
        return "an integer";
    case FieldKind::Int64:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::Double:
        return "a number";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vec2:
        return "a list of 2 numbers";
    case FieldKind::Vec3:
        return "a list of 3 numbers";
    case FieldKind::Vec4:
        return "a list of 4 numbers";
    case FieldKind::Quat:
        return "a rotation (3 Euler angles in degrees or a quaternion x, y, z, w)";
    case FieldKind::Color:
        return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 numbers)";
    case FieldKind::Enum:
        return "an integer";
    case FieldKind::Reference:
        return "a path string or null";
    case FieldKind::List:
        return "a list";
    case FieldKind::Struct:
        return "an object";
    case FieldKind::Asset:
        return "an asset name or null";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind lacks a case.
    return "?";
}

} // namespace vt
