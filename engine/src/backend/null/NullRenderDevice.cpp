// The recording render device: no GPU, no window, no pixels; draws become records.
#include "NullRenderDevice.h"

#include "qmxcore/RenderSeting.h"
#include "qmxcore/Texture.h"

namespace qmxnull {

// Refuses a width or height of zero or less. A failed call leaves the earlier parameters and the
// initialised state as they were.
int CNullRenderDevice::Init(qmxcore::CWindowSystem* /*window*/,
                            const qmxcore::SDeviceParams& params) {
    if (mFailInit || params.width <= 0 || params.height <= 0) {
        return -1;
    }
    mParams = params;
    mInit = true;
    return 1;
}

// Applies the same checks as a first start and does not end a lost state; only SetLost changes
// that.
int CNullRenderDevice::ReInit(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params,
                              int /*flag*/) {
    return Init(window, params);
}

std::vector<qmxcore::SDisplayModeI> CNullRenderDevice::FindModes(int /*minWidth*/,
                                                                 int /*minHeight*/,
                                                                 int /*fullScreen*/) {
    if (mModes.empty()) {
        // A plain desktop: what a headless run offers unless a test sets others.
        return {{800, 600, {60}}, {1024, 768, {60}}, {1280, 960, {60}}, {1280, 1024, {60}}};
    }
    return mModes;
}

int CNullRenderDevice::Clear(uint32_t color) {
    // The colour is remembered even when the device is lost and the call fails.
    mClearColor = color;
    return mLost ? -1 : 1;
}

int CNullRenderDevice::Begin() {
    if (mLost) {
        return -1;
    }
    // Counts only calls that succeed. Draws after the first successful Begin carry frame 1, and
    // draws before it carry 0.
    ++mFrames;
    return 1;
}

int CNullRenderDevice::End() {
    return mLost ? -1 : 1;
}

void CNullRenderDevice::UploadTexture(qmxcore::CTexture& /*texture*/) {
    // Counts calls, so a texture uploaded twice adds two.
    ++mUploads;
}

void CNullRenderDevice::DeleteTexture(qmxcore::CTexture& /*texture*/) {}

int CNullRenderDevice::Draw(const qmxcore::SDrawCall& call) {
    // The lost test comes before the recording test, so a lost device fails the draw whether or
    // not recording is on, and no record is added.
    if (mLost) {
        return -1;
    }
    // With recording off the draw still reports success, and the cost of building a record is
    // avoided.
    if (!mDraws.IsOn()) {
        return 1;
    }
    SDrawRecord record;
    record.kind = call.kind;
    record.what = call.what;
    if (const qmxcore::CTexture* texture = call.textures[0]) {
        // The placeholder keeps an unnamed texture apart from no texture at all, which leaves the
        // field empty.
        record.texture = texture->GetName().empty() ? L"<created>" : texture->GetName();
    }
    record.world = call.world;
    record.alpha = call.alpha;
    // A call without a render setting leaves the recorded name empty.
    if (call.seting) {
        record.setting = call.seting->name;
    }
    record.primitiveType = call.primitiveType;
    record.primitiveCount = call.primitiveCount;
    record.render2D = call.render2D;
    record.zTest = call.zTest;
    record.frame = mFrames;
    record.material = call.material;
    record.textureTransform = call.textureTransform[0];
    record.textureTransformFlags = call.textureTransformFlags[0];
    if (const qmxcore::CTexture* texture = call.textures[1]) {
        record.texture1 = texture->GetName().empty() ? L"<created>" : texture->GetName();
    }
    record.textureTransform1 = call.textureTransform[1];
    record.textureTransformFlags1 = call.textureTransformFlags[1];
    // Stage 1 may come without a state table, and the index is then recorded as 0.
    record.texCoordIndex1 =
        call.stageStates[1] ? call.stageStates[1][qmxcore::kTssTexCoordIndex] : 0;
    mDraws.Add(std::move(record));
    return 1;
}

}  // namespace qmxnull
