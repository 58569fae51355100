/*
 * Runs a fixed-capacity pool of particles on the CPU and draws them as textured quads from one
 * vertex buffer. The live particles fill the first mCount entries of mSlots, and the entries
 * behind them are spare objects that Emit reuses. Init builds the slots and render resources;
 * after that Update moves, ages and removes particles and then rewrites the vertices, and Render
 * draws the first mCount quads of the buffer. An Update therefore belongs between an Emit and the
 * next Render, or the new particle is drawn from whatever its quad held before.
 */
#include "Objects/Points.h"

#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/RenderTypes.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace points_system {

constexpr const char* kSource = "Source/Objects/Points";
constexpr uint32_t kBytesPerParticle =
    PointsSystem::kVerticesPerParticle * PointsSystem::kVertexStride;
constexpr uint32_t kManagedPool = 1;

void Error(int line, const wchar_t* message, int value = 0) {
    qmxcore::InitError(message, value);
    qmxcore::ErrorAddFileAndLine(kSource, line);
    qmxcore::AddDebugError();
}

// Corner signs along the side and up axes, vertex by vertex of a particle's two triangles.
constexpr float kSide[6] = {1.0f, 1.0f, -1.0f, -1.0f, -1.0f, 1.0f};
// Entries 0 and 5 are the same corner, and so are 2 and 3, because the two triangles share that
// diagonal. PreFill and FillVertices assign texture coordinates by the same vertex numbers, so a
// change of order here must be made there too.
constexpr float kUp[6] = {1.0f, -1.0f, -1.0f, -1.0f, 1.0f, 1.0f};

}  // namespace points_system

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. The negated test also
// catches NaN, which becomes 0 and never reaches the cast.
uint8_t PointsChannelByte(float value) {
    if (value >= 1.0f)
        return 255;
    if (!(value > 0.0f))
        return 0;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

PointsSystem::PointsSystem(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

PointsSystem::~PointsSystem() {
    FreeParticles();
}

int PointsSystem::Init(const SPointsSystemParams& params) {
    using points_system::Error;
    // Has to run before mSize is overwritten, since it deletes as many particles as the old mSize
    // says.
    FreeParticles();
    mSize = params.Size;
    mLife = params.Life;
    mGravity = params.Gravity;
    mDrag = params.Drag;
    mFrameCount = params.FrameCount;
    mSizeCurve = params.SizeCurve;
    mWidthCurve = params.WidthCurve;
    mHeightCurve = params.HeightCurve;
    mColorCurve = params.ColorCurve;
    mFrameCurve = params.FrameCurve;
    mCount = 0;
    if (mSize < 1 || mSize > kMaxSize) {
        Error(__LINE__, L"PointsSystem size %d is out of 1 ... 65536.", mSize);
        // With mSize at 0 and no slots, Emit refuses every particle.
        mSize = 0;
        return 0;
    }
    mSlots = new SPointsParticle*[static_cast<size_t>(mSize)];
    for (int i = 0; i < mSize; ++i)
        mSlots[i] = new SPointsParticle();

    // A failure from here up to the buffer creation leaves the slots allocated, so particles can
    // still be emitted and moved, while FillVertices and Render do nothing for lack of a vertex
    // buffer.
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return 0;
    const std::wstring texture = params.Texture.substr(0, SPointsSystemParams::kMaxTextureChars);
    if (render->LoadTexture(texture.c_str(), mTexture, true, false) < 0 || mTexture == nullptr) {
        Error(__LINE__, L"No find texture for PointsSystem");
        return 0;
    }
    mDeclaration = render->GetDeclarationID(L"XYZDiffuseTex1");
    if (mDeclaration == -1) {
        Error(__LINE__, L"No find declaration XYZDiffuseTex1");
        return 0;
    }
    mRenderSeting = render->GetRenderSetingID(L"MT_PARTICLE");
    if (mRenderSeting == -1) {
        Error(__LINE__, L"No find render seting MT_PARTICLE");
        return 0;
    }
    if (render->CreateVertexBuffer(static_cast<uint32_t>(mSize) * points_system::kBytesPerParticle,
                                   kVertexStride, 0, qmxcore::kFvfXYZDiffuseTex1,
                                   points_system::kManagedPool, &mVertexBuffer) < 0 ||
        mVertexBuffer == nullptr) {
        Error(__LINE__, L"reate vertex buffer for particle.");
        return 0;
    }
    PreFill();
    return 1;
}

// Writes the vertex data that later updates leave alone: v is set only here, and u changes
// afterwards only when there is a frame curve. The positions are all zero, so a quad has no area
// until FillVertices places it.
void PointsSystem::PreFill() {
    mLocked = mVertexBuffer->Lock(0, 0, 0);
    if (mLocked == nullptr) {
        points_system::Error(__LINE__, L"Lock vertex buffer particle.");
        return;
    }
    auto* vertices = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(mLocked);
    const int count = mSize * kVerticesPerParticle;
    for (int j = 0; j < count; ++j) {
        const int k = j % kVerticesPerParticle;
        qmxcore::SVertexXYZDiffuseTex1& v = vertices[j];
        v.x = v.y = v.z = 0.0f;
        v.diffuse = 0x88888888;
        v.u = (k == 0 || k == 1 || k == 5) ? 0.0f : 1.0f;
        v.v = (k == 0 || k == 4 || k == 5) ? 0.0f : 1.0f;
    }
    mVertexBuffer->Unlock();
    mLocked = nullptr;
}

// Takes the first spare slot and resets every field the simulation reads, as the object may still
// hold a removed particle's state. Returns false when there are no slots or the pool is full.
bool PointsSystem::Emit(float x, float y, float z, float vx, float vy, float vz, float age,
                        float spin) {
    if (mSlots == nullptr || mCount >= mSize)
        return false;
    SPointsParticle& p = *mSlots[mCount];
    p.Position = {x, y, z};
    p.Up = {0.0f, 0.0f, 1.0f};
    p.Velocity = {vx, vy, vz};
    p.Spin = spin;
    p.Age = age;
    p.Size = 5.0f;
    // A width or height that is not positive means "use Size" in FillVertices.
    p.Width = -5.0f;
    p.Height = -5.0f;
    p.Color = 0x55FFFFFF;
    p.Life = mLife;
    ++mCount;
    return true;
}

// Right after a successful Emit this is the new particle, so its defaults can be adjusted. After a
// removal the last live slot may hold another one. The pool keeps ownership.
SPointsParticle* PointsSystem::GetLastParticle() {
    return mCount > 0 ? mSlots[mCount - 1] : nullptr;
}

// Swaps the particle with the last live one: removing index 1 from A B C D leaves A D C live and B
// spare in slot 3. Swapping rather than overwriting keeps one distinct object per slot, which
// FreeParticles relies on. The order of particles is not kept.
void PointsSystem::RemoveParticle(int index) {
    if (index < 0 || index >= mCount)
        return;
    SPointsParticle* removed = mSlots[index];
    mSlots[index] = mSlots[mCount - 1];
    mSlots[mCount - 1] = removed;
    --mCount;
}

void PointsSystem::UpdateParticles(float dt) {
    if (mCount == 0)
        return;
    // Last slot first: a removal moves the last live particle here, and that one has
    // already been updated this frame.
    for (int i = mCount - 1; i >= 0; --i) {
        SPointsParticle& p = *mSlots[i];
        p.Velocity += mGravity * dt;
        if (mDrag > 0.0f) {
            const float s = qmxmath::LengthSq(p.Velocity);
            const float speed = s == 1.0f ? s : std::sqrt(s);
            // Drag grows with the square of the speed: at speed 10, drag 0.1 and dt 0.1 the factor
            // is 0.1, leaving speed 9.
            p.Velocity -= p.Velocity * (dt * speed * mDrag);
        }
        p.Position += p.Velocity * dt;
        if (std::fabs(p.Spin) > 0.00001f) {
            const float a = p.Spin * dt;
            const float c = std::cos(a);
            const float s = std::sin(a);
            const qmxmath::Vec3 u = p.Up;
            // Rotates Up about the Y axis; a quarter turn takes (0, 0, 1) to (1, 0, 0).
            p.Up = {u.x * c + u.z * s, u.y, -u.x * s + u.z * c};
        }
        // The sign of mLife selects the mode. Positive: the age climbs and the particle is removed
        // once it passes Life. Negative: the age falls and restarts at 0, so with -2 it runs from
        // 0 to -2 again and again and nothing is removed.
        if (mLife > 0.0f) {
            p.Age += dt;
            if (p.Life < p.Age)
                RemoveParticle(i);
        } else if (mLife < 0.0f) {
            p.Age -= dt;
            if (p.Life > p.Age)
                p.Age = 0.0f;
        }
    }
    FillVertices();
}

void PointsSystem::FillVertices() {
    if (mCount == 0 || mVertexBuffer == nullptr)
        return;
    mLocked = mVertexBuffer->Lock(0, 0, 0);
    if (mLocked == nullptr) {
        points_system::Error(__LINE__, L"Lock vertex buffer particle.");
        return;
    }
    auto* vertices = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(mLocked);
    for (int i = 0; i < mCount; ++i) {
        const SPointsParticle& p = *mSlots[i];
        // Both values are negative in the repeating mode, so the fraction still runs upwards: -1 /
        // -2 = 0.5.
        const float x = p.Age / p.Life;
        float w = p.Size;
        float h = p.Size;
        // A size curve overrides the particle's own Size, Width and Height; the width and height
        // curves below override that in turn.
        if (mSizeCurve != nullptr) {
            w = h = mSizeCurve(x);
        } else {
            if (p.Width > 0.0f)
                w = p.Width;
            if (p.Height > 0.0f)
                h = p.Height;
        }
        if (mWidthCurve != nullptr)
            w = mWidthCurve(x);
        if (mHeightCurve != nullptr)
            h = mHeightCurve(x);

        const uint32_t source = mColorCurve != nullptr ? mColorCurve(x) : p.Color;
        // Only the top byte is scaled. The default 0x55FFFFFF with a pool alpha of 0.6 gives 85 /
        // 255 * 0.6 = 0.2, so 0x33FFFFFF.
        const float alpha = static_cast<float>((source >> 24) & 0xFF) / 255.0f * mPoolAlpha;
        const uint32_t color = (uint32_t(PointsChannelByte(alpha)) << 24) | (source & 0x00FFFFFF);

        qmxcore::SVertexXYZDiffuseTex1* quad = vertices + static_cast<size_t>(i) * 6;
        if (mFrameCurve != nullptr && mFrameCount > 0) {
            const float frames = static_cast<float>(mFrameCount);
            // The texture is a horizontal strip of equal frames counted from 0: frame 2 of 8 spans
            // u from 0.25 to 0.375.
            const float u1 = static_cast<float>(mFrameCurve(x) + 1) / frames;
            const float u0 = u1 - 1.0f / frames;
            quad[0].u = quad[1].u = quad[5].u = u0;
            quad[2].u = quad[3].u = quad[4].u = u1;
        }
        const qmxmath::Vec3 up = p.Up;
        // Perpendicular to Up within the XZ plane and of equal length as long as Up.y is 0, which
        // the spin preserves.
        const qmxmath::Vec3 side{-up.z, 0.0f, up.x};
        for (int k = 0; k < kVerticesPerParticle; ++k) {
            // w and h are half extents, as the signs reach both ways from the centre: a Size of 5
            // gives a quad 10 across.
            const qmxmath::Vec3 corner = p.Position + side * (points_system::kSide[k] * w) +
                                         up * (points_system::kUp[k] * h);
            quad[k].x = corner.x;
            quad[k].y = corner.y;
            quad[k].z = corner.z;
            quad[k].diffuse = color;
        }
    }
    mVertexBuffer->Unlock();
    mLocked = nullptr;
}

int PointsSystem::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    UpdateParticles(dt);
    return 0;
}

int PointsSystem::Render() {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (mCount == 0 || render == nullptr || mVertexBuffer == nullptr)
        return 0;
    render->SetTransform(qmxcore::kTransformWorld, mPoolWorld);
    render->BindDeclaration(mDeclaration);
    render->BindRenderSeting(mRenderSeting, 1, 0, 1);
    render->SetVertexBuffer(0, mVertexBuffer, 0, kVertexStride);
    render->SetRenderState(qmxcore::kRsSpecularEnable, 0);
    render->SetTexture(0, mTexture);
    {
        // The particles carry their colour and alpha; a fire drawn before would fade them.
        const qmxcore::CScopedMaterial plain(*render);
        // Two triangles per live particle, so the spare quads behind them are not drawn.
        if (render->DrawPrimitive(qmxcore::kPrimTriangleList, 0,
                                  static_cast<uint32_t>(2 * mCount)) < 0)
            points_system::Error(__LINE__, L"Render particle.");
    }
    // Put back what every other draw expects, whatever the draw did.
    if (const qmxgame::CCamera* camera = mGameCore->GetCamera()) {
        render->SetTransform(qmxcore::kTransformView, camera->GetViewMatrix());
        render->SetTransform(qmxcore::kTransformProjection, camera->GetProjectionMatrix(1));
    }
    render->SetRenderState(qmxcore::kRsLighting, 1);
    render->SetRenderState(qmxcore::kRsSrcBlend, qmxcore::kBlendSrcAlpha);
    render->SetRenderState(qmxcore::kRsDestBlend, qmxcore::kBlendInvSrcAlpha);
    return 0;
}

// The alpha is baked into the vertex colours, so it shows after the next FillVertices, whereas the
// world matrix is read at each Render.
void PointsSystem::SetAlpha(float alpha) {
    mPoolAlpha = alpha;
}

void PointsSystem::SetWorldMatrix3D(const qmxmath::Mat4& world) {
    mPoolWorld = world;
}

int PointsSystem::Load(uint32_t /*flags*/) {
    return 1;
}

int PointsSystem::UnLoad(uint32_t /*flags*/) {
    return 1;
}

// Deletes live and spare particles alike, then gives back the buffer and texture. The pointers are
// cleared so that it can run again, as it does from Init and the destructor. The render system is
// reached through the game core, which must outlive this object.
void PointsSystem::FreeParticles() {
    if (mSlots != nullptr) {
        for (int i = 0; i < mSize; ++i)
            delete mSlots[i];
        delete[] mSlots;
        mSlots = nullptr;
    }
    mCount = 0;
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (render != nullptr) {
        render->ReleaseVertexBuffer(mVertexBuffer);
        render->ReleaseTexture(mTexture);
    }
    mVertexBuffer = nullptr;
    mTexture = nullptr;
    mLocked = nullptr;
}
