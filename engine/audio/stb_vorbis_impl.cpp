// The Vorbis decoder's implementation, compiled once for the engine.
#undef STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
