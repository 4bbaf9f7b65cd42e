/*
 * Looks up each listed entry point by its own name, going on past missing ones so the rest load.
 */
#include "qn/graphics/gl/GlFunctions.h"

bool QnGlFunctions::Load(platform::GlSurface& surface) {
    bool complete = true;
#define QN_GL_LOAD(name, type)                                 \
    name = reinterpret_cast<type>(surface.ProcAddress(#name)); \
    complete = complete && name != nullptr;
    QN_GL_FUNCTIONS(QN_GL_LOAD)
#undef QN_GL_LOAD
    return complete;
}
