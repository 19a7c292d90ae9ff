#pragma once

// The OpenGL entry points, resolved at run time by libepoxy. Only window mode includes this.
#include <epoxy/gl.h>
