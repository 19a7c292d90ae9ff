#pragma once

#include <string>

namespace vt::gl::shaders {

// Lit, instanced meshes: vertex colour x instance colour x main texture, one sun or lamp light,
// up to kMaxLamps nearby lamps, hemisphere ambient light, lit windows on buildings and distance fog.
constexpr int kMaxLamps = 16;
extern const char* const kLitVertex;
extern const char* const kLitFragment; // without its version line; see LitFragment
// The lit fragment shader, with or without dropping the see-through fragments of cut-out materials.
std::string LitFragment(bool cutout);

// Flat coloured and textured geometry in any space: line strips, the user interface, blits.
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

// The sky behind everything: a gradient from the ground through the horizon to the zenith, with a
// sun disc, tinted and exposed like the scene's sky material asks.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

} // namespace vt::gl::shaders
