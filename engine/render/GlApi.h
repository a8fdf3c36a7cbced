/*
 * Names the GL functions the renderer uses in one list, which is expanded with different macros to
 * declare, define and load them, so the three cannot drift apart. Calls go through pointers in
 * engine::gl that carry the GL names without their prefix, and Load must succeed with a context
 * current before they are used. Beside the pointers stands a count of contexts, which owners of GL
 * objects compare with the number they stored, and an error drain to use after a group of calls.
 */
#pragma once

// OpenGL entry points of the renderer, loaded from the current context through SDL. Only the
// render library's own sources include this; everything here is in the OpenGL ES 3.0 subset, so
// the same calls run on a desktop 3.3 core context and on a phone.

#include <cstdint>
#include <string>

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

// X receives a pointer type and a bare name. The name serves as the variable and, with gl put
// before it, as the string to look up: ActiveTexture becomes gl::ActiveTexture and is loaded as
// "glActiveTexture". A new entry needs no other line to be declared, defined and loaded, but it
// also becomes required, since Load fails at the first name without an address. Its pointer type
// must come from the GL header included above on either platform. Each line but the last needs its
// backslash, or the list ends early.
#define LU_GL_FUNCTIONS(X)                                          \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                            \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                \
  X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)                        \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                      \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                    \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                              \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                      \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                  \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                      \
  X(PFNGLBUFFERDATAPROC, BufferData)                                \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)        \
  X(PFNGLCLEARPROC, Clear)                                          \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                \
  X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                        \
  X(PFNGLCOLORMASKPROC, ColorMask)                                  \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                          \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                          \
  X(PFNGLCREATESHADERPROC, CreateShader)                            \
  X(PFNGLCULLFACEPROC, CullFace)                                    \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                          \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                          \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)              \
  X(PFNGLDELETESHADERPROC, DeleteShader)                            \
  X(PFNGLDELETESYNCPROC, DeleteSync)                                \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                        \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                  \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                  \
  X(PFNGLDISABLEPROC, Disable)                                      \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)    \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                            \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)          \
  X(PFNGLENABLEPROC, Enable)                                        \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)      \
  X(PFNGLFENCESYNCPROC, FenceSync)                                  \
  X(PFNGLFLUSHPROC, Flush)                                          \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)            \
  X(PFNGLFRONTFACEPROC, FrontFace)                                  \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                        \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                      \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                    \
  X(PFNGLGENTEXTURESPROC, GenTextures)                              \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                      \
  X(PFNGLGETERRORPROC, GetError)                                    \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                              \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                  \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                            \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                    \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                              \
  X(PFNGLGETSTRINGPROC, GetString)                                  \
  X(PFNGLGETUNIFORMBLOCKINDEXPROC, GetUniformBlockIndex)            \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                              \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                              \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)              \
  X(PFNGLSCISSORPROC, Scissor)                                      \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                            \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                          \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                          \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                  \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                  \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                  \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                  \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                  \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                    \
  X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)              \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                    \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                        \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)              \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)              \
  X(PFNGLVIEWPORTPROC, Viewport)

// With extern these are declarations only. The single definition of each pointer is in GlApi.cpp,
// so the sources that include this header share the addresses Load found; without extern each of
// them would define the same variables and the link would fail.
#define LU_GL_DECLARE(type, name) extern type name;
// The first entry expands to extern PFNGLACTIVETEXTUREPROC ActiveTexture; and the rest follow that
// pattern.
LU_GL_FUNCTIONS(LU_GL_DECLARE)
#undef LU_GL_DECLARE

// Loads every entry point from the current context. On failure names the first one missing.
bool Load(std::string& missing);

// Counts contexts: each new context gets the next number, and 0 means none is current. A GPU
// object remembers the context it was made in and is freed only while that context lives;
// objects outliving their context died with it.
uint64_t ContextGeneration();
// Call this for a new context before making GL objects in it, since Mesh stores the number set
// here beside its handles. When one context ends and a second begins, the live number runs 1, 0,
// 2, so a mesh that stored 1 makes new buffers at its next bind.
void BeginContext();
// Release GL objects that should be deleted before calling this. Afterwards the live number is 0,
// so Mesh forgets its handles without deleting them, and its Bind returns false until the next
// BeginContext.
void EndContext();

// Drains GL's error flags; returns the first one (GL_NO_ERROR when clean).
GLenum TakeError();

}  // namespace engine::gl
