// Built against the object folder: the renderer sits above it, so this must not compile.
#include "platform/render/Renderer.h"
