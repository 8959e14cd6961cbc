// The OpenGL types, the constants the program uses, and one process-wide
// function pointer per entry point of gl_entry_points.inc under its OpenGL
// name. Include this instead of any system OpenGL header.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// Windows OpenGL functions use the stdcall convention, so the pointer types must carry it to match
// the functions loaded into them; other platforms need no annotation.
#define VELMARIS_APIENTRY __stdcall
#else
#define VELMARIS_APIENTRY
#endif

using GLenum = unsigned int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLvoid = void;
using GLbyte = std::int8_t;
using GLubyte = std::uint8_t;
using GLshort = std::int16_t;
using GLushort = std::uint16_t;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;
using GLclampf = float;
using GLdouble = double;
using GLclampd = double;
using GLchar = char;
using GLhalf = std::uint16_t;
using GLintptr = std::intptr_t;
using GLsizeiptr = std::intptr_t;
using GLint64 = std::int64_t;
using GLuint64 = std::uint64_t;
using GLuint64EXT = std::uint64_t;
using GLsync = struct __GLsync*;
// Declared only, never defined: OpenGL function types may name pointers to these OpenCL types, and
// incomplete declarations let them compile without OpenCL headers.
struct _cl_context;
struct _cl_event;
using GLDEBUGPROC = void(VELMARIS_APIENTRY*)(GLenum source, GLenum type, GLuint id, GLenum severity,
                                              GLsizei length, const GLchar* message, const void* userParam);
using GLDEBUGPROCARB = GLDEBUGPROC;

// Each VELMARIS_GL_ENTRY line of the included list becomes one extern function-pointer
// declaration, with the group argument dropped: for example, name glClear with params (GLbitfield
// mask) and ret void yields extern void(VELMARIS_APIENTRY* glClear)(GLbitfield mask). The macro is
// undefined afterwards so the same list can be expanded another way elsewhere.
#define VELMARIS_GL_ENTRY(group, ret, name, params) extern ret(VELMARIS_APIENTRY* name) params;
#include "gl_entry_points.inc"
#undef VELMARIS_GL_ENTRY

// These are constexpr values, not macros, so a system OpenGL header that defines the same names as
// macros would turn these lines into syntax errors; that is why no such header may be included
// with this one.
constexpr GLenum GL_NO_ERROR = 0;
// GL_FALSE and GL_TRUE are GLenum here while GLboolean is unsigned char; comparing a GLboolean
// result with them converts both sides to a common integer type, so the test still holds.
constexpr GLenum GL_FALSE = 0;
constexpr GLenum GL_TRUE = 1;
constexpr GLenum GL_POINTS = 0x0000;
constexpr GLenum GL_TRIANGLES = 0x0004;
constexpr GLenum GL_CW = 0x0900;
constexpr GLenum GL_CCW = 0x0901;
constexpr GLenum GL_FRONT = 0x0404;
constexpr GLenum GL_BACK = 0x0405;
constexpr GLenum GL_CULL_FACE = 0x0B44;
constexpr GLenum GL_CULL_FACE_MODE = 0x0B45;
constexpr GLenum GL_FRONT_FACE = 0x0B46;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLenum GL_DOUBLEBUFFER = 0x0C32;
constexpr GLenum GL_DEPTH_BITS = 0x0D56;
constexpr GLenum GL_STENCIL_BITS = 0x0D57;
constexpr GLenum GL_BLEND = 0x0BE2;
constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
constexpr GLenum GL_LINE_SMOOTH = 0x0B20;
constexpr GLenum GL_POLYGON_SMOOTH = 0x0B41;
constexpr GLenum GL_MULTISAMPLE = 0x809D;
constexpr GLenum GL_VIEWPORT = 0x0BA2;
constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
constexpr GLenum GL_TEXTURE_BINDING_2D = 0x8069;
constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
constexpr GLenum GL_UNSIGNED_INT = 0x1405;
constexpr GLenum GL_FLOAT = 0x1406;
constexpr GLenum GL_RGB = 0x1907;
constexpr GLenum GL_RGBA = 0x1908;
constexpr GLenum GL_RGBA8 = 0x8058;
constexpr GLenum GL_RGBA32F = 0x8814;
constexpr GLenum GL_VENDOR = 0x1F00;
constexpr GLenum GL_RENDERER = 0x1F01;
constexpr GLenum GL_VERSION = 0x1F02;
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_NEAREST = 0x2600;
constexpr GLenum GL_LINEAR = 0x2601;
constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
constexpr GLenum GL_REPEAT = 0x2901;
constexpr GLenum GL_CLAMP_TO_EDGE = 0x812F;
constexpr GLenum GL_TEXTURE_BASE_LEVEL = 0x813C;
constexpr GLenum GL_TEXTURE_MAX_LEVEL = 0x813D;
// These queries tell whether a texture's storage was allocated as immutable and how many levels
// that storage fixed.
constexpr GLenum GL_TEXTURE_IMMUTABLE_FORMAT = 0x912F;
constexpr GLenum GL_TEXTURE_IMMUTABLE_LEVELS = 0x82DF;
constexpr GLenum GL_TEXTURE_WIDTH = 0x1000;
constexpr GLenum GL_TEXTURE_HEIGHT = 0x1001;
constexpr GLenum GL_TEXTURE_INTERNAL_FORMAT = 0x1003;
constexpr GLenum GL_TEXTURE0 = 0x84C0;
constexpr GLenum GL_TEXTURE1 = 0x84C1;
constexpr GLenum GL_ACTIVE_TEXTURE = 0x84E0;
constexpr GLenum GL_ARRAY_BUFFER = 0x8892;
constexpr GLenum GL_ELEMENT_ARRAY_BUFFER = 0x8893;
constexpr GLenum GL_ARRAY_BUFFER_BINDING = 0x8894;
constexpr GLenum GL_ELEMENT_ARRAY_BUFFER_BINDING = 0x8895;
constexpr GLenum GL_STATIC_DRAW = 0x88E4;
constexpr GLenum GL_BUFFER_SIZE = 0x8764;
constexpr GLenum GL_BUFFER_USAGE = 0x8765;
// Names for the glGetVertexAttrib queries, by which the state of one attribute slot can be read
// back.
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_ENABLED = 0x8622;
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_SIZE = 0x8623;
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_STRIDE = 0x8624;
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_TYPE = 0x8625;
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_NORMALIZED = 0x886A;
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_POINTER = 0x8645;
constexpr GLenum GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING = 0x889F;
constexpr GLenum GL_FRAGMENT_SHADER = 0x8B30;
constexpr GLenum GL_VERTEX_SHADER = 0x8B31;
constexpr GLenum GL_DELETE_STATUS = 0x8B80;
constexpr GLenum GL_COMPILE_STATUS = 0x8B81;
constexpr GLenum GL_LINK_STATUS = 0x8B82;
constexpr GLenum GL_INFO_LOG_LENGTH = 0x8B84;
constexpr GLenum GL_ATTACHED_SHADERS = 0x8B85;
constexpr GLenum GL_ACTIVE_UNIFORMS = 0x8B86;
constexpr GLenum GL_SHADER_TYPE = 0x8B4F;
constexpr GLenum GL_CURRENT_PROGRAM = 0x8B8D;
constexpr GLenum GL_SHADING_LANGUAGE_VERSION = 0x8B8C;
constexpr GLenum GL_FRAMEBUFFER = 0x8D40;
constexpr GLenum GL_FRAMEBUFFER_BINDING = 0x8CA6;
// A bit for glClear's mask; GLenum and GLbitfield are both unsigned int, so it passes as a
// GLbitfield without conversion.
constexpr GLenum GL_COLOR_BUFFER_BIT = 0x00004000;
constexpr GLenum GL_MAJOR_VERSION = 0x821B;
constexpr GLenum GL_MINOR_VERSION = 0x821C;
// Reads back whether the context has a core or a compatibility profile, as a bit mask.
constexpr GLenum GL_CONTEXT_PROFILE_MASK = 0x9126;
constexpr GLenum GL_PACK_ALIGNMENT = 0x0D05;
// Row alignment for pixel transfers; the default of 4 expects padded rows, which tightly packed
// RGB rows whose byte length is not a multiple of four do not have.
constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
