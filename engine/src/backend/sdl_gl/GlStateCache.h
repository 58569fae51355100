#pragma once
// What the GL context holds now, as far as the render device set it: switches, blend,
// depth, cull, colour mask, texture bindings, vertex-array switches and the program's
// uniforms. Each setter talks to GL only when the value differs, so a run of draws with
// the same states sends almost nothing. Reset forgets everything (a new context, or GL
// changed behind the cache's back); the next set of each value then goes through.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace qmxsdl {

class CGlStateCache {
public:
    static constexpr int kUnits = 2;
    static constexpr int kAttributes = 4;

    void Reset();

    void Blend(bool on);
    void BlendFunc(GLenum src, GLenum dst);
    void DepthTest(bool on);
    void DepthFunc(GLenum func);
    void DepthMask(bool on);
    void Cull(bool on);
    void CullFace(GLenum face);
    void ColorMask(uint32_t rgba);  // bit 0 red .. bit 3 alpha
    void BindTexture(int unit, GLuint name);
    // Binds `name` on the first unit and makes that unit the active one, so that glTex*
    // calls reach it: a bind the cache skips leaves whichever unit was active last.
    void BindTextureToEdit(GLuint name);
    // A deleted texture name may come back from glGenTextures; GL unbound it.
    void ForgetTexture(GLuint name);
    void AttributeArray(GLuint index, bool on);
    // Uniforms belong to their program: each program's values are kept apart. True when
    // the program changed.
    bool UseProgram(GLuint program);
    // GL's program changed behind the cache (a program was built).
    void ForgetProgram() { mProgram = kUnknown; }

    void Uniform1i(GLint location, GLint value);
    void Uniform1f(GLint location, float value);
    void Uniform3f(GLint location, float x, float y, float z);
    void Uniform4f(GLint location, float x, float y, float z, float w);
    void UniformMatrix4(GLint location, const float* values);

    // GL calls the cache let through since the last Reset (for tests and benchmarks).
    uint64_t GetCallsSent() const { return mSent; }

private:
    // A switch or value GL has not been told yet is unknown.
    static constexpr int64_t kUnknown = -1;

    struct SUniform {
        bool known = false;
        uint32_t words[16] = {};
    };
    // True (and the new value kept) when the uniform must be sent.
    bool UniformChanged(GLint location, const void* value, int words);
    bool Changed(int64_t& cached, int64_t value);

    int64_t mBlend = kUnknown;
    int64_t mBlendFunc = kUnknown;
    int64_t mDepthTest = kUnknown;
    int64_t mDepthFunc = kUnknown;
    int64_t mDepthMask = kUnknown;
    int64_t mCull = kUnknown;
    int64_t mCullFace = kUnknown;
    int64_t mColorMask = kUnknown;
    int64_t mProgram = kUnknown;
    int64_t mActiveUnit = kUnknown;
    int64_t mTextures[kUnits] = {kUnknown, kUnknown};
    int64_t mAttributes[kAttributes] = {kUnknown, kUnknown, kUnknown, kUnknown};
    struct SProgramUniforms {
        GLuint program = 0;
        std::vector<SUniform> uniforms;  // by location
    };
    std::vector<SProgramUniforms> mPrograms;
    size_t mInUse = 0;  // index in mPrograms of the program in use, when any
    uint64_t mSent = 0;
};

}  // namespace qmxsdl
