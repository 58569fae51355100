#pragma once
// The shader program that stands in for the fixed pipeline the game was written for:
// row-vector world/view/projection, two texture stages with their operations, texture
// transforms and camera-space coordinate generation, material tint and alpha, one
// directional light with the global ambient, alpha test.
// LIMITATIONS: no specular, fog, point sprites or pre-transformed (RHW) vertices; the
// stage temp register is not kept.
#include <epoxy/gl.h>

namespace qmxsdl {

// Where the vertex attributes go.
enum EGlAttribute : GLuint {
    kAttribPosition = 0,
    kAttribColor = 1,
    kAttribTexCoord = 2,
    kAttribNormal = 3,
};

struct SGlFixedUniforms {
    GLint worldViewProj = -1;
    GLint worldView = -1;
    GLint world = -1;
    GLint texMatrix[2] = {-1, -1};
    GLint texCount[2] = {-1, -1};
    GLint texGen[2] = {-1, -1};
    GLint texDivide[2] = {-1, -1};
    GLint hasTexture[2] = {-1, -1};
    GLint colorOp[2] = {-1, -1};
    GLint colorArg1[2] = {-1, -1};
    GLint colorArg2[2] = {-1, -1};
    GLint alphaOp[2] = {-1, -1};
    GLint alphaArg1[2] = {-1, -1};
    GLint alphaArg2[2] = {-1, -1};
    GLint material = -1;
    GLint tFactor = -1;
    GLint lighting = -1;
    GLint hasColor = -1;
    GLint hasNormal = -1;
    GLint litBase = -1;
    GLint lightDiffuse = -1;
    GLint lightDirection = -1;
    GLint alphaTest = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
};

// The fragment stage's settings of a draw: its stages' operations and arguments, which
// stages hold a texture, the projected divide and the alpha test. Unused stages read 0.
struct SGlFragmentKey {
    int hasTexture[2] = {0, 0};
    int texDivide[2] = {0, 0};
    int colorOp[2] = {0, 0};
    int colorArg1[2] = {0, 0};
    int colorArg2[2] = {0, 0};
    int alphaOp[2] = {0, 0};
    int alphaArg1[2] = {0, 0};
    int alphaArg2[2] = {0, 0};
    int alphaTest = 0;
    int alphaFunc = 0;
    bool operator==(const SGlFragmentKey&) const = default;
};

class CGlFixedProgram {
public:
    ~CGlFixedProgram();
    // Compiles and links; false (logged) on failure. Needs a current context, and leaves
    // the program in use. With a key the fragment stage's settings are constants of the
    // program (its uniforms for them are absent) instead of uniforms.
    bool Build(const SGlFragmentKey* key = nullptr);
    void Release();
    GLuint GetProgram() const { return mProgram; }
    const SGlFixedUniforms& GetUniforms() const { return mUniforms; }

private:
    GLuint mProgram = 0;
    SGlFixedUniforms mUniforms;
};

}  // namespace qmxsdl
