/*
 * Collects the transforms, render states, stage states, textures and material that callers set one
 * at a time, and turns each draw into an SDrawCall for the CRenderDevice. The transform, state and
 * texture setters change members alone; a draw then takes a snapshot of them with FillCall and
 * hands it to Submit, which skips invisible draws and uploads missing textures first. Mesh draws
 * go through RenderSubMesh part by part, and buffer draws through DrawPrimitive or
 * DrawPrimitiveUP. Init must succeed before textures get device copies, and it uploads the ones
 * made earlier. Release gives the device copies back, while the texture objects live on until the
 * destructor.
 */
#include "qmxcore/RenderSystem.h"

#include <algorithm>
#include <string_view>

#include "qmxcore/DebugLog.h"
#include "qmxcore/InvisibleDraw.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/ModelFile.h"
#include "qmxcore/Texture.h"

namespace qmxcore {

namespace {
const char* const kRenderSystemSource = "engine/RenderSystem";
}

CRenderSystem::CRenderSystem(std::unique_ptr<CRenderDevice> device)
    : mDevice(std::move(device)), mRenderStates(kRenderStateCount, 0) {
    // Both stage tables get their full size here, because SetTextureStageState checks its index
    // against kTextureStageStateCount and not against the size of the vector.
    for (auto& stage : mStageStates) {
        stage.assign(kTextureStageStateCount, 0);
    }
    AddBuiltInSetings();
    mRenderStates[kRsZEnable] = 0;
    mRenderStates[kRsLighting] = 1;
    BindRenderSeting(0);
}

CRenderSystem::~CRenderSystem() {
    // Release has to come first: it still needs the texture objects to delete their device copies
    // and to clear mOwner.
    Release();
    // Whatever is still held dies with the render system; objects that still point at
    // these textures must have been deleted first (the core goes last).
    for (auto& [key, texture] : mTextures) {
        // The map holds raw pointers, so its textures are deleted by hand whatever their mRefs.
        // LoadTexture files into this map and CreateTexture into mCreatedTextures, so the two
        // loops do not meet the same object.
        delete texture;
    }
    mTextures.clear();
    for (CTexture* texture : mCreatedTextures) {
        delete texture;
    }
    mCreatedTextures.clear();
}

// Fills modes with what the device offers from the minimum size up and returns how many there are,
// or 0 without a device. The format and bits are ignored.
int CRenderSystem::FindMode(std::vector<SDisplayModeI>& modes, int /*format*/, int /*bits*/,
                            int minWidth, int minHeight, int fullScreen) {
    modes.clear();
    if (!mDevice) {
        return 0;
    }
    for (SDisplayModeI& mode : mDevice->FindModes(minWidth, minHeight, fullScreen)) {
        // Both sides must reach the minimum: with 1024 x 768 asked, a 1280 x 720 mode is dropped
        // because of its height. The check is made here, so it holds whatever the device returned.
        if (mode.width >= minWidth && mode.height >= minHeight) {
            std::sort(mode.refreshRates.begin(), mode.refreshRates.end());
            modes.push_back(std::move(mode));
        }
    }
    return static_cast<int>(modes.size());
}

// Returns -1 without a device, the device's own negative code when it fails, and 1 on success. The
// window, the parameters and mInit change only after the device is up, so a failed call leaves
// them as they were.
int CRenderSystem::Init(CWindowSystem* window, const SDeviceParams& params) {
    if (!mDevice) {
        LogMessage(ELogSeverity::Error, kRenderSystemSource, __LINE__, L"No render device.");
        return -1;
    }
    const int result = mDevice->Init(window, params);
    if (result < 0) {
        LogMessage(ELogSeverity::Error, kRenderSystemSource, __LINE__,
                   L"Init render device %i x %i.", params.width, params.height);
        return result;
    }
    mWindow = window;
    mParams = params;
    // PutTextureOnDevice, TextureUnlocked and TakeTextureOffDevice test this flag before they
    // touch the device; until it is set they only change mLoaded.
    mInit = true;
    // Textures made before the device existed get their device copies now.
    for (auto& [key, texture] : mTextures) {
        // A texture loaded without loadNow is still unmarked and is passed over here; Submit
        // uploads it at its first draw.
        if (texture->mLoaded) {
            mDevice->UploadTexture(*texture);
        }
    }
    for (CTexture* texture : mCreatedTextures) {
        mDevice->UploadTexture(*texture);
    }
    return 1;
}

namespace {
SDeviceParams FromDevInit(const SDevInitParams& p) {
    SDeviceParams params;
    params.width = p.Width;
    params.height = p.Height;
    params.fullScreen = p.FullScreen;
    params.refreshRate = p.RefreshRate;
    params.antialiasing = p.Antialising;
    return params;
}
}  // namespace

int CRenderSystem::Init(CWindowSystem* window, const SDevInitParams& params) {
    return Init(window, FromDevInit(params));
}

int CRenderSystem::ReInit(CWindowSystem* window, const SDevInitParams& params, int flag) {
    return ReInit(window, FromDevInit(params), flag);
}

// Works only after a successful Init. When the device refuses, mWindow and mParams keep their last
// good values and mInit stays true.
int CRenderSystem::ReInit(CWindowSystem* window, const SDeviceParams& params, int flag) {
    if (!mDevice || !mInit) {
        return -1;
    }
    const int result = mDevice->ReInit(window, params, flag);
    if (result < 0) {
        return result;
    }
    mWindow = window;
    mParams = params;
    return 1;
}

int CRenderSystem::TestCooperativeLevel() {
    return mDevice ? mDevice->TestCooperativeLevel() : -1;
}

// Any negative answer counts as lost, and so does a missing device, for which TestCooperativeLevel
// gives -1.
bool CRenderSystem::IsDeviceLost() {
    return TestCooperativeLevel() < 0;
}

int CRenderSystem::Clear(uint32_t color) {
    return mDevice ? mDevice->Clear(color) : -1;
}

int CRenderSystem::Begin() {
    if (!mDevice) {
        return -1;
    }
    const int result = mDevice->Begin();
    // The flag follows the device's answer, so a Begin that failed does not count as an open
    // frame.
    mInFrame = result >= 0;
    return result;
}

int CRenderSystem::End() {
    mInFrame = false;
    return mDevice ? mDevice->End() : -1;
}

// Takes the textures and vertex buffers off the device, then shuts the device down. The order
// matters: the vertex handles are stored in the buffers, so they must be handed back before
// mVertexBuffers is cleared, and the device must still be up to take them.
void CRenderSystem::Release() {
    for (int stage = 0; stage < 2; ++stage) {
        mStageTextures[stage] = nullptr;
    }
    if (mDevice) {
        for (auto& [key, texture] : mTextures) {
            mDevice->DeleteTexture(*texture);
        }
        for (CTexture* texture : mCreatedTextures) {
            mDevice->DeleteTexture(*texture);
        }
        for (auto& buffer : mVertexBuffers) {
            if (buffer->mDeviceHandle) {
                mDevice->DeleteVertices(buffer->mDeviceHandle);
            }
        }
    }
    // Meshes still held by objects keep pointers to their textures; those stay valid as
    // objects are released before the render system (the core deletes it last).
    for (auto& [key, texture] : mTextures) {
        // Without an owner, Load and UnLoad return 0 and Unlock uploads nothing, so a texture that
        // is still held no longer calls back into this object.
        texture->mOwner = nullptr;
    }
    for (CTexture* texture : mCreatedTextures) {
        texture->mOwner = nullptr;
    }
    mVertexBuffers.clear();
    mModelFiles.clear();
    // A device whose Init never succeeded is not shut down. The device object itself is kept
    // either way.
    if (mDevice && mInit) {
        mDevice->Release();
    }
    mInit = false;
}

void CRenderSystem::AddLogInfoForBuffers() {
    for (const SBufferInfo& info : mBufferInfos) {
        LogMessage(ELogSeverity::Info, kRenderSystemSource, __LINE__,
                   L"Buffer kind %i format %u count %i bytes %u.", info.kind, info.fvf, info.count,
                   info.bytes);
    }
    // This is the number of buffers held now; those given to ReleaseVertexBuffer have left the
    // list.
    LogMessage(ELogSeverity::Info, kRenderSystemSource, __LINE__, L"Vertex buffers created %i.",
               static_cast<int>(mVertexBuffers.size()));
}

// --- 2D space ---

void CRenderSystem::SetSizeGraphicsInfo(float width, float height) {
    mBaseWidth = width;
    mBaseHeight = height;
}

void CRenderSystem::Set2DSizeInfo(float width, float height) {
    m2DWidth = width;
    m2DHeight = height;
}

void CRenderSystem::Set2DOrthoInfo(float width, float height) {
    mOrthoWidth = width;
    mOrthoHeight = height;
}

void CRenderSystem::UpdateWideKoef() {
    // How much of the 2D space the orthographic view shows; 1 while both are the same.
    mWideKoefX = m2DWidth > 0.0f ? mOrthoWidth / m2DWidth : 1.0f;
    // Call this after Set2DSizeInfo or Set2DOrthoInfo, which do not update the factors themselves.
    // An ortho width of 1280 over a 2D width of 1024 gives 1.25, and a 2D size of zero or less
    // gives 1 instead of a division by zero.
    mWideKoefY = m2DHeight > 0.0f ? mOrthoHeight / m2DHeight : 1.0f;
}

void CRenderSystem::UpdateSizeDesktop(int /*rotated*/) {}

// --- transforms and states ---

void CRenderSystem::SetTransform(int state, const qmxmath::Mat4& matrix) {
    switch (state) {
        case kTransformWorld:
            mWorld = matrix;
            // A plain world matrix ends the 2D mode that SetTransform3DWorld2D and
            // SetTransform2DWorld2D turn on.
            mWorld2D = false;
            break;
        case kTransformView:
            mView = matrix;
            break;
        case kTransformProjection:
            mProjection = matrix;
            break;
        case kTransformTexture0:
            mTextureTransform[0] = matrix;
            break;
        case kTransformTexture1:
            mTextureTransform[1] = matrix;
            break;
        default:
            break;
    }
}

// Returns a reference into this object, so a caller that needs the old matrix after the next
// SetTransform must copy it. The fallback for an unknown state is static so that its reference
// outlives the call.
const qmxmath::Mat4& CRenderSystem::GetTransform(int state) const {
    static const qmxmath::Mat4 identity;
    switch (state) {
        case kTransformWorld:
            return mWorld;
        case kTransformView:
            return mView;
        case kTransformProjection:
            return mProjection;
        case kTransformTexture0:
            return mTextureTransform[0];
        case kTransformTexture1:
            return mTextureTransform[1];
        default:
            return identity;
    }
}

// Writes the same mWorld that SetTransform uses. The 2D flag stays on, and reaches each draw as
// render2D, until SetTransform is called with kTransformWorld.
void CRenderSystem::SetTransform3DWorld2D(const qmxmath::Mat4& world, int /*flag*/) {
    mWorld = world;
    mWorld2D = true;
}

void CRenderSystem::SetTransform2DWorld2D(const qmxmath::Mat4& world) {
    mWorld = world;
    mWorld2D = true;
}

// An index out of range is ignored here and reads back as 0 in GetRenderState.
void CRenderSystem::SetRenderState(int state, uint32_t value) {
    if (state >= 0 && state < kRenderStateCount) {
        mRenderStates[state] = value;
    }
}

uint32_t CRenderSystem::GetRenderState(int state) const {
    return state >= 0 && state < kRenderStateCount ? mRenderStates[state] : 0;
}

void CRenderSystem::SetTextureStageState(int stage, int type, uint32_t value) {
    if (stage >= 0 && stage < 2 && type >= 0 && type < kTextureStageStateCount) {
        mStageStates[stage][type] = value;
    }
}

uint32_t CRenderSystem::GetTextureStageState(int stage, int type) const {
    if (stage >= 0 && stage < 2 && type >= 0 && type < kTextureStageStateCount) {
        return mStageStates[stage][type];
    }
    return 0;
}

// Takes no reference: the caller must keep the texture alive. ReleaseTexture empties the stage
// when the last reference goes, so a deleted texture does not stay bound.
void CRenderSystem::SetTexture(int stage, CTexture* texture) {
    if (stage >= 0 && stage < 2) {
        mStageTextures[stage] = texture;
    }
}

CTexture* CRenderSystem::GetTexture(int stage) const {
    return stage >= 0 && stage < 2 ? mStageTextures[stage] : nullptr;
}

void CRenderSystem::SetZEnable(int enable) {
    mRenderStates[kRsZEnable] = enable ? 1 : 0;
}

void CRenderSystem::SetMaterial(const SMaterial& material) {
    mMaterial = material;
}

// --- draws ---

void CRenderSystem::FillCall(SDrawCall& call) const {
    // Matrices, texture pointers and the material are copied into the call, so RenderSubMesh can
    // replace them for one draw without changing the state kept here.
    call.world = mWorld;
    call.view = mView;
    call.projection = mProjection;
    for (int stage = 0; stage < 2; ++stage) {
        call.textureTransform[stage] = mTextureTransform[stage];
        call.textureTransformFlags[stage] = mStageStates[stage][kTssTextureTransformFlags];
        // The stage states, like the light and the render states below, go in as pointers to live
        // members, so the call must be submitted before any of them changes.
        call.stageStates[stage] = mStageStates[stage].data();
        call.textures[stage] = mStageTextures[stage];
    }
    call.material = mMaterial;
    call.light = &mLight;
    call.renderStates = mRenderStates.data();
    call.setting = mBoundSeting;
    // Depth testing is on when either the render state or the bound setting asks for it:
    // SetZEnable(0) does not switch it off under a setting whose zTest is true. With no setting
    // found, the state alone decides.
    call.zTest = mRenderStates[kRsZEnable] != 0;
    call.seting = GetRenderSeting(mBoundSeting);
    if (call.seting) {
        call.zTest = call.zTest || call.seting->zTest;
    }
    call.render2D = mWorld2D;
}

int CRenderSystem::Submit(SDrawCall& call) {
    // Tested before anything else, so an invisible draw neither uploads its textures nor counts in
    // mDrawCount. It returns 1, the same as success, because the caller has nothing to handle.
    if (mSkipInvisible && IsInvisibleDraw(call)) {
        ++mSkippedDraws;
        return 1;
    }
    ++mDrawCount;
    // A texture loaded later, or unloaded and still drawn, goes onto the device now.
    for (CTexture* texture : call.textures) {
        if (texture && !texture->mLoaded) {
            PutTextureOnDevice(*texture);
        }
    }
    return mDevice ? mDevice->Draw(call) : -1;
}

// Returns -1 for null, for an unknown name and while mRefusals.declarations is set. The match is
// exact, including case.
int CRenderSystem::GetDeclarationID(const wchar_t* name) const {
    if (!name || mRefusals.declarations) {
        return -1;
    }
    const std::wstring_view text(name);  // asked per particle draw: no copy
    if (text == L"XYZDiffuseTex1") {
        return kDeclXYZDiffuseTex1;
    }
    if (text == L"XYZTex1") {
        return kDeclXYZTex1;
    }
    return -1;
}

// The id is kept for DrawPrimitiveUP, which picks its vertex format from it. An unknown id leaves
// the previous one in force.
int CRenderSystem::BindDeclaration(int id) {
    if (id != kDeclXYZDiffuseTex1 && id != kDeclXYZTex1) {
        return -1;
    }
    mDeclaration = id;
    return 1;
}

namespace {

// Vertices a draw of `count` primitives uses.
uint64_t VerticesFor(int primitiveType, uint64_t count) {
    // Zero has to be caught first, or a strip of no triangles would come out as 0 + 2 vertices.
    // For 4 triangles a list needs 12 vertices and a strip or fan 6.
    if (count == 0) {
        return 0;
    }
    switch (primitiveType) {
        case kPrimPointList:
            return count;
        case kPrimLineList:
            return count * 2;
        case kPrimLineStrip:
            return count + 1;
        case kPrimTriangleList:
            return count * 3;
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
            return count + 2;
        // An unknown type counts as no vertices, which makes both callers refuse the draw.
        default:
            return 0;
    }
}

}  // namespace

// Draws from the buffer, offset and stride last given to SetVertexBuffer. Returns -1 with no
// buffer, a zero stride, or a range that runs past the end of the buffer.
int CRenderSystem::DrawPrimitive(int primitiveType, uint32_t startVertex, uint32_t primitiveCount) {
    CVertexBuffer* buffer = mStream.buffer;
    if (!buffer || mStream.stride == 0) {
        return -1;
    }
    const uint64_t vertices = VerticesFor(primitiveType, primitiveCount);
    // With offset 48, stride 24 and startVertex 2, first is 96; two listed triangles then need 6 *
    // 24 = 144 bytes, so the buffer must hold at least 240.
    const uint64_t first = uint64_t(mStream.offset) + uint64_t(startVertex) * mStream.stride;
    if (vertices == 0 || first + vertices * mStream.stride > buffer->mBytes.size()) {
        return -1;
    }
    SDrawCall call;
    call.kind = EDrawKind::Primitive;
    call.primitiveType = primitiveType;
    call.primitiveCount = static_cast<int>(primitiveCount);
    call.fvf = buffer->mFvf;
    call.stride = mStream.stride;
    call.vertices = buffer->mBytes.data() + first;
    call.vertexCount = static_cast<uint32_t>(vertices);
    call.vertexHandle = buffer->mDeviceHandle;
    call.vertexVersion = buffer->mVersion;
    FillCall(call);
    call.alpha = mMaterial.diffuse.a;
    return Submit(call);
}

// Draws from the caller's memory, which must hold the vertex count times stride bytes, as nothing
// here can check it. At most 16777216 vertices are taken: 5592405 listed triangles pass and one
// more is refused.
int CRenderSystem::DrawPrimitiveUP(int primitiveType, uint32_t primitiveCount, const void* vertices,
                                   uint32_t stride) {
    const uint64_t count = VerticesFor(primitiveType, primitiveCount);
    if (!vertices || stride == 0 || count == 0 || count > (1u << 24)) {
        return -1;
    }
    SDrawCall call;
    call.kind = EDrawKind::PrimitiveUP;
    call.primitiveType = primitiveType;
    call.primitiveCount = static_cast<int>(primitiveCount);
    // Any declaration other than kDeclXYZTex1 gives the format with a diffuse colour.
    call.fvf = mDeclaration == kDeclXYZTex1 ? kFvfXYZTex1 : kFvfXYZDiffuseTex1;
    call.stride = stride;
    call.vertices = vertices;
    call.vertexCount = static_cast<uint32_t>(count);
    FillCall(call);
    call.alpha = mMaterial.diffuse.a;
    return Submit(call);
}

// Draws one part of a mesh; RenderMesh and RenderMeshEx differ only in the switches they pass. A
// part without vertices returns 0 and sends nothing. The setting and stage states must be in place
// before FillCall, and the part's textures and material go in after it.
int CRenderSystem::RenderSubMesh(const std::wstring& what, CSubMesh& sub, bool bindTextures,
                                 bool bindSeting, bool useMaterial, float alpha) {
    if (sub.mVertices.empty()) {
        return 0;
    }
    if (bindSeting) {
        BindRenderSeting(sub.mRenderSeting);
    }
    // The part's own filter and address modes ride on the setting.
    for (int stage = 0; stage < 2; ++stage) {
        // These values go into the shared stage tables, so they stay in force after this draw
        // until something sets them again.
        const uint32_t filter = sub.mSmooth ? kTexfLinear : kTexfPoint;
        mStageStates[stage][kTssMagFilter] = filter;
        mStageStates[stage][kTssMinFilter] = filter;
        const uint32_t address = sub.mClamp ? kTaddressClamp : kTaddressWrap;
        mStageStates[stage][kTssAddressU] = address;
        mStageStates[stage][kTssAddressV] = address;
    }
    SDrawCall call;
    call.kind = EDrawKind::Mesh;
    call.what = what;
    call.primitiveType = sub.mPrimitiveType;
    call.primitiveCount = sub.GetPrimitiveCount();
    call.vertices = sub.mVertices.data();
    call.vertexCount = static_cast<uint32_t>(sub.mVertices.size());
    // A null index pointer marks a part drawn straight from its vertices in order.
    call.indices = sub.mIndices.empty() ? nullptr : sub.mIndices.data();
    call.indexCount = static_cast<uint32_t>(sub.mIndices.size());
    call.vertexHandle = sub.mDeviceHandle;
    call.vertexVersion = sub.mVersion;
    FillCall(call);
    // FillCall has already filled in the bound stage textures. The part's own replace them for
    // this call alone, even where they are null.
    if (bindTextures) {
        call.textures[0] = sub.mTextures[0];
        call.textures[1] = sub.mTextures[1];
    }
    if (useMaterial) {
        // A part alpha of 0.5 with a bound diffuse alpha of 0.8 gives 0.4 in call.alpha, while
        // call.material keeps its 0.8.
        call.alpha = alpha * mMaterial.diffuse.a;
    } else {
        // The part's own material, its alpha times the part alpha.
        call.material = sub.mMaterial;
        call.alpha = alpha * sub.mMaterial.diffuse.a;
        call.material.diffuse.a = call.alpha;
    }
    return Submit(call);
}

// With keepTextures at 0 the parts bring their own textures, otherwise the bound ones are used.
// The results of single parts are dropped, so any mesh that is not null returns 1.
int CRenderSystem::RenderMesh(CMesh* mesh, int keepTextures, int bindSeting) {
    if (!mesh) {
        return -1;
    }
    for (auto& sub : mesh->mSubMeshes) {
        RenderSubMesh(mesh->mName, *sub, keepTextures == 0, bindSeting != 0, false, sub->mAlpha);
    }
    return 1;
}

// Note that keepSeting runs opposite to bindSeting in RenderMesh: here 0 binds the part's setting.
// With applyAlpha at 0 the part alpha counts as 1, and useMaterial draws with the material from
// SetMaterial.
int CRenderSystem::RenderMeshEx(CMesh* mesh, int keepTextures, int keepSeting, int useMaterial,
                                int applyAlpha, int /*applyStates*/) {
    if (!mesh) {
        return -1;
    }
    for (auto& sub : mesh->mSubMeshes) {
        RenderSubMesh(mesh->mName, *sub, keepTextures == 0, keepSeting == 0, useMaterial != 0,
                      applyAlpha ? sub->mAlpha : 1.0f);
    }
    return 1;
}

}  // namespace qmxcore
