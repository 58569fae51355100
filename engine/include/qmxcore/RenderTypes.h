#pragma once
// Numbers the game passes to the render system: the Direct3D 9 values it was written
// against (transform states, render states, texture stage states, vertex formats). Our
// devices read them; nothing here calls a graphics API.
#include <cstdint>

namespace qmxcore {

// Transform states.
enum ETransformState : int {
    kTransformView = 2,
    kTransformProjection = 3,
    kTransformTexture0 = 16,
    kTransformTexture1 = 17,
    kTransformWorld = 256,
};

// Render states the game and the render settings touch.
enum ERenderState : int {
    kRsZEnable = 7,
    kRsZWriteEnable = 14,
    kRsAlphaTestEnable = 15,
    kRsSrcBlend = 19,
    kRsDestBlend = 20,
    kRsCullMode = 22,
    kRsZFunc = 23,
    kRsAlphaRef = 24,
    kRsAlphaFunc = 25,
    kRsAlphaBlendEnable = 27,
    kRsSpecularEnable = 29,
    kRsTextureFactor = 60,
    kRsLighting = 137,
    kRsAmbient = 139,
    kRsColorWriteEnable = 168,
    kRenderStateCount = 256,
};

enum EBlend : uint32_t {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
};

enum ECull : uint32_t { kCullNone = 1, kCullCW = 2, kCullCCW = 3 };

enum ECompare : uint32_t {
    kCmpNever = 1,
    kCmpLess = 2,
    kCmpEqual = 3,
    kCmpLessEqual = 4,
    kCmpGreater = 5,
    kCmpNotEqual = 6,
    kCmpGreaterEqual = 7,
    kCmpAlways = 8,
};

// Texture stage states (and the sampler states we keep beside them).
enum ETextureStageState : int {
    kTssColorOp = 1,
    kTssColorArg1 = 2,
    kTssColorArg2 = 3,
    kTssAlphaOp = 4,
    kTssAlphaArg1 = 5,
    kTssAlphaArg2 = 6,
    kTssTexCoordIndex = 11,
    kTssTextureTransformFlags = 24,
    // Sampler states, kept with the stage (the game never sets them apart).
    kTssAddressU = 101,
    kTssAddressV = 102,
    kTssMagFilter = 105,
    kTssMinFilter = 106,
    kTextureStageStateCount = 128,
};

enum ETextureOp : uint32_t {
    kTopDisable = 1,
    kTopSelectArg1 = 2,
    kTopSelectArg2 = 3,
    kTopModulate = 4,
    kTopModulate2x = 5,
    kTopModulate4x = 6,
    kTopAdd = 7,
    kTopAddSigned = 8,
    kTopSubtract = 10,
};

enum ETextureArg : uint32_t { kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2, kTaTFactor = 3 };
enum ETextureAddress : uint32_t { kTaddressWrap = 1, kTaddressMirror = 2, kTaddressClamp = 3 };
enum ETextureFilter : uint32_t { kTexfNone = 0, kTexfPoint = 1, kTexfLinear = 2 };

enum EPrimitiveType : int {
    kPrimPointList = 1,
    kPrimLineList = 2,
    kPrimLineStrip = 3,
    kPrimTriangleList = 4,
    kPrimTriangleStrip = 5,
    kPrimTriangleFan = 6,
};

// Flexible vertex formats the game names.
constexpr uint32_t kFvfXYZ = 0x002;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfTex1 = 0x100;
constexpr uint32_t kFvfXYZDiffuseTex1 = kFvfXYZ | kFvfDiffuse | kFvfTex1;  // 0x142 = 322
constexpr uint32_t kFvfXYZTex1 = kFvfXYZ | kFvfTex1;                       // 0x102 = 258

// Texture formats (22, X8R8G8B8, is DevInitParams.h's kFormatX8R8G8B8).
constexpr int kFormatA8R8G8B8 = 21;

// Lock flag: read only.
constexpr uint32_t kLockReadOnly = 0x10;

// The vertex of every mesh part: 24 bytes, position first.
struct SVertexXYZDiffuseTex1 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t diffuse = 0xFFFFFFFF;  // ARGB
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(SVertexXYZDiffuseTex1) == 24);

struct SVertexXYZTex1 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(SVertexXYZTex1) == 20);

struct SColorValue {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

struct SMaterial {
    SColorValue diffuse;
    SColorValue ambient;
    SColorValue specular{0.0f, 0.0f, 0.0f, 0.0f};
    SColorValue emissive{0.0f, 0.0f, 0.0f, 0.0f};
    float power = 0.0f;
};

struct SLight {
    int type = 3;  // 1 point, 2 spot, 3 directional
    SColorValue diffuse;
    SColorValue ambient{0.0f, 0.0f, 0.0f, 1.0f};
    SColorValue specular;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, -1.0f, 0.0f};
    float range = 1000.0f;
    float attenuation[3] = {1.0f, 0.0f, 0.0f};
    bool enabled = false;
};

}  // namespace qmxcore
