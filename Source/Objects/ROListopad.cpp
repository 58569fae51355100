/*
 * Fills the view with drifting leaves that share a few models. Load reads the settings and models,
 * then places each leaf at a random moment of its way across. Update moves the leaves along a
 * straight line plus a swing and restarts those whose time is up; Render poses the shared models
 * for one leaf after another. Motion lies in the xz plane, in a view of 1024 by 768 centred on 0.
 * The leaves hold plain pointers to models that mModels owns, so both are emptied together.
 */
#include "Objects/ROListopad.h"

#include <cmath>
#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace {

constexpr int kEFail = static_cast<int>(0x80004005);
constexpr float kViewWidth = 1024.0f;
constexpr float kViewHeight = 768.0f;

float Random01() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// Turns v about the y axis by an angle in radians; a positive angle takes +x towards +z.
qmxmath::Vec3 RotateY(const qmxmath::Vec3& v, float angle) {
    if (angle == 0.0f)
        return v;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.z * s, v.y, v.z * c + v.x * s};
}

}  // namespace

CROListopad::CROListopad(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CROListopad::~CROListopad() {
    CROListopad::Release();
}

int CROListopad::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                      int extra) {
    Release();
    mModelCount = 0;
    if (properties == nullptr)
        return kEFail;
    mNum = qmxxml::GetAttributeInt(properties, "Num", 100);
    if (mNum < 0)
        mNum = 0;
    if (mNum > kMaxLeaves) {
        qmxcore::InitError(L"ROListopad Num %d cut to %d", mNum, kMaxLeaves);
        qmxcore::ErrorAddFileAndLine("Source/Objects/ROListopad", __LINE__);
        qmxcore::AddDebugWarning();
        mNum = kMaxLeaves;
    }
    if (mNum > 0)
        mLeaves.assign(static_cast<size_t>(mNum), SListopadLeaf{});
    mScaleBase = qmxxml::GetAttributeFloat(properties, "Scale", 0.7f);
    mAddScale = qmxxml::GetAttributeFloat(properties, "AddScale", 0.3f);
    mR = qmxxml::GetAttributeFloat(properties, "R", 100.0f);
    mAddR = qmxxml::GetAttributeFloat(properties, "AddR", 10.0f);
    mMargin = qmxxml::GetAttributeFloat(properties, "Margin", 50.0f);
    mRazmah = qmxxml::GetAttributeFloat(properties, "Razmah", 0.9f);
    mRot3D = qmxxml::GetAttributeFloat(properties, "Rot3D", 0.0f);
    mLeafAlpha = qmxxml::GetAttributeFloat(properties, "Alpha", 1.0f);
    // The attribute vy is the speed along z. The two limit directions lie half of dAngle to either
    // side of the mean: the defaults give (-47.9, 0, -87.8) and (47.9, 0, -87.8).
    const qmxmath::Vec3 mean{qmxxml::GetAttributeFloat(properties, "vx", 0.0f), 0.0f,
                             qmxxml::GetAttributeFloat(properties, "vy", -100.0f)};
    const float spread = qmxxml::GetAttributeFloat(properties, "dAngle", 1.0f);
    mDirectionA = RotateY(mean, -spread / 2.0f);
    mDirectionB = RotateY(mean, spread / 2.0f);

    std::wstring file;
    if (qmxxml::HasAttribute(properties, "File"))
        file = qmxxml::GetAttributeText(properties, "File");
    else if (modelFile != nullptr)
        file = modelFile;
    if (file.empty())
        return kEFail;
    // Ends at the first gap: with M1 and M3 present, only M1 is loaded.
    for (int n = 1; n <= kMaxModels; ++n) {
        const std::string attribute = "M" + std::to_string(n);
        if (!qmxxml::HasAttribute(properties, attribute.c_str()))
            break;
        const std::wstring name = qmxxml::GetAttributeText(properties, attribute.c_str());
        auto* model = new qmxgame::CStaticObject3D(mGameCore);
        // One failed model fails the whole Load; those loaded before it stay in mModels until
        // Release.
        if (model->LoadModel(file.c_str(), name.c_str(), flags | 8, extra) == 0) {
            delete model;
            qmxcore::InitError(L"ROListopad failed load model %s", name.c_str());
            qmxcore::ErrorAddFileAndLine("Source/Objects/ROListopad", __LINE__);
            qmxcore::AddDebugWarning();
            return kEFail;
        }
        model->SetRender2D(0);
        model->SetAlpha(mAlpha * mLeafAlpha);
        mModels[mModelCount++] = model;
    }
    // Without a model a leaf has nothing to draw and no model to pick from.
    if (mModelCount == 0)
        return kEFail;
    // Must come after the models and settings, since ResetLeaf draws on both.
    for (int i = 0; i < mNum; ++i)
        ResetLeaf(i, true);
    return 0;
}

void CROListopad::ResetLeaf(int index, bool randomStart) {
    if (index < 0 || index >= static_cast<int>(mLeaves.size()) || mModelCount == 0)
        return;
    SListopadLeaf& leaf = mLeaves[index];
    // The product of two random numbers favours small values, so large leaves are rare: the
    // defaults range from 0.7 to 1.0 but average about 0.775.
    leaf.Scale = mScaleBase + mAddScale * Random01() * Random01();
    leaf.Model = mModels[qmxcore::Rand() % mModelCount];
    // Scaled with the leaf, so larger leaves swing wider.
    leaf.SwingRadius = (mR + mAddR * Random01()) * leaf.Scale;
    leaf.SwingAmplitude = mRazmah + 0.2f * Random01();
    leaf.TurnAmplitude = Random01() + 0.5f;
    leaf.Frequency = 2.0f * Random01();
    if (qmxcore::Rand() % 2 == 0)
        leaf.Frequency = -leaf.Frequency;
    const float blend = Random01();
    // A mix on the straight line between the two limits, so middle directions are a little slower:
    // with the defaults, 87.8 in the middle against 100 at the limits.
    leaf.Velocity = mDirectionA * blend + mDirectionB * (1.0f - blend);

    // The faster axis sets how long the crossing takes: with vz = 100, a smaller vx and a margin
    // of 50, it is (100 + 768) / 100 = 8.68.
    const float vx = std::fabs(leaf.Velocity.x);
    const float vz = std::fabs(leaf.Velocity.z);
    // A leaf that does not move has no way across: it is never drawn.
    if (vz < vx)
        leaf.TimeLimit = std::fabs((2.0f * mMargin + kViewWidth) / leaf.Velocity.x);
    else
        leaf.TimeLimit =
            vz > 0.0f ? std::fabs((2.0f * mMargin + kViewHeight) / leaf.Velocity.z) : 0.0f;
    // The chance of entering through a side edge grows with the share of sideways speed: 47.9
    // against 87.8 gives about 0.35. The other leaves enter at the top or bottom edge.
    const float p = vx + vz > 0.0f ? vx / (vx + vz) : 0.0f;
    if (Random01() > p)
        leaf.Start = {kViewWidth * (0.5f - Random01()), 0.0f, 384.0f + mMargin + mR};
    else
        leaf.Start = {512.0f + mMargin, 0.0f, kViewHeight * (0.5f - Random01()) + mR};
    // The start chosen above suits negative speeds, which come from the positive edge. A positive
    // speed mirrors it, so that the leaf still travels into the view.
    if (leaf.Velocity.z > 0.0f)
        leaf.Start.z = -leaf.Start.z;
    if (leaf.Velocity.x > 0.0f)
        leaf.Start.x = -leaf.Start.x;
    // The first set is scattered along its way; a restarted leaf begins at its edge.
    leaf.Time = randomStart ? leaf.TimeLimit * Random01() : 0.0f;
    leaf.Position = leaf.Start + leaf.Velocity * leaf.Time;
}

void CROListopad::UpdateLeaves(float dt) {
    for (int i = 0; i < static_cast<int>(mLeaves.size()); ++i) {
        SListopadLeaf& leaf = mLeaves[i];
        if (leaf.Time < leaf.TimeLimit) {
            leaf.Time += dt;
            // One phase drives both the turn and the swing, so they peak together.
            const float phase = std::sin(leaf.Frequency * leaf.Time);
            leaf.TurnAngle = leaf.TurnAmplitude * phase;
            const float theta = leaf.SwingAmplitude * phase;
            // Computed afresh from Start and Time, so rounding errors do not pile up. The swing
            // follows a circular arc: theta 0.9 with radius 100 adds 78.3 along x and 37.8 along
            // z, and theta 0 adds nothing.
            leaf.Position =
                leaf.Start + leaf.Velocity * leaf.Time +
                qmxmath::Vec3{std::sin(theta), 0.0f, 1.0f - std::cos(theta)} * leaf.SwingRadius;
        } else {
            ResetLeaf(i, false);
        }
    }
}

void CROListopad::RenderLeaves() {
    const qmxmath::Vec3 offset = GetLocationMatrix3D().GetTranslation();
    for (const SListopadLeaf& leaf : mLeaves) {
        // The last Update may have taken Time past its limit; such a leaf stays hidden until the
        // next Update restarts it.
        if (!(leaf.Time < leaf.TimeLimit) || leaf.Model == nullptr)
            continue;
        const float a = leaf.TurnAngle;
        const float d = mRot3D * a;
        // With mRot3D at 0, d is 0 and this is a plain turn by a about the y axis.
        const qmxmath::Mat4 turn(std::cos(a), 0.0f, std::sin(a), 0.0f, 0.0f, std::cos(d),
                                 std::sin(d), 0.0f, -std::sin(a), 0.0f, std::cos(d) * std::cos(a),
                                 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        // Many leaves share one model, so orientation, scale and position are all set before each
        // Render; otherwise a leaf would take over the pose of the one before.
        leaf.Model->SetOrientationMatrix3D(turn);
        const float half = leaf.Scale / 2.0f;
        leaf.Model->SetScale(qmxmath::Vec3{half, half, half});
        leaf.Model->SetPosition3D(leaf.Position + offset);
        leaf.Model->Render();
    }
}

int CROListopad::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    UpdateLeaves(dt);
    return 0;
}

int CROListopad::Render() {
    RenderLeaves();
    return 0;
}

// mLeafAlpha is the fixed factor from the Alpha attribute. Load applies the same product, so
// models get the object's current alpha from the start.
void CROListopad::SetAlpha(float alpha) {
    mAlpha = alpha;
    for (int i = 0; i < mModelCount; ++i)
        mModels[i]->SetAlpha(alpha * mLeafAlpha);
}

void CROListopad::SetWorldMatrix3D(const qmxmath::Mat4& world) {
    qmxgame::CBaseGeometryObject::SetWorldMatrix3D(world);
    for (int i = 0; i < mModelCount; ++i)
        mModels[i]->SetWorldMatrix3D(world);
}

int CROListopad::Load(uint32_t flags) {
    for (int i = 0; i < mModelCount; ++i)
        mModels[i]->Load(flags);
    return 1;
}

int CROListopad::UnLoad(uint32_t flags) {
    for (int i = 0; i < mModelCount; ++i)
        mModels[i]->UnLoad(flags);
    return 1;
}

// Deleting the models leaves the leaf pointers dangling, so the leaves must go as well. Load
// counts on this before it fills mModels from index 0 again.
int CROListopad::Release() {
    for (qmxgame::CStaticObject3D*& model : mModels) {
        delete model;
        model = nullptr;
    }
    mModelCount = 0;
    mLeaves.clear();
    mLeaves.shrink_to_fit();
    return 0;
}
