/*
 * Builds one GL program that does the work of the fixed pipeline: a vertex shader for transforms,
 * lighting and texture coordinates, and a fragment shader for two texture stages and the alpha
 * test. The fragment text is glued from a head, a block of stage settings and a body. The settings
 * are either uniforms, giving one program for every draw, or constants taken from a key, giving a
 * program for that key alone. Build() compiles, links and then looks up the uniform locations that
 * the caller writes through. A GL context must be current for Build(), and for Release() while a
 * program exists.
 */
#include "GlFixedProgram.h"

#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace qmxsdl {

namespace {

const char* const kGlFixedProgramSource = "engine/GlFixedProgram";

// Matrices arrive as the game keeps them (row vectors, m[row][col]) and are read by GL as
// columns, which is exactly the transpose that turns v * M into M * v.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;

uniform mat4 uWorldViewProj;
uniform mat4 uWorldView;
uniform mat4 uWorld;
uniform mat4 uTexMatrix[2];
uniform int uTexCount[2];
uniform int uTexGen[2];
uniform vec4 uMaterial;
uniform int uLighting;
uniform int uHasColor;
uniform int uHasNormal;
uniform vec3 uLitBase;
uniform vec3 uLightDiffuse;
uniform vec3 uLightDirection;

out vec4 vColor;
out vec4 vTex0;
out vec4 vTex1;

vec4 StageCoord(int stage, vec3 viewPosition, vec3 viewNormal) {
    // The game's two-component coordinates come in as (u, v, 1, 0): a 2D scroll sits in
    // the matrix's third row.
    vec4 t = vec4(aTexCoord, 1.0, 0.0);
    int gen = uTexGen[stage];
    if (gen == 1) {
        t = vec4(viewNormal, 1.0);
    } else if (gen == 2) {
        t = vec4(viewPosition, 1.0);
    } else if (gen == 3) {
        t = vec4(reflect(normalize(viewPosition), viewNormal), 1.0);
    }
    if (uTexCount[stage] > 0) {
        t = uTexMatrix[stage] * t;
    }
    return t;
}

void main() {
    vec4 position = vec4(aPosition, 1.0);
    gl_Position = uWorldViewProj * position;
    // Depth runs 0..1 in the game's projection and -1..1 in GL's.
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;

    vec3 viewPosition = (uWorldView * position).xyz;
    vec3 viewNormal = uHasNormal != 0 ? normalize(mat3(uWorldView) * aNormal) : vec3(0.0);
    vec4 diffuse = uHasColor != 0 ? aColor : vec4(1.0);
    if (uLighting != 0) {
        // The vertex colour stands in for the material's diffuse, as the fixed pipeline
        // does by default; vertices without a normal get the ambient part only.
        vec3 lit = uLitBase;
        if (uHasNormal != 0) {
            vec3 worldNormal = normalize(mat3(uWorld) * aNormal);
            lit += uLightDiffuse * diffuse.rgb * max(dot(worldNormal, -uLightDirection), 0.0);
        }
        vColor = vec4(clamp(lit, 0.0, 1.0), diffuse.a * uMaterial.a);
    } else {
        vColor = diffuse * uMaterial;
    }
    vTex0 = StageCoord(0, viewPosition, viewNormal);
    vTex1 = StageCoord(1, viewPosition, viewNormal);
}
)";

// Texture stage operations, arguments and alpha test use the Direct3D 9 numbers.
const char* const kFragmentHead = R"(#version 330 core
in vec4 vColor;
in vec4 vTex0;
in vec4 vTex1;

uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform vec4 uTFactor;
uniform float uAlphaRef;

out vec4 fragColor;
)";

// The stage settings as uniforms: one program for every draw.
const char* const kFragmentSettings = R"(
uniform int uHasTexture[2];
uniform int uTexDivide[2];
uniform int uColorOp[2];
uniform int uColorArg1[2];
uniform int uColorArg2[2];
uniform int uAlphaOp[2];
uniform int uAlphaArg1[2];
uniform int uAlphaArg2[2];
uniform int uAlphaTest;
uniform int uAlphaFunc;
)";

// Reads the settings by name without declaring them, so it works behind kFragmentSettings or
// ConstantSettings() alike. The result is clamped after each stage: an add of 0.8 and 0.6 gives
// 1.4, stored as 1.0, so a following modulate by 0.5 yields 0.5 and not 0.7. An alpha operation of
// 0 or 1 passes the current alpha through unchanged.
const char* const kFragmentBody = R"(
vec4 Arg(int arg, vec4 diffuse, vec4 current, vec4 texel) {
    int select = arg & 15;
    vec4 value = current;
    if (select == 0) {
        value = diffuse;
    } else if (select == 2) {
        value = texel;
    } else if (select == 3) {
        value = uTFactor;
    } else if (select == 4) {
        value = vec4(0.0);  // specular: not drawn
    }
    if ((arg & 16) != 0) {
        value = vec4(1.0) - value;
    }
    if ((arg & 32) != 0) {
        value = vec4(value.a);
    }
    return value;
}

vec4 Op(int op, vec4 a, vec4 b) {
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 4) return a * b;
    if (op == 5) return a * b * 2.0;
    if (op == 6) return a * b * 4.0;
    if (op == 7) return a + b;
    if (op == 8) return a + b - 0.5;
    if (op == 9) return (a + b - 0.5) * 2.0;
    if (op == 10) return a - b;
    if (op == 11) return a + b - a * b;
    return a;
}

vec4 Sample(int stage, vec4 coord) {
    if (uHasTexture[stage] == 0) {
        return vec4(1.0);  // an empty stage reads as opaque white
    }
    vec2 uv = coord.xy;
    int divide = uTexDivide[stage];
    if (divide >= 0 && coord[divide] != 0.0) {
        uv /= coord[divide];
    }
    return stage == 0 ? texture(uTexture0, uv) : texture(uTexture1, uv);
}

bool Passes(float alpha) {
    float a = floor(alpha * 255.0 + 0.5);
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return a < uAlphaRef;
    if (uAlphaFunc == 3) return a == uAlphaRef;
    if (uAlphaFunc == 4) return a <= uAlphaRef;
    if (uAlphaFunc == 5) return a > uAlphaRef;
    if (uAlphaFunc == 6) return a != uAlphaRef;
    if (uAlphaFunc == 7) return a >= uAlphaRef;
    return true;
}

void main() {
    vec4 diffuse = vColor;
    vec4 current = diffuse;
    for (int stage = 0; stage < 2; ++stage) {
        int colorOp = uColorOp[stage];
        if (colorOp <= 1) {
            break;  // this stage and every later one are off
        }
        vec4 texel = Sample(stage, stage == 0 ? vTex0 : vTex1);
        vec4 color = Op(colorOp, Arg(uColorArg1[stage], diffuse, current, texel),
                        Arg(uColorArg2[stage], diffuse, current, texel));
        float alpha = current.a;
        if (uAlphaOp[stage] > 1) {
            alpha = Op(uAlphaOp[stage], Arg(uAlphaArg1[stage], diffuse, current, texel),
                       Arg(uAlphaArg2[stage], diffuse, current, texel)).a;
        }
        current = clamp(vec4(color.rgb, alpha), 0.0, 1.0);
    }
    if (uAlphaTest != 0 && !Passes(current.a)) {
        discard;
    }
    fragColor = current;
}
)";

// The stage settings of one key as constants: the compiler drops every branch the draw
// never takes, which the software rasteriser would otherwise run for each pixel.
std::string ConstantSettings(const SGlFragmentKey& key) {
    // Writes one two-element array, for example "const int uColorOp[2] = int[2](4, 1);". The body
    // indexes these by stage, just as it does the uniform arrays.
    auto pair = [](const char* name, const int(&values)[2]) {
        return std::string("const int ") + name + "[2] = int[2](" + std::to_string(values[0]) +
               ", " + std::to_string(values[1]) + ");\n";
    };
    std::string text = "\n";
    // Names and types have to match kFragmentSettings exactly. A setting added there needs a line
    // here and a field in the key, or programs built with a key stop compiling.
    text += pair("uHasTexture", key.hasTexture);
    text += pair("uTexDivide", key.texDivide);
    text += pair("uColorOp", key.colorOp);
    text += pair("uColorArg1", key.colorArg1);
    text += pair("uColorArg2", key.colorArg2);
    text += pair("uAlphaOp", key.alphaOp);
    text += pair("uAlphaArg1", key.alphaArg1);
    text += pair("uAlphaArg2", key.alphaArg2);
    // uAlphaRef and uTFactor are left out on purpose of sharing: they stay uniforms in
    // kFragmentHead, so draws that differ only in those values use the same program.
    text += "const int uAlphaTest = " + std::to_string(key.alphaTest) + ";\n";
    text += "const int uAlphaFunc = " + std::to_string(key.alphaFunc) + ";\n";
    return text;
}

// Returns a shader name that the caller must delete, or 0 after logging the compiler's message.
// The text must end in a null character, because no length is passed to glShaderSource.
GLuint Compile(GLenum type, const char* text) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The zero fill and the byte held back keep the log terminated; a message longer than 2047
        // characters is cut.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGlFixedProgramSource, __LINE__,
                            L"Shader: %s", qmxcore::FromUtf8(log).c_str());
        // A failed shader still owns a GL name, which would leak if only 0 were returned.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Frees no GL name. The owner calls Release() while the context is still current, as
// CGlRenderDevice::ReleasePrograms() does.
CGlFixedProgram::~CGlFixedProgram() = default;

// Drops the program held so far first, so a rebuild leaks nothing and a failed one leaves
// GetProgram() at 0 with the locations back at -1.
bool CGlFixedProgram::Build(const SGlFragmentKey* key) {
    Release();
    // The order is fixed: #version has to open the text, and the settings must be declared before
    // the body uses them.
    const std::string fragmentText = std::string(kFragmentHead) +
                                     (key ? ConstantSettings(*key) : kFragmentSettings) +
                                     kFragmentBody;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText.c_str());
    // Both shaders are compiled before either is checked, so one run logs the errors of both. One
    // may have succeeded while the other failed, hence the separate deletes.
    if (!vertex || !fragment) {
        if (vertex) {
            glDeleteShader(vertex);
        }
        if (fragment) {
            glDeleteShader(fragment);
        }
        return false;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vertex);
    glAttachShader(mProgram, fragment);
    glLinkProgram(mProgram);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(mProgram, sizeof(log) - 1, nullptr, log);
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGlFixedProgramSource, __LINE__,
                            L"Program: %s", qmxcore::FromUtf8(log).c_str());
        // Clears mProgram too, so a program that did not link can't be taken for a usable one.
        Release();
        return false;
    }
    // Gives -1 for a name the linked program has no active uniform for, such as the stage settings
    // when a key made them constants. GL ignores a glUniform call on location -1, so callers can
    // write every field without asking which kind of program this is.
    auto at = [this](const std::string& name) {
        return glGetUniformLocation(mProgram, name.c_str());
    };
    SGlFixedUniforms& u = mUniforms;
    u.worldViewProj = at("uWorldViewProj");
    u.worldView = at("uWorldView");
    u.world = at("uWorld");
    for (int s = 0; s < 2; ++s) {
        // Each array element has its own location and is asked for by its full name, such as
        // "uTexCount[1]".
        const std::string i = "[" + std::to_string(s) + "]";
        u.texMatrix[s] = at("uTexMatrix" + i);
        u.texCount[s] = at("uTexCount" + i);
        u.texGen[s] = at("uTexGen" + i);
        u.texDivide[s] = at("uTexDivide" + i);
        u.hasTexture[s] = at("uHasTexture" + i);
        u.colorOp[s] = at("uColorOp" + i);
        u.colorArg1[s] = at("uColorArg1" + i);
        u.colorArg2[s] = at("uColorArg2" + i);
        u.alphaOp[s] = at("uAlphaOp" + i);
        u.alphaArg1[s] = at("uAlphaArg1" + i);
        u.alphaArg2[s] = at("uAlphaArg2" + i);
    }
    u.material = at("uMaterial");
    u.tFactor = at("uTFactor");
    u.lighting = at("uLighting");
    u.hasColor = at("uHasColor");
    u.hasNormal = at("uHasNormal");
    u.litBase = at("uLitBase");
    u.lightDiffuse = at("uLightDiffuse");
    u.lightDirection = at("uLightDirection");
    u.alphaTest = at("uAlphaTest");
    u.alphaFunc = at("uAlphaFunc");
    u.alphaRef = at("uAlphaRef");
    // glUniform calls act on the program in use, so it must be bound before the samplers are set.
    // Stage 0 reads texture unit 0 and stage 1 unit 1 for the program's whole life. A caller that
    // caches the bound program has to forget it after this.
    glUseProgram(mProgram);
    glUniform1i(at("uTexture0"), 0);
    glUniform1i(at("uTexture1"), 1);
    return true;
}

// Can be called repeatedly, since the name is zeroed after the delete. The locations go back to -1
// because they mean nothing for another program.
void CGlFixedProgram::Release() {
    if (mProgram) {
        glDeleteProgram(mProgram);
        mProgram = 0;
    }
    mUniforms = {};
}

}  // namespace qmxsdl
