// Builds the GPU programs the scene draws with, each joined on first use from a placement prefix,
// a vertex shader for triangles or for lines widened into screen-space quads, and a fragment
// shader that either colours or writes pick numbers. ready compiles and links once, gathering any
// driver log in message and remembering a failure. use then sets the matrix, viewport and
// line-width uniforms for the frame. The describe methods bind vertex attributes to the locations
// the shaders read: SceneVertex fields, per-instance rows and colours from ShapeInstance, and pick
// numbers from their own buffer.
#define GL_GLEXT_PROTOTYPES 1
#include "view/scene_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>

#include "view/scene_vertex.h"

namespace {

// Vertices stand where they were recorded, in their own colours.
const char* const fixedPlacement = R"(#version 330 core
vec3 place(vec3 v)
{
    return v;
}
vec4 colourOf(vec4 c)
{
    return c;
}
)";

// Vertices of one shape drawn many times: each instance places the shape
// by an affine matrix (its rows) and gives it its colour.
const char* const instancedPlacement = R"(#version 330 core
layout(location = 5) in vec4 row0;
layout(location = 6) in vec4 row1;
layout(location = 7) in vec4 row2;
layout(location = 8) in vec4 instanceColour;
vec3 place(vec3 v)
{
    vec4 p = vec4(v, 1.0);
    return vec3(dot(row0, p), dot(row1, p), dot(row2, p));
}
vec4 colourOf(vec4 c)
{
    return instanceColour;
}
)";

// This shader has no version line because ready appends it to a placement prefix, which starts
// with #version and defines place and colourOf.
const char* const triangleShader = R"(
layout(location = 0) in vec3 a;
layout(location = 2) in vec4 colour;
layout(location = 4) in uint pick;
uniform mat4 modelViewProjection;
out vec4 vertexColour;
flat out uint vertexPick;

void main()
{
    vertexColour = colourOf(colour);
    vertexPick = pick;
    gl_Position = modelViewProjection * vec4(place(a), 1.0);
}
)";

// The ends are cut at the near plane in clip space, so that a line passing
// beside the eye keeps its direction on the screen.
const char* const lineShader = R"(
layout(location = 0) in vec3 a;
layout(location = 1) in vec3 b;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec2 corner; // end, side
layout(location = 4) in uint pick;
uniform mat4 modelViewProjection;
uniform vec2 viewport;
uniform float halfWidth; // pixels, the smoothed fringe included
const float kFaintest = 0.05; // the least cover drawn
out vec4 vertexColour;
noperspective out float across;
flat out uint vertexPick;

void main()
{
    vertexColour = colourOf(colour);
    vertexPick = pick;
    vec4 p = modelViewProjection * vec4(place(a), 1.0);
    vec4 q = modelViewProjection * vec4(place(b), 1.0);
    float dp = p.z + p.w, dq = q.z + q.w;
    if (dp < 0.0)
        p = mix(p, q, dp / (dp - dq));
    else if (dq < 0.0)
        q = mix(q, p, dq / (dq - dp));
    vec2 sp = p.xy / p.w * viewport * 0.5;
    vec2 sq = q.xy / q.w * viewport * 0.5;
    vec2 along = sq - sp;
    float length = length(along);
    along = length > 1e-6 ? along / length : vec2(1.0, 0.0);
    vec2 left = vec2(-along.y, along.x);
    bool atB = corner.x > 0.5;
    vec4 at = atB ? q : p;
    // The quad stops where the line's cover falls below a twentieth of a
    // pixel: the faintest fringe is not drawn at all, and no fragment needs
    // to be thrown away, which would cost the renderer its early depth test.
    float reach = max(halfWidth - kFaintest, 0.0);
    vec2 offset = left * corner.y * reach + along * (atB ? 0.5 : -0.5);
    at.xy += offset * 2.0 / viewport * at.w;
    // Both ends behind the eye: nothing to draw.
    gl_Position = dp < 0.0 && dq < 0.0 ? vec4(0.0, 0.0, 2.0, 1.0) : at;
    across = corner.y * reach;
}
)";

// The scene's faces are opaque whatever alpha they were given; geometry of
// the frame (the base plane) may keep its alpha.
const char* const triangleColour = R"(#version 330 core
in vec4 vertexColour;
uniform float keepAlpha;
out vec4 fragmentColour;

void main()
{
    fragmentColour = vec4(vertexColour.rgb, mix(1.0, vertexColour.a, keepAlpha));
}
)";

// The cover falls from 1 to 0 over the outermost pixel: for a 2-pixel line halfWidth is 1.5, so
// across 0.5 gives 1, across 1.0 gives 0.5, and the quad's edge at 1.45 gives 0.05.
const char* const lineColour = R"(#version 330 core
in vec4 vertexColour;
noperspective in float across;
uniform float halfWidth;
out vec4 fragmentColour;

void main()
{
    // Coverage of the pixel by a line reaching halfWidth - 0.5 to each side.
    float cover = clamp(halfWidth - abs(across), 0.0, 1.0);
    fragmentColour = vec4(vertexColour.rgb, cover);
}
)";

// The number of what is drawn, over the whole of a line's quad (a line a
// pixel wide is then found within a pixel of it).
const char* const pickNumber = R"(#version 330 core
flat in uint vertexPick;
out uint pickNumber;

void main()
{
    pickNumber = vertexPick;
}
)";

// Returns the compiled shader, or 0 after appending the driver's log (at most 2047 characters) to
// log and deleting the shader.
unsigned compile(GLenum type, const std::string& code, std::string& log)
{
    const GLuint shader = glCreateShader(type);
    const char* source = code.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log += text;
    glDeleteShader(shader);
    return 0;
}

} // namespace

// Returns whether a program exists; it compiles and links only on the first call, and after a
// failure it keeps returning false without retrying, with the reasons left in message.
bool SceneProgram::ready()
{
    if (program != 0 || failed)
        return program != 0;
    const bool lines = primitive == Primitive::Lines;
    // The prefix carries the #version line, so it must come first; an instanced line program, for
    // example, is instancedPlacement followed by lineShader.
    const std::string vertexShader =
        std::string(placement == Placement::Instanced ? instancedPlacement : fixedPlacement) +
        (lines ? lineShader : triangleShader);
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexShader, message);
    const char* const colour = lines ? lineColour : triangleColour;
    // A pick pass replaces the colour shader for both primitives, so lines and triangles write the
    // same integer output.
    const GLuint fs = compile(GL_FRAGMENT_SHADER, pass == Pass::Pick ? pickNumber : colour, message);
    GLuint p = 0;
    // Linking is tried only when both stages compiled; message then holds the log of every stage
    // that failed.
    if (vs && fs) {
        p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = GL_FALSE;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char text[2048] = {};
            glGetProgramInfoLog(p, sizeof text, nullptr, text);
            message += text;
            glDeleteProgram(p);
            p = 0;
        }
    }
    // Shaders are deleted whether linking succeeded or not; a linked program keeps working without
    // them.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    failed = p == 0;
    program = p;
    if (p) {
        // A uniform the program's shaders do not use comes back as -1, and setting it in use is
        // then ignored: triangle programs have no viewport or halfWidth, and line programs have no
        // keepAlpha.
        matrixAt = glGetUniformLocation(p, "modelViewProjection");
        viewportAt = glGetUniformLocation(p, "viewport");
        halfWidthAt = glGetUniformLocation(p, "halfWidth");
        keepAlphaAt = glGetUniformLocation(p, "keepAlpha");
    }
    return p != 0;
}

// Binds the program and sets the frame's uniforms; ready must have returned true first. keepAlpha
// is reset to opaque, so only a later keepAlpha(true) lets faces keep their alpha.
void SceneProgram::use(const float modelViewProjection[16], int width, int height, float lineWidth)
{
    glUseProgram(program);
    glUniformMatrix4fv(matrixAt, 1, GL_FALSE, modelViewProjection);
    glUniform2f(viewportAt, static_cast<float>(width), static_cast<float>(height));
    // The quad reaches half a pixel past the line's side, where the
    // smoothing fades it out.
    glUniform1f(halfWidthAt, lineWidth * 0.5f + 0.5f);
    glUniform1f(keepAlphaAt, 0.0f);
}

// This sets the uniform of whichever program is bound, which is the one last passed to use.
void SceneProgram::keepAlpha(bool keep)
{
    glUniform1f(keepAlphaAt, keep ? 1.0f : 0.0f);
}

// Points locations 0 to 3 at SceneVertex fields in the bound array buffer: a and b as three floats
// each, the colour as four bytes scaled to 0..1, and the corner as two signed bytes left unscaled,
// so corner.x above 0.5 selects end b.
void SceneProgram::describeVertices()
{
    const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, ax)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, bx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, end)));
}

// Locations 5 to 8 advance once per instance (divisor 1) and read each ShapeInstance from offset
// in the bound buffer: three rows of four floats 16 bytes apart, such as row 2 at offset plus the
// rows' offset plus 32, then a normalised byte colour.
void SceneProgram::describeInstances(std::size_t offset)
{
    const auto stride = static_cast<GLsizei>(sizeof(ShapeInstance));
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(5 + row);
        glVertexAttribPointer(
            5 + row, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + offsetof(ShapeInstance, rows) + row * 4 * sizeof(float)));
        glVertexAttribDivisor(5 + row, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(ShapeInstance, r)));
    glVertexAttribDivisor(8, 1);
}

// Pick numbers come from a tightly packed buffer of 32-bit integers bound at this call, read
// through the integer pointer so they reach the shader's uint unconverted.
void SceneProgram::describePicks()
{
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_INT, sizeof(std::uint32_t), nullptr);
}
