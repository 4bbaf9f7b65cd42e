/*
 * Keeps one list of OpenGL entry points and expands it twice: here into the struct's members, and
 * in Load into the lookups that fill them. Each entry pairs a function name with its pointer type
 * from glcorearb.h, and the name serves both as the member and, turned into a string, as what the
 * surface is asked for. A new call therefore needs one new entry in the list and nothing else.
 * Load has to succeed before a call goes through the struct, because the pointers start as null.
 */
#pragma once

#include <GL/glcorearb.h>

#include "platform/window/GlSurface.h"

// The OpenGL 3.3 core entry points the back end calls, loaded from the context's driver.
#define QN_GL_FUNCTIONS(X)                                           \
    X(glGetError, PFNGLGETERRORPROC)                                 \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC)                           \
    X(glGetString, PFNGLGETSTRINGPROC)                               \
    X(glEnable, PFNGLENABLEPROC)                                     \
    X(glDisable, PFNGLDISABLEPROC)                                   \
    X(glViewport, PFNGLVIEWPORTPROC)                                 \
    X(glScissor, PFNGLSCISSORPROC)                                   \
    X(glClearColor, PFNGLCLEARCOLORPROC)                             \
    X(glClearDepth, PFNGLCLEARDEPTHPROC)                             \
    X(glClear, PFNGLCLEARPROC)                                       \
    X(glColorMask, PFNGLCOLORMASKPROC)                               \
    X(glDepthMask, PFNGLDEPTHMASKPROC)                               \
    X(glDepthFunc, PFNGLDEPTHFUNCPROC)                               \
    X(glBlendFunc, PFNGLBLENDFUNCPROC)                               \
    X(glBlendEquation, PFNGLBLENDEQUATIONPROC)                       \
    X(glCullFace, PFNGLCULLFACEPROC)                                 \
    X(glFrontFace, PFNGLFRONTFACEPROC)                               \
    X(glPolygonMode, PFNGLPOLYGONMODEPROC)                           \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                           \
    X(glReadPixels, PFNGLREADPIXELSPROC)                             \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                           \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                     \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                           \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                             \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                       \
    X(glTexParameteriv, PFNGLTEXPARAMETERIVPROC)                     \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                       \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                             \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                       \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                             \
    X(glBufferData, PFNGLBUFFERDATAPROC)                             \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                       \
    X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                   \
    X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                   \
    X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)             \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)           \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)   \
    X(glDisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC) \
    X(glVertexAttrib4f, PFNGLVERTEXATTRIB4FPROC)                     \
    X(glCreateShader, PFNGLCREATESHADERPROC)                         \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                         \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                       \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                           \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                 \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                       \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                         \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)             \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                           \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                         \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)               \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                             \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                         \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                       \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)             \
    X(glUniform1i, PFNGLUNIFORM1IPROC)                               \
    X(glUniform2f, PFNGLUNIFORM2FPROC)                               \
    X(glUniform1iv, PFNGLUNIFORM1IVPROC)                             \
    X(glUniform1fv, PFNGLUNIFORM1FVPROC)                             \
    X(glUniform2fv, PFNGLUNIFORM2FVPROC)                             \
    X(glUniform3fv, PFNGLUNIFORM3FVPROC)                             \
    X(glUniform4fv, PFNGLUNIFORM4FVPROC)                             \
    X(glUniform4iv, PFNGLUNIFORM4IVPROC)                             \
    X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                 \
    X(glGetUniformIndices, PFNGLGETUNIFORMINDICESPROC)               \
    X(glGetActiveUniformsiv, PFNGLGETACTIVEUNIFORMSIVPROC)           \
    X(glGetUniformBlockIndex, PFNGLGETUNIFORMBLOCKINDEXPROC)         \
    X(glGetActiveUniformBlockiv, PFNGLGETACTIVEUNIFORMBLOCKIVPROC)   \
    X(glUniformBlockBinding, PFNGLUNIFORMBLOCKBINDINGPROC)           \
    X(glBindBufferBase, PFNGLBINDBUFFERBASEPROC)                     \
    X(glDrawArrays, PFNGLDRAWARRAYSPROC)                             \
    X(glDrawElementsBaseVertex, PFNGLDRAWELEMENTSBASEVERTEXPROC)     \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                   \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                   \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)         \
    X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                 \
    X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                 \
    X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)           \
    X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)   \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)     \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)             \
    X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)           \
    X(glGenSamplers, PFNGLGENSAMPLERSPROC)                           \
    X(glBindSampler, PFNGLBINDSAMPLERPROC)                           \
    X(glSamplerParameteri, PFNGLSAMPLERPARAMETERIPROC)               \
    X(glSamplerParameterfv, PFNGLSAMPLERPARAMETERFVPROC)             \
    X(glDeleteSamplers, PFNGLDELETESAMPLERSPROC)                     \
    X(glPointParameteri, PFNGLPOINTPARAMETERIPROC)                   \
    X(glFinish, PFNGLFINISHPROC)                                     \
    X(glDepthRange, PFNGLDEPTHRANGEPROC)                             \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC)

// A plain table of pointers that owns nothing, so it has nothing to release, and a copy calls the
// same driver functions. The members carry the OpenGL names, so a call reads like the usual one
// with the struct in front of it. Load overwrites every member from the surface it is given. After
// it returns false the entries that were found are set and the others are null, so the table as a
// whole must not be used. An entry added to the list also becomes a requirement: a driver without
// it makes Load fail.
struct QnGlFunctions {
// Turns an entry into a member: X(glClear, PFNGLCLEARPROC) becomes PFNGLCLEARPROC glClear =
// nullptr. The initializer matters, since without it a table that was not loaded would hold
// indeterminate pointers instead of null ones, and the two could not be told apart from loaded
// entries.
#define QN_GL_DECLARE(name, type) type name = nullptr;
    // The expansion declares the members in the order of the list. The macro has to take the same
    // two parameters as the one Load uses, name first and type second, because both are handed to
    // the same list. It is undefined right after its single use, so files including this header do
    // not inherit it, while the list itself stays defined for Load.
    QN_GL_FUNCTIONS(QN_GL_DECLARE)
#undef QN_GL_DECLARE

    // False when an entry point is missing.
    bool Load(platform::GlSurface& surface);
};
