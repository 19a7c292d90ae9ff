#pragma once

namespace vt {
class Material;
}

namespace vt::gl {

// How a material part is drawn: lit or not, blended over the scene, cut out, with building windows.
struct MaterialLook {
    bool lit = true;
    bool blended = false;
    bool cutout = false;
    bool windows = false; // a building wall with windows that may be lit
    friend bool operator==(const MaterialLook&, const MaterialLook&) = default;

    // The look of a material (null: plain and lit); a part with see-through vertex colours blends.
    static MaterialLook Of(const Material* material, bool translucentPart);
};

} // namespace vt::gl
