#pragma once
// What the render system asks of a graphics device. The render system (front end) keeps
// every resource, state and transform; a device only turns a fully described draw into
// pixels. The null device records the draws instead, so tests can assert what was drawn.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qmxcore/RenderTypes.h"
#include "qmxmath/Mat4.h"

namespace qmxcore {

class CTexture;
class CWindowSystem;
struct SRenderSeting;

struct SDeviceParams {
    int width = 1280;
    int height = 960;
    int fullScreen = 0;
    int refreshRate = 60;
    int antialiasing = 0;
};

// A display mode the device offers: size and refresh rates (ascending).
struct SDisplayModeI {
    int width = 0;
    int height = 0;
    std::vector<int> refreshRates;
};

enum class EDrawKind { Mesh, Primitive, PrimitiveUP };

// One draw, with everything a device needs to make it. It owns nothing: names and
// settings are the render system's and the mesh's own, valid while Draw runs, so a draw
// costs no heap work.
struct SDrawCall {
    EDrawKind kind = EDrawKind::Mesh;
    std::wstring_view what;  // mesh name (meshes) or empty
    int primitiveType = kPrimTriangleList;
    int primitiveCount = 0;
    uint32_t fvf = kFvfXYZDiffuseTex1;
    uint32_t stride = sizeof(SVertexXYZDiffuseTex1);
    const void* vertices = nullptr;  // first vertex of the draw
    uint32_t vertexCount = 0;
    const uint32_t* indices = nullptr;  // null: not indexed
    uint32_t indexCount = 0;
    uintptr_t vertexHandle = 0;  // device copy of the vertices, when the source has one
    uint32_t vertexVersion = 0;
    std::array<CTexture*, 2> textures{};
    qmxmath::Mat4 world;
    qmxmath::Mat4 view;
    qmxmath::Mat4 projection;
    std::array<qmxmath::Mat4, 2> textureTransform{};
    std::array<uint32_t, 2> textureTransformFlags{};
    float alpha = 1.0f;  // material or mesh alpha
    SMaterial material;
    const SLight* light = nullptr;           // the scene light (used when lighting is on)
    const uint32_t* renderStates = nullptr;  // kRenderStateCount entries
    const uint32_t* stageStates[2] = {nullptr, nullptr};  // kTextureStageStateCount each
    int setting = -1;                                     // bound render setting id
    const SRenderSeting* seting = nullptr;                // that setting, null when none
    bool render2D = false;                                // drawn through the 2D world transform
    // Depth test: the game's SetZEnable, or a setting that asks for it (ZTest).
    bool zTest = false;
};

class CRenderDevice {
public:
    virtual ~CRenderDevice() = default;

    virtual int Init(CWindowSystem* window, const SDeviceParams& params) = 0;
    virtual int ReInit(CWindowSystem* window, const SDeviceParams& params, int flag) = 0;
    // Negative: the device is lost, draw nothing.
    virtual int TestCooperativeLevel() = 0;
    virtual std::vector<SDisplayModeI> FindModes(int minWidth, int minHeight, int fullScreen) = 0;
    virtual int Clear(uint32_t color) = 0;
    virtual int Begin() = 0;
    virtual int End() = 0;
    virtual void Release() = 0;

    // Resources: called when a texture is made or its pixels change, and before it goes.
    virtual void UploadTexture(CTexture& texture) = 0;
    virtual void DeleteTexture(CTexture& texture) = 0;
    virtual void DeleteVertices(uintptr_t handle) = 0;

    virtual int Draw(const SDrawCall& call) = 0;
};

// Defined by the linked backend (null or OpenGL).
std::unique_ptr<CRenderDevice> CreateRenderDevice();

}  // namespace qmxcore
