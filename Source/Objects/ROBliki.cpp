/*
 * Draws a cloud of short-lived sparkles as flat squares from one vertex buffer. Load reads two
 * models: the sprite gives the texture and the size of the squares, the point model gives the
 * places where sparkles may appear. Update ages the live sparkles, drops the expired ones, emits
 * new ones at random points and rewrites the vertices; Render then draws what Update wrote. The
 * live sparkles are the first mCount entries of mSparkles, and mCapacity sizes both that table and
 * the buffer, so the two must change together.
 */
#include "Objects/ROBliki.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/MeshPoint.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace ro_bliki {

constexpr const char* kSource = "Source/Objects/ROBliki";
constexpr uint32_t kSceneModelFlag = 8;
constexpr uint32_t kPointModelFlags = 0xFFFFFFF;
constexpr float kDefaultLife = 0.3f;
constexpr int kVerticesPerSparkle = 6;
// Six vertices of 24 bytes: three position floats, a colour and two texture coordinates. It must
// follow any change to the vertex type or to kVerticesPerSparkle.
constexpr uint32_t kBytesPerSparkle = 144;
constexpr int kManagedPool = 1;

std::wstring Clipped(std::wstring text) {
    if (text.size() > CROBliki::kMaxNameChars)
        text.resize(CROBliki::kMaxNameChars);
    return text;
}

}  // namespace ro_bliki

CROBliki::CROBliki(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CROBliki::~CROBliki() {
    CROBliki::Release();
}

int CROBliki::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    // Frees what an earlier Load created and sets the defaults that serve as fallbacks below.
    Release();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr || properties == nullptr)
        return 0;
    const std::wstring defaultFile = modelFile != nullptr ? modelFile : L"";
    if (qmxxml::HasAttribute(properties, "NameModel")) {
        const std::wstring name =
            ro_bliki::Clipped(qmxxml::GetAttributeText(properties, "NameModel"));
        const std::wstring file =
            ro_bliki::Clipped(qmxxml::GetAttributeText(properties, "FileModel", defaultFile));
        mSprite = new qmxgame::CStaticObject3D(mGameCore);
        // A result of 0 means failure. The object then goes on without a sprite: no texture, and a
        // half size of 0.
        if (mSprite->LoadModel(file.c_str(), name.c_str(), flags | ro_bliki::kSceneModelFlag,
                               extra) == 0) {
            delete mSprite;
            mSprite = nullptr;
        }
        // The point model by the 'P' rules: P_<name> in <file>.qmxp.
        std::wstring pointName = name;
        // M_glint becomes P_glint, and scene.qmxm becomes scene.qmxP. The file name starts from
        // the modelFile argument, not from FileModel; FileModelP and NameSpline replace these
        // derived names.
        if (!pointName.empty())
            pointName[0] = L'P';
        std::wstring pointFile = ro_bliki::Clipped(defaultFile);
        if (!pointFile.empty())
            pointFile.back() = L'P';
        pointFile =
            ro_bliki::Clipped(qmxxml::GetAttributeText(properties, "FileModelP", pointFile));
        pointName =
            ro_bliki::Clipped(qmxxml::GetAttributeText(properties, "NameSpline", pointName));
        // Without a point model the capacity ends at 0 and no sparkle is emitted.
        if (render->LoadMesh(pointFile.c_str(), mPointModel, pointName.c_str(),
                             ro_bliki::kPointModelFlags, 0) < 0) {
            delete mPointModel;
            mPointModel = nullptr;
        }
    }
    if (mSprite != nullptr) {
        mSprite->SetRender2D(0);
        if (qmxcore::CMesh* mesh = mSprite->GetMesh())
            mesh->SetAllSmooth(0);
    }
    const float life = qmxxml::GetAttributeFloat(properties, "T", mLife);
    // T of 0 or less would keep the emission loop from ending.
    if (life > 0.0f) {
        mLife = life;
    } else {
        qmxcore::InitError(L"ROBliki T %g must be above 0, 0.3 kept.", double(life));
        qmxcore::ErrorAddFileAndLine(ro_bliki::kSource, __LINE__);
        qmxcore::AddDebugWarning();
        mLife = ro_bliki::kDefaultLife;
    }
    // Kept as a fraction: 50 becomes 0.5. The fallback is scaled up to percent first, so an absent
    // attribute leaves the value as it was.
    mVisible = qmxxml::GetAttributeFloat(properties, "ProcentVisible", mVisible * 100.0f) / 100.0f;
    mPeakAlpha = qmxxml::GetAttributeFloat(properties, "Alpha", mPeakAlpha);
    mMinScale = qmxxml::GetAttributeFloat(properties, "MinScale", mMinScale);
    mMaxScale = qmxxml::GetAttributeFloat(properties, "MaxScale", mMaxScale);
    mCount = 0;
    mCapacity = 0;
    if (mPointModel != nullptr) {
        // 400 points at 0.5 give 200 slots. The minimum is taken in double, before the cast, so a
        // huge product cannot overflow int; a negative or NaN product fails the test and gives 0.
        const double capacity = double(mPointModel->GetCountPoint()) * double(mVisible);
        // The capacity sizes a table and a buffer: kept within 0 ... 65,536.
        mCapacity = capacity > 0.0 ? static_cast<int>(std::min(capacity, double(kMaxCapacity))) : 0;
        std::vector<qmxmath::Vec3> points;
        mPointModel->GetListPoint(points, 1);
        for (size_t i = 0; i < points.size(); ++i) {
            // The first point seeds both bounds, since the initial 0 may lie outside the heights
            // of the points.
            mHighY = i == 0 ? points[i].y : std::max(mHighY, points[i].y);
            mLowY = i == 0 ? points[i].y : std::min(mLowY, points[i].y);
        }
    }
    mSparkles.assign(static_cast<size_t>(mCapacity), SBlikiSparkle{});
    mDeclaration = render->GetDeclarationID(L"XYZDiffuseTex1");
    mRenderSeting = render->GetRenderSetingID(L"MT_PARTICLE");
    if (mSprite != nullptr) {
        // The squares take their size from the sprite's z extent; its x extent plays no part.
        const qmxmath::AABBox3 box = mSprite->GetAABBox(1);
        mHalfSize = (box.max.z - box.min.z) * 0.5f;
    }
    // At 65,536 sparkles the size is 9,437,184 bytes, well within 32 bits. If creation fails,
    // mBuffer ends null, and WriteVertices and Render return early.
    if (mCapacity > 0 &&
        render->CreateVertexBuffer(static_cast<uint32_t>(mCapacity) * ro_bliki::kBytesPerSparkle,
                                   sizeof(qmxcore::SVertexXYZDiffuseTex1), 0,
                                   qmxcore::kFvfXYZDiffuseTex1, ro_bliki::kManagedPool,
                                   &mBuffer) >= 0 &&
        mBuffer != nullptr) {
        // u and v never change: written once.
        auto* v = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(mBuffer->Lock(0, 0, 0));
        if (v != nullptr) {
            for (int j = 0; j < mCapacity * ro_bliki::kVerticesPerSparkle; ++j) {
                const int k = j % ro_bliki::kVerticesPerSparkle;
                // Corners 0, 1, 2 and 3, 4, 5 are the two triangles. WriteVertices uses the same
                // index tests to place the corners, so u = 0 goes with +x and v = 0 with +z;
                // change both places together.
                v[j].u = (k == 0 || k == 1 || k == 5) ? 0.0f : 1.0f;
                v[j].v = (k == 0 || k == 4 || k == 5) ? 0.0f : 1.0f;
            }
            mBuffer->Unlock();
        }
    } else {
        mBuffer = nullptr;
    }
    if (mSprite != nullptr) {
        mSprite->Load(flags);
        FetchTexture();
    }
    return 0;
}

// Takes texture 0 of the sprite's first sub mesh and adds a reference of its own, which the next
// fetch or Release gives back. It runs after each sprite load so that mTexture follows what the
// sub mesh holds, and it ends null if there is no sprite or texture.
void CROBliki::FetchTexture() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return;
    render->ReleaseTexture(mTexture);
    mTexture = nullptr;
    qmxcore::CMesh* mesh = mSprite != nullptr ? mSprite->GetMesh() : nullptr;
    qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr;
    if (part != nullptr && part->GetTexture(0) != nullptr) {
        mTexture = part->GetTexture(0);
        render->AddRefTexture(mTexture);
    }
}

int CROBliki::Load(uint32_t flags) {
    // Time saved up before the load is dropped, so the next Update does not emit a burst for it.
    mAccumulator = 0.0f;
    if (mSprite != nullptr) {
        mSprite->Load(flags);
        FetchTexture();
    }
    return 1;
}

int CROBliki::UnLoad(uint32_t flags) {
    return mSprite != nullptr ? mSprite->UnLoad(flags) : 1;
}

int CROBliki::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // Runs from the end, so the last live entry, swapped into a freed place, has already been
    // aged. With 5 live and entry 2 expired, entry 4 moves to 2 and the count drops to 4. The
    // order of the table is not kept.
    for (int i = mCount - 1; i >= 0; --i) {
        SBlikiSparkle& sparkle = mSparkles[static_cast<size_t>(i)];
        sparkle.Age += dt;
        if (sparkle.Age > mLife) {
            std::swap(sparkle, mSparkles[static_cast<size_t>(mCount - 1)]);
            --mCount;
        }
    }
    mAccumulator += dt;
    // 200 slots, 0.5 visible and a life of 0.3 give 0.3 / 100 = 0.003 between sparkles, so about
    // 100 are alive at once.
    mInterval = mLife / (static_cast<float>(mCapacity) * mVisible);
    // At most the free slots: a tiny interval must not stall the frame. The accumulator
    // keeps only its remainder.
    int free = mCapacity - mCount;
    // With 0.010 saved up and an interval of 0.003, three sparkles are added and 0.001 carries
    // over to the next frame.
    while (mInterval < mAccumulator) {
        // The free count keeps mCount within the size of mSparkles, and the test for zero points
        // guards the modulo below.
        if (free <= 0 || mPointModel == nullptr || mPointModel->GetCountPoint() == 0) {
            mAccumulator = std::fmod(mAccumulator, mInterval);
            break;
        }
        mAccumulator -= mInterval;
        SBlikiSparkle& added = mSparkles[static_cast<size_t>(mCount++)];
        added.Position = mPointModel->GetPoint(qmxcore::Rand() % mPointModel->GetCountPoint());
        added.Age = 0.0f;
        --free;
    }
    if (mCount > 0)
        WriteVertices();
    return 0;
}

void CROBliki::WriteVertices() {
    if (mBuffer == nullptr)
        return;
    auto* v = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(mBuffer->Lock(0, 0, 0));
    if (v == nullptr)
        return;
    const qmxmath::Vec3 w = GetWorldMatrix3D().GetTranslation();
    // Size follows height only if the maximum scale exceeds the minimum by more than 0.01 and the
    // heights differ by as much, which also keeps the divisor below away from zero. Otherwise
    // mMinScale applies to all.
    const bool graded = mMaxScale - mMinScale > 0.01f && std::fabs(mHighY - mLowY) > 0.01f;
    for (int i = 0; i < mCount; ++i) {
        const SBlikiSparkle& sparkle = mSparkles[static_cast<size_t>(i)];
        const qmxmath::Vec3& p = sparkle.Position;
        float scale = mMinScale;
        if (graded) {
            // A point at 2.5 between heights 0 and 10 has t = 0.25; scales of 1 and 3 then give
            // 1.5.
            const float t = std::clamp((p.y - mLowY) / (mHighY - mLowY), 0.0f, 1.0f);
            scale = (1.0f - t) * mMinScale + t * mMaxScale;
        }
        const float h = scale * mHalfSize;
        const float f = sparkle.Age / mLife;
        // A parabola over the life: 0 at birth, 1 halfway and 0 at the end, so sparkles appear and
        // vanish without a jump. Halfway, a peak of 0.25 with mSparkleAlpha at 1 gives 0.25 * 255
        // + 0.5 = 64.25, byte 64.
        const float a = 4.0f * f * (1.0f - f) * mPeakAlpha * mSparkleAlpha;
        uint32_t byte = 0;
        if (a >= 1.0f)
            byte = 255;
        else if (a > 0.0f)
            byte = static_cast<uint32_t>(a * 255.0f + 0.5f);
        // White under the alpha: the devices multiply the texture by the vertex colour.
        const uint32_t colour = (byte << 24) | 0xFFFFFFu;
        for (int k = 0; k < ro_bliki::kVerticesPerSparkle; ++k) {
            qmxcore::SVertexXYZDiffuseTex1& vertex = v[i * ro_bliki::kVerticesPerSparkle + k];
            // The square lies flat in the xz plane, h to each side of its point. The object's
            // rotation and scale do not reach the vertices.
            const float dx = (k == 0 || k == 1 || k == 5) ? h : -h;
            const float dz = (k == 0 || k == 4 || k == 5) ? h : -h;
            vertex.x = p.x + dx + w.x;
            vertex.y = p.y;
            vertex.z = p.z + dz + w.z;
            vertex.diffuse = colour;
        }
    }
    mBuffer->Unlock();
}

int CROBliki::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (mCount == 0 || render == nullptr || mBuffer == nullptr)
        return 0;
    // The vertices already hold the object's x and z translation; its own world matrix here would
    // add that twice.
    render->SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4::Identity());
    render->BindDeclaration(mDeclaration);
    render->BindRenderSeting(mRenderSeting, 1, 0, 1);
    render->SetVertexBuffer(0, mBuffer, 0, sizeof(qmxcore::SVertexXYZDiffuseTex1));
    render->SetRenderState(qmxcore::kRsSpecularEnable, 0);
    render->SetTexture(0, mTexture);
    {
        // The glints carry their colour and alpha; a material left set would fade them.
        const qmxcore::CScopedMaterial plain(*render);
        // Two triangles per live sparkle, from the start of the buffer; what earlier frames wrote
        // beyond them is not drawn.
        render->DrawPrimitive(qmxcore::kPrimTriangleList, 0, static_cast<uint32_t>(2 * mCount));
    }
    render->SetRenderState(qmxcore::kRsLighting, 1);
    return 0;
}

void CROBliki::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mSprite != nullptr)
        mSprite->SetWorldMatrix3D(GetTempMatrix());
}

int CROBliki::Release() {
    delete mSprite;
    mSprite = nullptr;
    delete mPointModel;
    mPointModel = nullptr;
    mSparkles.clear();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render != nullptr) {
        render->ReleaseVertexBuffer(mBuffer);
        render->ReleaseTexture(mTexture);
    }
    mBuffer = nullptr;
    mTexture = nullptr;
    mCount = 0;
    // The capacity of 10 stands beside an empty table here. Update still adds nothing, because it
    // tests for a null mPointModel before it writes an entry.
    mCapacity = 10;
    mLife = 0.3f;
    mVisible = 0.5f;
    mInterval = 0.0f;
    mHalfSize = 0.0f;
    mPeakAlpha = 0.25f;
    mSparkleAlpha = 1.0f;
    mMinScale = mMaxScale = 1.0f;
    mHighY = mLowY = 0.0f;
    mAccumulator = 0.0f;
    return 0;
}
