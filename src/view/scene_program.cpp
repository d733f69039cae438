#define GL_GLEXT_PROTOTYPES 1
#include "view/scene_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>

#include "view/scene_vertex.h"

namespace {

// Clip space is where the line's ends are cut at the near plane, so that a
// line passing beside the eye keeps its direction on the screen.
const char* const vertexShader = R"(#version 330 core
layout(location = 0) in vec3 a;
layout(location = 1) in vec3 b;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec3 corner; // end, side, line
layout(location = 4) in uint pick;
uniform mat4 modelView;
uniform mat4 projection;
uniform vec2 viewport;
uniform float halfWidth; // pixels, the smoothed fringe included
out vec4 vertexColour;
noperspective out float across;
flat out int line;
flat out uint vertexPick;

void main()
{
    vertexColour = colour;
    vertexPick = pick;
    line = int(corner.z);
    across = 0.0;
    vec4 p = projection * (modelView * vec4(a, 1.0));
    if (line == 0) {
        gl_Position = p;
        return;
    }
    vec4 q = projection * (modelView * vec4(b, 1.0));
    float dp = p.z + p.w, dq = q.z + q.w;
    if (dp < 0.0 && dq < 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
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
    vec2 offset = left * corner.y * halfWidth + along * (atB ? 0.5 : -0.5);
    at.xy += offset * 2.0 / viewport * at.w;
    gl_Position = at;
    across = corner.y * halfWidth;
}
)";

const char* const fragmentShader = R"(#version 330 core
in vec4 vertexColour;
noperspective in float across;
flat in int line;
uniform float halfWidth;
out vec4 fragmentColour;

void main()
{
    if (line == 0) {
        fragmentColour = vec4(vertexColour.rgb, 1.0);
        return;
    }
    // Coverage of the pixel by a line of halfWidth - 0.5 on each side.
    float cover = clamp(halfWidth - abs(across), 0.0, 1.0);
    if (cover < 0.05)
        discard;
    fragmentColour = vec4(vertexColour.rgb, cover);
}
)";

// The picking pass: the number of what is drawn, over the whole of a line's
// quad (a line a pixel wide is then found within a pixel of it).
const char* const pickShader = R"(#version 330 core
flat in uint vertexPick;
out uint pickNumber;

void main()
{
    pickNumber = vertexPick;
}
)";

unsigned compile(GLenum type, const char* source, std::string& log)
{
    const GLuint shader = glCreateShader(type);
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

bool SceneProgram::ready()
{
    if (program != 0 || failed)
        return program != 0;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexShader, message);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, picking ? pickShader : fragmentShader, message);
    GLuint p = 0;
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
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    failed = p == 0;
    program = p;
    if (p) {
        modelViewAt = glGetUniformLocation(p, "modelView");
        projectionAt = glGetUniformLocation(p, "projection");
        viewportAt = glGetUniformLocation(p, "viewport");
        halfWidthAt = glGetUniformLocation(p, "halfWidth");
    }
    return p != 0;
}

void SceneProgram::use(const float modelView[16], const float projection[16], int width, int height,
                       float lineWidth)
{
    glUseProgram(program);
    glUniformMatrix4fv(modelViewAt, 1, GL_FALSE, modelView);
    glUniformMatrix4fv(projectionAt, 1, GL_FALSE, projection);
    glUniform2f(viewportAt, static_cast<float>(width), static_cast<float>(height));
    // The quad reaches half a pixel past the line's side, where the
    // smoothing fades it out.
    glUniform1f(halfWidthAt, lineWidth * 0.5f + 0.5f);
}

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
    glVertexAttribPointer(3, 3, GL_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SceneVertex, end)));
}

void SceneProgram::describePicks()
{
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_INT, sizeof(std::uint32_t), nullptr);
}
