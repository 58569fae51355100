#pragma once
// The one shader program that stands in for the fixed pipeline the game was written for:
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

class CGlFixedProgram {
public:
    ~CGlFixedProgram();
    // Compiles and links; false (logged) on failure. Needs a current context.
    bool Build();
    void Release();
    GLuint GetProgram() const { return mProgram; }
    const SGlFixedUniforms& GetUniforms() const { return mUniforms; }

private:
    GLuint mProgram = 0;
    SGlFixedUniforms mUniforms;
};

}  // namespace qmxsdl
