/*
 * Sits between the renderer and GL, comparing each requested state, texture binding or uniform
 * with the value last sent and calling GL only when they differ. Switches and scalar values are
 * compared in Changed, uniforms in UniformChanged, and both count what passes in mSent. UseProgram
 * selects whose stored uniform values the uniform setters compare against, so it has to come
 * before them. The stored values match GL only while the state is changed through these methods.
 */
#include "GlStateCache.h"

#include <algorithm>
#include <cstring>

namespace qmxsdl {

void CGlStateCache::Reset() {
    mBlend = mBlendFunc = mDepthTest = mDepthFunc = mDepthMask = kUnknown;
    mCull = mCullFace = mColorMask = mActiveUnit = mProgram = kUnknown;
    for (int64_t& texture : mTextures) {
        texture = kUnknown;
    }
    for (int64_t& attribute : mAttributes) {
        attribute = kUnknown;
    }
    // Programs may be rebuilt under the same names: nothing of theirs is known.
    mPrograms.clear();
    mInUse = 0;
    mSent = 0;
}

// Stores the value before any GL call is made, so a caller that gets true must send it. Values
// arrive widened to 64 bits and are non-negative, so none equals kUnknown (-1) and the first set
// after a Reset passes.
bool CGlStateCache::Changed(int64_t& cached, int64_t value) {
    if (cached == value) {
        return false;
    }
    cached = value;
    ++mSent;
    return true;
}

void CGlStateCache::Blend(bool on) {
    if (Changed(mBlend, on)) {
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
}

void CGlStateCache::BlendFunc(GLenum src, GLenum dst) {
    // Both factors share one key, source in the high 32 bits and destination in the low: 0x0302
    // and 0x0303 give 0x0000030200000303, so a change in either is noticed.
    if (Changed(mBlendFunc, (int64_t(src) << 32) | dst)) {
        glBlendFunc(src, dst);
    }
}

void CGlStateCache::DepthTest(bool on) {
    if (Changed(mDepthTest, on)) {
        on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    }
}

void CGlStateCache::DepthFunc(GLenum func) {
    if (Changed(mDepthFunc, func)) {
        glDepthFunc(func);
    }
}

void CGlStateCache::DepthMask(bool on) {
    if (Changed(mDepthMask, on)) {
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
}

void CGlStateCache::Cull(bool on) {
    if (Changed(mCull, on)) {
        on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
}

void CGlStateCache::CullFace(GLenum face) {
    if (Changed(mCullFace, face)) {
        glCullFace(face);
    }
}

void CGlStateCache::ColorMask(uint32_t rgba) {
    // Without the mask, stray high bits would make equal masks look different: 0x1F and 0xF both
    // become 15.
    rgba &= 0xF;
    if (Changed(mColorMask, rgba)) {
        glColorMask((rgba & 1) != 0, (rgba & 2) != 0, (rgba & 4) != 0, (rgba & 8) != 0);
    }
}

void CGlStateCache::BindTexture(int unit, GLuint name) {
    if (unit < 0 || unit >= kUnits || mTextures[unit] == int64_t(name)) {
        return;
    }
    if (Changed(mActiveUnit, unit)) {
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    }
    // The early return has already shown that the name differs, so it is stored directly. A bind
    // on the inactive unit counts as two calls.
    mTextures[unit] = name;
    ++mSent;
    glBindTexture(GL_TEXTURE_2D, name);
}

void CGlStateCache::BindTextureToEdit(GLuint name) {
    // The unit is switched even when the name is already bound there, because BindTexture would
    // then return before reaching its own switch.
    if (Changed(mActiveUnit, 0)) {
        glActiveTexture(GL_TEXTURE0);
    }
    BindTexture(0, name);
}

// The same name can be bound on both units, so the loop does not stop at the first match.
void CGlStateCache::ForgetTexture(GLuint name) {
    for (int64_t& texture : mTextures) {
        if (texture == int64_t(name)) {
            texture = kUnknown;
        }
    }
}

void CGlStateCache::AttributeArray(GLuint index, bool on) {
    // Indices beyond the cached ones go to GL every time and are not counted.
    if (index >= kAttributes) {
        on ? glEnableVertexAttribArray(index) : glDisableVertexAttribArray(index);
        return;
    }
    if (Changed(mAttributes[index], on)) {
        on ? glEnableVertexAttribArray(index) : glDisableVertexAttribArray(index);
    }
}

bool CGlStateCache::UseProgram(GLuint program) {
    if (!Changed(mProgram, program)) {
        return false;
    }
    glUseProgram(program);
    auto found =
        std::find_if(mPrograms.begin(), mPrograms.end(),
                     [program](const SProgramUniforms& p) { return p.program == program; });
    // A program seen for the first time starts with no known uniforms, so the first set of each is
    // sent. A program seen before keeps its values, also after ForgetProgram.
    if (found == mPrograms.end()) {
        mPrograms.push_back({program, {}});
        found = mPrograms.end() - 1;
    }
    // Kept as an index because a later push_back may move the vector's elements.
    mInUse = static_cast<size_t>(found - mPrograms.begin());
    return true;
}

// Compares raw bits, not numbers, so 0.0 and -0.0 count as different. The value must supply that
// many 32-bit words, at most the 16 an SUniform holds.
bool CGlStateCache::UniformChanged(GLint location, const void* value, int words) {
    if (location < 0) {
        return false;  // not in the program: GL would ignore it
    }
    if (mPrograms.empty()) {
        // No program set through the cache: the values of whichever is in use.
        mPrograms.push_back({0, {}});
        mInUse = 0;
    }
    std::vector<SUniform>& uniforms = mPrograms[mInUse].uniforms;
    // The location is the index: location 5 in an empty list grows it to six entries, and those
    // not set yet stay unknown.
    if (size_t(location) >= uniforms.size()) {
        uniforms.resize(size_t(location) + 1);
    }
    SUniform& uniform = uniforms[size_t(location)];
    const size_t bytes = size_t(words) * sizeof(uint32_t);
    if (uniform.known && std::memcmp(uniform.words, value, bytes) == 0) {
        return false;
    }
    uniform.known = true;
    std::memcpy(uniform.words, value, bytes);
    ++mSent;
    return true;
}

void CGlStateCache::Uniform1i(GLint location, GLint value) {
    if (UniformChanged(location, &value, 1)) {
        glUniform1i(location, value);
    }
}

void CGlStateCache::Uniform1f(GLint location, float value) {
    if (UniformChanged(location, &value, 1)) {
        glUniform1f(location, value);
    }
}

void CGlStateCache::Uniform3f(GLint location, float x, float y, float z) {
    const float v[3] = {x, y, z};
    if (UniformChanged(location, v, 3)) {
        glUniform3f(location, x, y, z);
    }
}

void CGlStateCache::Uniform4f(GLint location, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    if (UniformChanged(location, v, 4)) {
        glUniform4f(location, x, y, z, w);
    }
}

// Needs 16 floats in column order, as GL_FALSE tells GL not to transpose them.
void CGlStateCache::UniformMatrix4(GLint location, const float* values) {
    if (UniformChanged(location, values, 16)) {
        glUniformMatrix4fv(location, 1, GL_FALSE, values);
    }
}

}  // namespace qmxsdl
