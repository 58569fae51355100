#pragma once
// The headless render device: draws nothing and needs no GPU or window. It does not
// rasterise, check shaders or keep device memory. Tests that switch recording on get each
// draw recorded (what, texture, world transform, alpha, render setting), the newest up to
// a limit; the game leaves it off.
#include <string>
#include <vector>

#include "qmxcore/BoundedRecord.h"
#include "qmxcore/RenderDevice.h"
#include "qmxmath/Mat4.h"

namespace qmxnull {

struct SDrawRecord {
    qmxcore::EDrawKind kind = qmxcore::EDrawKind::Mesh;
    std::wstring what;     // mesh name
    std::wstring texture;  // stage 0 texture name ("" none, "<created>" a made one)
    qmxmath::Mat4 world;
    float alpha = 1.0f;
    std::wstring setting;  // bound render setting
    int primitiveType = 0;
    int primitiveCount = 0;
    bool render2D = false;
    bool zTest = false;
    int frame = 0;  // Begin calls before this draw
    qmxcore::SMaterial material;
    // Stage 0's texture transform and its flags (0 off, 2 two coordinates).
    qmxmath::Mat4 textureTransform;
    uint32_t textureTransformFlags = 0;
    // Stage 1: its texture, texture transform and flags, and its coordinate index (the high
    // word asks for generated coordinates).
    std::wstring texture1;
    qmxmath::Mat4 textureTransform1;
    uint32_t textureTransformFlags1 = 0;
    uint32_t texCoordIndex1 = 0;
};

class CNullRenderDevice : public qmxcore::CRenderDevice {
public:
    int Init(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params) override;
    int ReInit(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params,
               int flag) override;
    int TestCooperativeLevel() override { return mLost ? -1 : 0; }
    std::vector<qmxcore::SDisplayModeI> FindModes(int minWidth, int minHeight,
                                                  int fullScreen) override;
    int Clear(uint32_t color) override;
    int Begin() override;
    int End() override;
    void Release() override { mInit = false; }
    void UploadTexture(qmxcore::CTexture& texture) override;
    void DeleteTexture(qmxcore::CTexture& texture) override;
    void DeleteVertices(uintptr_t /*handle*/) override {}
    int Draw(const qmxcore::SDrawCall& call) override;

    // For tests: off until switched on; on, the newest `limit` draws are kept.
    void SetRecording(bool on, size_t limit = qmxcore::TBoundedRecord<SDrawRecord>::kDefaultLimit) {
        mDraws.SetOn(on, limit);
    }
    bool IsRecording() const { return mDraws.IsOn(); }
    const std::vector<SDrawRecord>& GetDraws() const { return mDraws.Items(); }
    // Draws dropped past the limit since the last ClearDraws.
    uint64_t GetDroppedDraws() const { return mDraws.GetDropped(); }
    void ClearDraws() { mDraws.Clear(); }
    void SetLost(bool lost) { mLost = lost; }
    // Init and ReInit fail while set (a machine without a usable device).
    void SetFailInit(bool fail) { mFailInit = fail; }
    void SetModes(std::vector<qmxcore::SDisplayModeI> modes) { mModes = std::move(modes); }
    int GetFrames() const { return mFrames; }
    int GetUploads() const { return mUploads; }
    uint32_t GetClearColor() const { return mClearColor; }
    const qmxcore::SDeviceParams& GetParams() const { return mParams; }
    bool IsInit() const { return mInit; }

private:
    qmxcore::TBoundedRecord<SDrawRecord> mDraws;
    std::vector<qmxcore::SDisplayModeI> mModes;
    qmxcore::SDeviceParams mParams;
    bool mLost = false;
    bool mFailInit = false;
    bool mInit = false;
    int mFrames = 0;
    int mUploads = 0;
    uint32_t mClearColor = 0;
};

}  // namespace qmxnull
