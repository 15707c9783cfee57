/*
 * Keeps the OpenGL functions as rows of two macro lists and expands them into a struct of function
 * pointers, so the members and the code that loads them cannot drift apart. A row added to either
 * list becomes a null member of GlFunctions; a core row also becomes an entry that
 * LoadGlCoreFunctions demands. That function hands each core member and its full name to
 * FetchGlFunction, which asks the GlProcLoader for the address. Extension members are fetched one
 * by one by whoever has checked that the context lists the extension.
 */
#pragma once
// The OpenGL 1.x entry points the device calls, fetched from the context at run time (nothing
// links against the system's OpenGL library). Every call goes through a GlFunctions table, so a
// test can put a recording table in front of the real one.

#include <GL/gl.h>

namespace tessera::gl {

// X(return type, name without "gl", parameters, arguments).
#define TESSERA_GL_CORE_FUNCTIONS(X)                                                                        \
    X(void, Enable, (GLenum cap), (cap))                                                                    \
    X(void, Disable, (GLenum cap), (cap))                                                                   \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                     \
    X(void, GetIntegerv, (GLenum name, GLint * values), (name, values))                                     \
    X(GLenum, GetError, (), ())                                                                             \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))             \
    X(void, DepthRange, (GLdouble nearZ, GLdouble farZ), (nearZ, farZ))                                     \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))              \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                         \
    X(void, Clear, (GLbitfield mask), (mask))                                                               \
    X(void, DepthMask, (GLboolean flag), (flag))                                                            \
    X(void, DepthFunc, (GLenum func), (func))                                                               \
    X(void, DrawBuffer, (GLenum buffer), (buffer))                                                          \
    X(void, ReadBuffer, (GLenum buffer), (buffer))                                                          \
    X(void, ReadPixels,                                                                                     \
      (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid * pixels),                \
      (x, y, w, h, format, type, pixels))                                                                   \
    X(void, Flush, (), ())                                                                                  \
    X(void, Finish, (), ())                                                                                 \
    X(void, MatrixMode, (GLenum mode), (mode))                                                              \
    X(void, LoadMatrixf, (const GLfloat* m), (m))                                                           \
    X(void, LightModelfv, (GLenum name, const GLfloat* values), (name, values))                             \
    X(void, Lightfv, (GLenum light, GLenum name, const GLfloat* values), (light, name, values))             \
    X(void, Lightf, (GLenum light, GLenum name, GLfloat value), (light, name, value))                       \
    X(void, Fogi, (GLenum name, GLint value), (name, value))                                                \
    X(void, Fogf, (GLenum name, GLfloat value), (name, value))                                              \
    X(void, Fogfv, (GLenum name, const GLfloat* values), (name, values))                                    \
    X(void, TexGeni, (GLenum coord, GLenum name, GLint value), (coord, name, value))                        \
    X(void, ColorMaterial, (GLenum face, GLenum mode), (face, mode))                                        \
    X(void, Materialfv, (GLenum face, GLenum name, const GLfloat* values), (face, name, values))            \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                \
    X(void, BlendFunc, (GLenum source, GLenum destination), (source, destination))                          \
    X(void, AlphaFunc, (GLenum func, GLclampf reference), (func, reference))                                \
    X(void, TexEnvi, (GLenum target, GLenum name, GLint value), (target, name, value))                      \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                \
    X(void, GenTextures, (GLsizei count, GLuint * textures), (count, textures))                             \
    X(void, DeleteTextures, (GLsizei count, const GLuint* textures), (count, textures))                     \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))                \
    X(void, TexImage2D,                                                                                     \
      (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border, GLenum format, \
       GLenum type, const GLvoid* pixels),                                                                  \
      (target, level, internalFormat, w, h, border, format, type, pixels))                                  \
    X(void, TexSubImage2D,                                                                                  \
      (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type,      \
       const GLvoid* pixels),                                                                               \
      (target, level, x, y, w, h, format, type, pixels))                                                    \
    X(void, PixelStorei, (GLenum name, GLint value), (name, value))                                         \
    X(void, EnableClientState, (GLenum array), (array))                                                     \
    X(void, DisableClientState, (GLenum array), (array))                                                    \
    X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),                \
      (size, type, stride, pointer))                                                                        \
    X(void, NormalPointer, (GLenum type, GLsizei stride, const GLvoid* pointer), (type, stride, pointer))   \
    X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),                 \
      (size, type, stride, pointer))                                                                        \
    X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),              \
      (size, type, stride, pointer))                                                                        \
    X(void, Normal3fv, (const GLfloat* v), (v))                                                             \
    X(void, Color4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))                           \
    X(void, TexCoord2f, (GLfloat s, GLfloat t), (s, t))                                                     \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),                 \
      (mode, count, type, indices))

// Extension entry points: null when the context does not offer them.
#define TESSERA_GL_EXTENSION_FUNCTIONS(X)                                          \
    X(void, ActiveTextureARB, (GLenum unit), (unit))                               \
    X(void, ClientActiveTextureARB, (GLenum unit), (unit))                         \
    X(void, MultiTexCoord2fARB, (GLenum unit, GLfloat s, GLfloat t), (unit, s, t)) \
    X(void, LockArraysEXT, (GLint first, GLsizei count), (first, count))           \
    X(void, UnlockArraysEXT, (), ())

// Applies the same X to the core rows and then to the extension rows, which also sets the order of
// the members in GlFunctions. The rows stand side by side with no comma or semicolon between them,
// so X has to end its own declaration or statement. An X that works on a loaded table must expect
// null entries here, since extension members may never be filled.
#define TESSERA_GL_ALL_FUNCTIONS(X) TESSERA_GL_CORE_FUNCTIONS(X) TESSERA_GL_EXTENSION_FUNCTIONS(X)

// A default-built table is all null, and assigning one is how a context's entries are forgotten. A
// core member can be called once LoadGlCoreFunctions has returned true, an extension member once
// its own fetch has. Since members are plain pointers, storing another function of the same
// signature in one diverts the calls made through this table. LoadGlCoreFunctions overwrites the
// whole table, and the OpenGL device empties its own when it releases its context, so a diverted
// entry lasts no longer than that.
struct GlFunctions {
// The params column carries its own parentheses, so a parameter list full of commas still passes
// as one macro argument and can follow the pointer name directly. The Scissor row, for example,
// becomes a pointer member named Scissor that takes two GLint and two GLsizei values, returns void
// and starts as null. The args column is not needed for a declaration; it serves an X that
// forwards a call.
#define TESSERA_GL_MEMBER(ret, name, params, args) ret(*name) params = nullptr;
    // Members carry the name without its prefix, so glViewport is called as table.Viewport(...).
    TESSERA_GL_ALL_FUNCTIONS(TESSERA_GL_MEMBER)
#undef TESSERA_GL_MEMBER
};

using GlProcLoader = void* (*)(const char* name);

// Fetches every core entry point ("gl" + name); false when one is missing (the table then holds
// what was found). The extension entries are left null.
bool LoadGlCoreFunctions(GlFunctions& table, GlProcLoader loader);

// Fetches one entry point into a table member; false when the context has none.
template <typename Fn>
bool FetchGlFunction(Fn& member, const GlProcLoader loader, const char* const name) {
    // Fn is deduced from the member, so the cast always gives the member's own signature. Nothing
    // checks that the name belongs to it: the caller must pair them, such as LockArraysEXT with
    // "glLockArraysEXT". The loader is called without a null check, and the member is overwritten
    // even on failure, so an old address does not stay behind.
    member = reinterpret_cast<Fn>(loader(name));
    // A non-null address alone does not prove that an extension is supported, because some OpenGL
    // loaders return one for names the context lacks. GlRenderDevice::LoadGlExtensions therefore
    // looks in the extension list before it fetches.
    return member != nullptr;
}

}  // namespace tessera::gl
