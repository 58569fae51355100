/*
 * Draws drifting clouds, each a group of flat textured particles kept in one shared vertex buffer.
 * Load reads the settings, takes the spawn area from an emitter mesh and makes the first clouds;
 * Update then moves them with the wind, removes those that have left the area and adds new ones in
 * time. The buffer holds the particles packed in mClouds order, so a cloud is found by counting
 * the particles before it, and removing one shifts the rest. LockBuffer locks on first need, and
 * Load and Update unlock at their end.
 */
#include "Objects/Oblaka.h"

#include <algorithm>
#include <cmath>

#include "Objects/EffectXml.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace oblaka_effect {

constexpr const char* kSource = "Source/Objects/Oblaka";
constexpr int kEFail = static_cast<int>(0x80004005u);
constexpr uint32_t kTextureNowFlag = 2;
constexpr int kVerticesPerParticle = 6;
// Six vertices of 24 bytes: three floats of position, one 32-bit colour and two texture floats. A
// change to the vertex type or to kVerticesPerParticle has to be matched here.
constexpr uint32_t kBytesPerParticle = 144;
constexpr int kManagedPool = 1;

int Fail(int line, const wchar_t* message) {
    qmxcore::InitError(L"%ls", message);
    qmxcore::ErrorAddFileAndLine(kSource, line);
    qmxcore::AddDebugError();
    return kEFail;
}

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// Min below 0 becomes 0, a Max below its Min becomes the Min; the flag says they differ.
void ReadRange(const TiXmlElement* element, const char* minName, const char* maxName, float& min,
               float& max, int& flag, float limit = -1.0f) {
    min = qmxxml::GetAttributeFloat(element, minName, min);
    max = qmxxml::GetAttributeFloat(element, maxName, max);
    if (!(min >= 0.0f))
        min = 0.0f;
    // With a limit of 1, Min 0.5 and Max 3 become 0.5 and 1 with the flag set; Min 2 and Max 3
    // both become 1 and the flag is 0.
    if (limit > 0.0f) {
        min = std::min(min, limit);
        max = std::min(max, limit);
    }
    if (!(max >= min))
        max = min;
    flag = min < max ? 1 : 0;
}

qmxmath::Rect2 Centred(float height, float width) {
    // A height of 2 and a width of 4 give -2, 1, 2, -1, so y0 is the top and the larger value.
    return {-width / 2.0f, height / 2.0f, width / 2.0f, -height / 2.0f};
}

}  // namespace oblaka_effect

COblaka::COblaka(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

COblaka::~COblaka() {
    COblaka::Release();
}

int COblaka::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                  int /*extra*/) {
    using oblaka_effect::Fail;
    // Release also resets the settings to their defaults, so attributes left out of the XML do not
    // keep values from an earlier load.
    Release();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return Fail(__LINE__, L"Null render system");
    if (properties == nullptr)
        return Fail(__LINE__, L"Null xml element.");
    if (!qmxxml::HasAttribute(properties, "NameModel"))
        return Fail(__LINE__, L"No find attribute NameModel");
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "NameFile", modelFile != nullptr ? modelFile : L"");
    const std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    mMaxCountOblaka = std::max(0, qmxxml::GetAttributeInt(properties, "MaxCountOblaka", 0));
    mBeginCountOblaka =
        std::clamp(qmxxml::GetAttributeInt(properties, "BeginCountOblaka", 0), 0, mMaxCountOblaka);
    oblaka_effect::ReadRange(properties, "MinDeltaTime", "MaxDeltaTime", mMinDeltaTime,
                             mMaxDeltaTime, mRandDeltaTime);
    if (qmxxml::HasAttribute(properties, "Render")) {
        const std::wstring seting = qmxxml::GetAttributeText(properties, "Render");
        mRenderSeting = render->GetRenderSetingID(seting.c_str());
    }
    if (qmxxml::HasAttribute(properties, "Texture")) {
        const std::wstring texture = qmxxml::GetAttributeText(properties, "Texture");
        if (render->LoadTexture(texture.c_str(), mTexture,
                                (flags & oblaka_effect::kTextureNowFlag) != 0, false) < 0)
            mTexture = nullptr;
    }
    mCountCadr = static_cast<float>(qmxxml::GetAttributeInt(properties, "CountCadr", 0));
    if (const TiXmlElement* wind = qmxxml::FirstChildElementUpper(properties, "Veter")) {
        oblaka_effect::ReadRange(wind, "MinSila", "MaxSila", mMinSila, mMaxSila, mRandSila);
        mWind = ReadVec3Attributes(qmxxml::FirstChildElementUpper(wind, "Dir"));
    }
    if (const TiXmlElement* cloud = qmxxml::FirstChildElementUpper(properties, "Oblako")) {
        mCloudRect = oblaka_effect::Centred(qmxxml::GetAttributeFloat(cloud, "H", 0.0f),
                                            qmxxml::GetAttributeFloat(cloud, "W", 0.0f));
        mMaxCountPart = std::max(0, qmxxml::GetAttributeInt(cloud, "MaxCountPart", 0));
    }
    if (const TiXmlElement* particle = qmxxml::FirstChildElementUpper(properties, "Particle")) {
        mParticleRect = oblaka_effect::Centred(qmxxml::GetAttributeFloat(particle, "H", 0.0f),
                                               qmxxml::GetAttributeFloat(particle, "W", 0.0f));
        oblaka_effect::ReadRange(particle, "MinAlpha", "MaxAlpha", mMinAlpha, mMaxAlpha, mRandAlpha,
                                 1.0f);
        mMinSpeedAngle = qmxxml::GetAttributeFloat(particle, "MinSpeedAngle", 0.0f);
        mMaxSpeedAngle = qmxxml::GetAttributeFloat(particle, "MaxSpeedAngle", 0.0f);
        if (!(mMaxSpeedAngle >= mMinSpeedAngle))
            mMaxSpeedAngle = mMinSpeedAngle;
        mRandSpeedAngle = mMinSpeedAngle != mMaxSpeedAngle ? 1 : 0;
        mBegRotatePart = qmxxml::GetAttributeFloat(particle, "BegRotatePart", mBegRotatePart);
        if (const TiXmlElement* scale = qmxxml::FirstChildElementUpper(particle, "Scale")) {
            oblaka_effect::ReadRange(scale, "MinX", "MaxX", mMinX, mMaxX, mRandX);
            oblaka_effect::ReadRange(scale, "MinY", "MaxY", mMinY, mMaxY, mRandY);
        }
    }

    qmxcore::CMesh* emitter = nullptr;
    if (render->LoadMesh(file.c_str(), emitter, name.c_str(), 3, 0) < 0 || emitter == nullptr) {
        delete emitter;
        Fail(__LINE__, L"Load oblaka emiter model.");
        return 0;
    }
    mEmitter = emitter->GetTransform().GetTranslation();
    const qmxmath::AABBox3& box = emitter->GetBox();
    // y0 takes the largest z and y1 the smallest, so UpdateCloud compares with y0 when a cloud
    // moves towards +z.
    mArea = {box.min.x, box.max.z, box.max.x, box.min.z};
    delete emitter;

    mDeclaration = render->GetDeclarationID(L"XYZDiffuseTex1");
    // Below one frame the offsets would divide by zero: the texture is one frame.
    if (!(mCountCadr >= 1.0f))
        mCountCadr = 1.0f;
    // Frames lie side by side along u: four of them give a width of 0.25.
    mFrameWidth = 1.0f / mCountCadr;
    mNextGap = DrawGap();
    // Taken in 64 bits: the product of two large counts must not wrap into a small buffer.
    const int64_t particles = int64_t(mMaxCountPart) * int64_t(mMaxCountOblaka);
    // The limit is tested before the cast to 32 bits. 50 particles in each of 10 clouds need 500 *
    // 144 = 72000 bytes.
    if (particles > kMaxParticles ||
        render->CreateVertexBuffer(
            static_cast<uint32_t>(particles) * oblaka_effect::kBytesPerParticle,
            sizeof(qmxcore::SVertexXYZDiffuseTex1), 0, qmxcore::kFvfXYZDiffuseTex1,
            oblaka_effect::kManagedPool, &mBuffer) < 0 ||
        mBuffer == nullptr) {
        mBuffer = nullptr;
        mClouds.clear();
        Fail(__LINE__, L"Create vertex buffer for particle oblaka.");
        return 0;
    }
    mClouds.reserve(static_cast<size_t>(mMaxCountOblaka));
    CreateStartClouds();
    if (mLocked != nullptr) {
        mBuffer->Unlock();
        mLocked = nullptr;
    }
    return 0;
}

float COblaka::DrawStrength() {
    return mRandSila != 0 ? mMinSila + (mMaxSila - mMinSila) * oblaka_effect::Unit() : mMinSila;
}

float COblaka::DrawGap() {
    return mRandDeltaTime != 0
               ? mMinDeltaTime + (mMaxDeltaTime - mMinDeltaTime) * oblaka_effect::Unit()
               : mMinDeltaTime;
}

qmxcore::SVertexXYZDiffuseTex1* COblaka::LockBuffer() {
    // Later calls in the same pass get the pointer already held, so the buffer is locked no more
    // than once before its Unlock. After a null result nothing may be written.
    if (mLocked == nullptr && mBuffer != nullptr) {
        mLocked = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(mBuffer->Lock(0, 0, 0));
        if (mLocked == nullptr)
            oblaka_effect::Fail(__LINE__, L"Lock vertex buffer for particle oblaka.");
    }
    return mLocked;
}

void COblaka::WriteParticle(const SCloudParticle& p, int vertex, bool positionsOnly) {
    // mLocked must be valid here, and vertex counts vertices, not particles: callers multiply by
    // kVerticesPerParticle.
    qmxcore::SVertexXYZDiffuseTex1* v = mLocked + vertex;
    const qmxmath::Rect2& r = mParticleRect;
    const qmxmath::Vec3 left = p.Side * (r.x0 * p.ScaleX);
    const qmxmath::Vec3 right = p.Side * (r.x1 * p.ScaleX);
    const qmxmath::Vec3 top = p.Up * (r.y0 * p.ScaleY);
    const qmxmath::Vec3 bottom = p.Up * (r.y1 * p.ScaleY);
    // Two triangles: top left, top right, bottom left, then top right, bottom right, bottom left.
    // The us and vs tables below follow the same order.
    const qmxmath::Vec3 corners[6] = {p.Position + left + top,     p.Position + right + top,
                                      p.Position + left + bottom,  p.Position + right + top,
                                      p.Position + right + bottom, p.Position + left + bottom};
    for (int k = 0; k < oblaka_effect::kVerticesPerParticle; ++k) {
        v[k].x = corners[k].x;
        v[k].y = corners[k].y;
        v[k].z = corners[k].z;
    }
    mWritten += oblaka_effect::kVerticesPerParticle;
    if (positionsOnly)
        return;
    // The effect's alpha is baked in: only vertices written later see a new one.
    const uint32_t colour =
        (static_cast<uint32_t>(std::clamp(mCloudAlpha * p.Alpha, 0.0f, 1.0f) * 255.0f) << 24) |
        0xFFFFFFu;
    const float u0 = p.U;
    const float u1 = p.U + mFrameWidth;
    const float us[6] = {u0, u1, u0, u1, u1, u0};
    const float vs[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f};
    for (int k = 0; k < oblaka_effect::kVerticesPerParticle; ++k) {
        // White with the alpha in the top byte: a product of 0.5 gives 127, so 0x7FFFFFFF.
        v[k].diffuse = colour;
        v[k].u = us[k];
        v[k].v = vs[k];
    }
}

int COblaka::InitCloud(SCloud& cloud, int firstVertex) {
    // Half of mMaxCountPart is certain and up to half more is random: 10 gives 5 to 10 particles.
    // The count does not exceed mMaxCountPart, which the buffer size relies on. With a maximum of
    // 0 or 1 it comes to 0 and there is no cloud.
    const int n =
        mMaxCountPart / 2 + static_cast<int>(float(mMaxCountPart) * oblaka_effect::Unit() / 2.0f);
    cloud.Particles.resize(static_cast<size_t>(std::max(n, 0)));
    if (n <= 0)
        return 0;
    const bool locked = LockBuffer() != nullptr;
    const float w = mCloudRect.Width();
    const float h = mCloudRect.Height();
    const float pw = mParticleRect.Width();
    const float ph = mParticleRect.Height();
    for (int i = 0; i < n; ++i) {
        SCloudParticle& p = cloud.Particles[static_cast<size_t>(i)];
        const float x = w / 2.0f - w * oblaka_effect::Unit();
        const float z = h / 2.0f - h * oblaka_effect::Unit();
        p.Position = {x, 0.0f, z};
        if (mBegRotatePart == 0.0f) {
            p.Up = {0.0f, 0.0f, 1.0f};
        } else {
            // A random angle up to mBegRotatePart either way; at the default of pi any direction
            // in the XZ plane can come out.
            const float theta = (1.0f - 2.0f * oblaka_effect::Unit()) * mBegRotatePart;
            p.Up = {std::sin(theta), 0.0f, std::cos(theta)};
        }
        // Side is Up turned by a right angle in the XZ plane, so (0, 0, 1) gives (-1, 0, 0) and
        // the particle lies flat.
        p.Side = {-p.Up.z, 0.0f, p.Up.x};
        cloud.BoundsMin.x = std::min(cloud.BoundsMin.x, x - pw / 2.0f);
        cloud.BoundsMax.x = std::max(cloud.BoundsMax.x, x + pw / 2.0f);
        cloud.BoundsMin.z = std::min(cloud.BoundsMin.z, z - ph / 2.0f);
        cloud.BoundsMax.z = std::max(cloud.BoundsMax.z, z + ph / 2.0f);
        p.ScaleX = mRandX != 0 ? mMinX + (mMaxX - mMinX) * oblaka_effect::Unit() : mMinX;
        p.ScaleY = mRandY != 0 ? mMinY + (mMaxY - mMinY) * oblaka_effect::Unit() : mMinY;
        p.Alpha = mRandAlpha != 0 ? mMinAlpha + (mMaxAlpha - mMinAlpha) * oblaka_effect::Unit()
                                  : mMinAlpha;
        // Picks a frame's left edge: with four frames a draw of 0.6 gives floor(2.4) / 4 = 0.5. A
        // draw of exactly 1 would give 1.0, past the last frame, and is moved back to 0.75.
        p.U = std::floor(mCountCadr * oblaka_effect::Unit()) / mCountCadr;
        if (p.U > 1.0f - mFrameWidth)
            p.U -= mFrameWidth;
        p.U = std::max(p.U, 0.0f);
        p.Spin = 0.0f;
        if (mMinSpeedAngle != 0.0f || mRandSpeedAngle != 0)
            p.Spin = mRandSpeedAngle != 0 ? mMinSpeedAngle + (mMaxSpeedAngle - mMinSpeedAngle) *
                                                                 oblaka_effect::Unit()
                                          : mMinSpeedAngle;
        if (p.Spin != 0.0f)
            cloud.Spinning = 1;
        if (locked)
            WriteParticle(p, (firstVertex + i) * oblaka_effect::kVerticesPerParticle, false);
    }
    return 1;
}

void COblaka::Launch(SCloud& cloud, const qmxmath::Vec3& spawn) {
    cloud.Velocity = mWind * DrawStrength();
    cloud.Position = spawn;
    cloud.SpawnMatrix = qmxmath::Mat4::Translation(spawn);
    cloud.Matrix = cloud.SpawnMatrix * GetWorldMatrix3D();
    // The cloud is moved into the list, so the caller must not read it afterwards;
    // CreateStartClouds counts its particles before this call.
    mClouds.push_back(std::move(cloud));
}

void COblaka::CreateStartClouds() {
    const int count = std::min(mBeginCountOblaka, mMaxCountOblaka);
    int vertex = 0;
    for (const SCloud& cloud : mClouds)
        vertex += static_cast<int>(cloud.Particles.size());
    for (int i = 0; i < count; ++i) {
        SCloud cloud;
        if (InitCloud(cloud, vertex) == 0)
            continue;
        vertex += static_cast<int>(cloud.Particles.size());
        // Starting clouds are spread over the whole area, while those made in Update appear at
        // mEmitter.x and vary only in z.
        const qmxmath::Vec3 spawn{mArea.x0 + mEmitter.x + mArea.Width() * oblaka_effect::Unit(),
                                  mEmitter.y,
                                  mArea.y0 + mEmitter.z + mArea.Height() * oblaka_effect::Unit()};
        Launch(cloud, spawn);
    }
}

int COblaka::UpdateCloud(SCloud& cloud, float dt, int firstVertex, int rewrite) {
    cloud.Position += cloud.Velocity * dt;
    const qmxmath::Vec3& v = cloud.Velocity;
    const qmxmath::Vec3& p = cloud.Position;
    // A cloud is gone once its trailing edge has passed the side it moves towards: with that side
    // at x = 10 and BoundsMin.x at -3, when p.x exceeds 13. With no speed along an axis it is not
    // removed on that axis.
    if (v.x > 0.0f ? mArea.x1 + mEmitter.x < cloud.BoundsMin.x + p.x
                   : v.x < 0.0f && mArea.x0 + mEmitter.x > cloud.BoundsMax.x + p.x)
        return 0;
    if (v.z > 0.0f ? mArea.y0 + mEmitter.z < cloud.BoundsMin.z + p.z
                   : v.z < 0.0f && mArea.y1 + mEmitter.z > cloud.BoundsMax.z + p.z)
        return 0;
    // Row 3 of the matrix holds the translation. Only x and z follow the drift; the height is left
    // as it was.
    cloud.Matrix.m[3][0] = p.x;
    cloud.Matrix.m[3][2] = p.z;
    // The drift is in the matrix, so vertices need writing only for a turn or when the cloud's
    // place in the buffer has moved.
    if (rewrite == 0 && cloud.Spinning == 0)
        return 1;
    // A failed lock does not end the cloud; it goes on with the old vertices.
    if (LockBuffer() == nullptr)
        return 1;
    for (size_t i = 0; i < cloud.Particles.size(); ++i) {
        SCloudParticle& particle = cloud.Particles[i];
        if (particle.Spin != 0.0f) {
            const float a = particle.Spin * dt;
            const float c = std::cos(a);
            const float s = std::sin(a);
            // axis x M, M the turn about Y with rows (c, 0, s), (0, 1, 0), (-s, 0, c).
            const auto turn = [c, s](const qmxmath::Vec3& axis) {
                return qmxmath::Vec3{axis.x * c - axis.z * s, axis.y, axis.x * s + axis.z * c};
            };
            particle.Up = turn(particle.Up);
            particle.Side = turn(particle.Side);
        }
        // After a shift each particle is written in full, because its slot held another particle's
        // colour and frame; otherwise the turning ones get new corners only.
        if (rewrite != 0 || particle.Spin != 0.0f)
            WriteParticle(particle,
                          (firstVertex + static_cast<int>(i)) * oblaka_effect::kVerticesPerParticle,
                          rewrite == 0);
    }
    return 1;
}

int COblaka::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    mLocked = nullptr;
    int vertex = 0;
    int rewrite = 0;
    for (size_t i = 0; i < mClouds.size();) {
        if (UpdateCloud(mClouds[i], dt, vertex, rewrite) == 0) {
            // Every later cloud's vertices move down in the buffer.
            mClouds.erase(mClouds.begin() + static_cast<std::ptrdiff_t>(i));
            // Stays set for the rest of the loop. With clouds of 6, 5 and 8 particles, losing the
            // second moves the third from particle 11 to 6. The index is not advanced, since the
            // next cloud has now moved into it.
            rewrite = 1;
            continue;
        }
        vertex += static_cast<int>(mClouds[i].Particles.size());
        ++i;
    }
    mSpawnTimer += dt;
    // A gap of 0 turns spawning off. While the list is full the timer keeps running, so a cloud
    // that is due can appear in the very update that frees a place.
    if (mNextGap != 0.0f && mNextGap <= mSpawnTimer &&
        static_cast<int>(mClouds.size()) < mMaxCountOblaka) {
        SCloud cloud;
        // vertex now counts the particles of all remaining clouds, so the new one is written
        // behind them, matching its place at the end of the list.
        if (InitCloud(cloud, vertex) != 0) {
            const qmxmath::Vec3 spawn{
                mEmitter.x, mEmitter.y,
                mArea.y0 + mEmitter.z + mArea.Height() * oblaka_effect::Unit()};
            Launch(cloud, spawn);
        }
        // Time past the gap is kept: a timer of 2.3 with a gap of 2 leaves 0.3.
        mSpawnTimer -= mNextGap;
        mNextGap = DrawGap();
    }
    if (mLocked != nullptr) {
        mBuffer->Unlock();
        mLocked = nullptr;
    }
    return 0;
}

int COblaka::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr || mClouds.empty() || mBuffer == nullptr)
        return 0;
    render->BindDeclaration(mDeclaration);
    render->BindRenderSeting(mRenderSeting, 1, 0, 1);
    render->SetTexture(0, mTexture);
    render->SetVertexBuffer(0, mBuffer, 0, sizeof(qmxcore::SVertexXYZDiffuseTex1));
    // The clouds carry their colour and alpha; a material left set would fade them.
    const qmxcore::CScopedMaterial plain(*render);
    // Counts vertices and advances by six per particle, in step with the order in which the clouds
    // were written; each particle is two triangles.
    uint32_t first = 0;
    for (const SCloud& cloud : mClouds) {
        const auto count = static_cast<uint32_t>(cloud.Particles.size());
        render->SetTransform(qmxcore::kTransformWorld, cloud.Matrix);
        render->DrawPrimitive(qmxcore::kPrimTriangleList, first, 2 * count);
        first += oblaka_effect::kVerticesPerParticle * count;
    }
    return 0;
}

void COblaka::SetAlpha(float alpha) {
    mCloudAlpha = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
    Update(0.0f);
}

// The render system keeps textures loaded for as long as they are held.
int COblaka::Load(uint32_t /*flags*/) {
    return 1;
}

int COblaka::UnLoad(uint32_t /*flags*/) {
    return 1;
}

void COblaka::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    // Each matrix is rebuilt from the spawn place; the next UpdateCloud writes the drifted x and z
    // over it.
    for (SCloud& cloud : mClouds)
        cloud.Matrix = cloud.SpawnMatrix * GetWorldMatrix3D();
}

int COblaka::Release() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render != nullptr) {
        render->ReleaseVertexBuffer(mBuffer);
        render->ReleaseTexture(mTexture);
    }
    mBuffer = nullptr;
    mTexture = nullptr;
    mLocked = nullptr;
    mDeclaration = mRenderSeting = -1;
    mClouds.clear();
    mEmitter = mWind = {};
    mMinSila = mMaxSila = 0.0f;
    mRandSila = 0;
    mCountCadr = 0.0f;
    mFrameWidth = 1.0f;
    mMaxCountOblaka = mMaxCountPart = 0;
    mCloudRect = mParticleRect = mArea = {};
    // Scale defaults to 1, so XML without a Scale element gives particles their plain size, while
    // the alpha range below defaults to 0 and leaves them invisible unless Particle sets it.
    mMinX = mMaxX = mMinY = mMaxY = 1.0f;
    mRandX = mRandY = 0;
    mMinAlpha = mMaxAlpha = 0.0f;
    mRandAlpha = 0;
    mMinSpeedAngle = mMaxSpeedAngle = 0.0f;
    mRandSpeedAngle = 0;
    mMinDeltaTime = mMaxDeltaTime = 0.0f;
    mRandDeltaTime = 0;
    mSpawnTimer = mNextGap = 0.0f;
    mBegRotatePart = 3.14159265f;
    mBeginCountOblaka = 0;
    mCloudAlpha = 1.0f;
    return qmxgame::CBaseGeometryObject::Release();
}
