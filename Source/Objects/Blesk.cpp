/*
 * Draws glints that flare up, turn and fade again at the points of a separate point model, all
 * with one shared mesh. Load reads the ranges for delay, scale, alpha, speed and time from XML and
 * creates one glint per point. Update runs each glint through its own cycle of states: 0 and 1
 * wait, 2 and 3 begin, 4 holds, 5 and 6 end. Every change of matrix goes through Place, which
 * joins the glint's turn and scale, its point and the effect's matrix; Render then draws the mesh
 * once per visible glint.
 */
#include "Objects/Blesk.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Objects/EffectXml.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/MeshPoint.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace blesk_effect {

constexpr const char* kSource = "Source/Objects/Blesk";
constexpr int kEFail = static_cast<int>(0x80004005u);
constexpr uint32_t kPointModelFlags = 0xFFFFFFF;

int Fail(int line, const wchar_t* message) {
    qmxcore::InitError(L"%ls", message);
    qmxcore::ErrorAddFileAndLine(kSource, line);
    qmxcore::AddDebugError();
    return kEFail;
}

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// A Max below its Min becomes the Min; the flag is set when Max is above it.
void Settle(SBleskRange& range) {
    // The negated test also catches a Max that is NaN. Min 5 with Max 2 becomes a fixed 5, while
    // Min 2 with Max 5 stays a random range.
    if (!(range.Max >= range.Min))
        range.Max = range.Min;
    range.Random = range.Max > range.Min ? 1 : 0;
}

// MinTime/MaxTime (negative: 0) and MinSpeed/MaxSpeed of a phase element.
void ReadPhase(const TiXmlElement* phase, SBleskRange& time, SBleskRange* speed) {
    // Negative times are raised to 0 here, but speeds below may be negative, which turns the glint
    // the other way.
    time.Min = std::max(0.0f, qmxxml::GetAttributeFloat(phase, "MinTime", time.Min));
    time.Max = std::max(0.0f, qmxxml::GetAttributeFloat(phase, "MaxTime", time.Max));
    if (std::isnan(time.Min))
        time.Min = 0.0f;
    Settle(time);
    if (speed != nullptr) {
        speed->Min = qmxxml::GetAttributeFloat(phase, "MinSpeed", speed->Min);
        speed->Max = qmxxml::GetAttributeFloat(phase, "MaxSpeed", speed->Max);
        Settle(*speed);
    }
}

// Rotation about Y by the angle, rows (c, 0, s), (0, 1, 0), (-s, 0, c), its first and third
// rows scaled.
qmxmath::Mat4 TurnAndScale(float angle, float scale) {
    // At angle 0 and scale 0.5 the sine terms vanish and x and z are both scaled by 0.5, the same
    // as the plain scaling a glint starts with.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    qmxmath::Mat4 m;
    m.m[0][0] = c * scale;
    m.m[0][2] = s * scale;
    m.m[2][0] = -s * scale;
    m.m[2][2] = c * scale;
    return m;
}

}  // namespace blesk_effect

// With Min 2 and Max 5, a Unit of 0.5 gives 3.5. A fixed range returns Min and uses up no random
// number.
float SBleskRange::Draw() const {
    return Random != 0 ? Min + (Max - Min) * blesk_effect::Unit() : Min;
}

CBlesk::CBlesk(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CBlesk::~CBlesk() {
    CBlesk::Release();
}

// Glints are created at the very end, after all required attributes and elements were found. A
// load that stops earlier leaves the list empty, so Update and Render have nothing to work on.
int CBlesk::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    using blesk_effect::Fail;
    Release();
    int failed = 0;
    // A null result means that the effect cannot be loaded, and failed then holds the value to
    // return.
    qmxcore::CRenderSystem* render = LoadEffectMesh({mGameCore, properties, modelFile, flags, extra,
                                                     blesk_effect::kSource, L"Load blesk model."},
                                                    mMesh, failed);
    if (render == nullptr)
        return failed;
    if (!qmxxml::HasAttribute(properties, "NamePoint"))
        return Fail(__LINE__, L"No find attribute  NamePoint");
    const std::wstring pointFile = qmxxml::GetAttributeText(properties, "NamePoint");
    const bool named = qmxxml::HasAttribute(properties, "NameModelPoint");
    const std::wstring pointName = qmxxml::GetAttributeText(properties, "NameModelPoint");
    qmxcore::CMeshPoint* pointModel = nullptr;
    // Without NameModelPoint a null name is passed instead of an empty one.
    if (render->LoadMesh(pointFile.c_str(), pointModel, named ? pointName.c_str() : nullptr,
                         blesk_effect::kPointModelFlags, 0) < 0 ||
        pointModel == nullptr) {
        delete pointModel;
        Fail(__LINE__, L"Load blesk point model.");
        return 0;
    }
    std::vector<qmxmath::Vec3> points;
    pointModel->GetListPoint(points, 1);
    // Only the positions are needed, and they are now in points, so the model can go.
    delete pointModel;

    const TiXmlElement* point = qmxxml::FirstChildElementUpper(properties, "Point");
    if (point == nullptr)
        return Fail(__LINE__, L"No find teg Point");
    // BaseScale is read first because it is the lower limit for the others. With BaseScale 1.5,
    // MinScale 1 and MaxScale 1.2, Min is raised to 1.5 and Settle raises Max to 1.5 too, giving a
    // fixed scale.
    mBaseScale = qmxxml::GetAttributeFloat(point, "BaseScale", mBaseScale);
    if (!(mBaseScale >= 0.0f))
        mBaseScale = 0.1f;
    mScale.Min = qmxxml::GetAttributeFloat(point, "MinScale", mScale.Min);
    if (!(mScale.Min > 0.0f))
        mScale.Min = 1.0f;
    mScale.Min = std::max(mScale.Min, mBaseScale);
    mScale.Max = qmxxml::GetAttributeFloat(point, "MaxScale", mScale.Max);
    if (!(mScale.Max > 0.0f))
        mScale.Max = 1.0f;
    blesk_effect::Settle(mScale);
    mBaseAlpha = qmxxml::GetAttributeFloat(point, "BaseAlpha", mBaseAlpha);
    mBaseAlpha = std::isnan(mBaseAlpha) ? 0.0f : std::clamp(mBaseAlpha, 0.0f, 1.0f);
    mPeak.Min = qmxxml::GetAttributeFloat(point, "MinAlpha", mPeak.Min);
    mPeak.Min = std::isnan(mPeak.Min) ? 0.0f : std::clamp(mPeak.Min, 0.0f, 1.0f);
    // As with the scale, a flare may not peak below the resting alpha.
    mPeak.Min = std::max(mPeak.Min, mBaseAlpha);
    mPeak.Max = qmxxml::GetAttributeFloat(point, "MaxAlpha", mPeak.Max);
    if (!(mPeak.Max >= 0.0f))
        mPeak.Max = 0.0f;
    blesk_effect::Settle(mPeak);
    mDelay.Min = qmxxml::GetAttributeFloat(point, "MinDeltaTime", mDelay.Min);
    if (!(mDelay.Min >= 0.0f))
        mDelay.Min = 0.0f;
    // A negative or NaN maximum becomes 1, unlike the minimum, which becomes 0.
    mDelay.Max = qmxxml::GetAttributeFloat(point, "MaxDeltaTime", mDelay.Max);
    if (!(mDelay.Max >= 0.0f))
        mDelay.Max = 1.0f;
    blesk_effect::Settle(mDelay);

    const TiXmlElement* begin = qmxxml::FirstChildElementUpper(properties, "Begin");
    if (begin == nullptr)
        return Fail(__LINE__, L"No find teg Begin");
    mBeginScale = qmxxml::GetAttributeInt(begin, "Scale", mBeginScale);
    blesk_effect::ReadPhase(begin, mBeginTime, &mBeginSpeed);
    const TiXmlElement* center = qmxxml::FirstChildElementUpper(properties, "Center");
    if (center == nullptr)
        return Fail(__LINE__, L"No find teg Center");
    blesk_effect::ReadPhase(center, mCenterTime, &mCenterSpeed);
    const TiXmlElement* end = qmxxml::FirstChildElementUpper(properties, "End");
    if (end == nullptr)
        return Fail(__LINE__, L"No find teg End");
    mEndScale = qmxxml::GetAttributeInt(end, "Scale", mEndScale);
    blesk_effect::ReadPhase(end, mEndTime, &mEndSpeed);

    const size_t n = points.size();
    // The points supply x and z only; the height is taken from the mesh, so all glints start at
    // one depth.
    const float depth = mMesh->GetTransform().GetTranslation().y;
    mGlints.resize(n);
    for (size_t i = 0; i < n; ++i) {
        SBleskGlint& glint = mGlints[i];
        if (mDelay.Random != 0) {
            glint.State = 0;
        } else {
            // Fixed delays: the glints start one after another across MinDeltaTime.
            glint.State = 1;
            // Four points with a MinDeltaTime of 2 wait 0, 0.5, 1 and 1.5. Later waits are drawn
            // from mDelay and are the full 2 for each glint.
            glint.Duration = static_cast<float>(i) * mDelay.Min / static_cast<float>(n);
        }
        glint.Timer = 0.0f;
        glint.Alpha = mBaseAlpha;
        glint.Scale = mBaseScale;
        glint.PointMatrix = qmxmath::Mat4::Translation(points[i].x, depth, points[i].z);
        glint.WorldMatrix = glint.PointMatrix;
        glint.TurnScale = qmxmath::Mat4::Scaling(mBaseScale, 1.0f, mBaseScale);
    }
    // Needs the finished list, because it also places every glint under the effect's current
    // matrix.
    UpdateTempMatrix();
    return 0;
}

// The turn and scale stand first in the product, so a glint spins about its own point and not
// about the origin of the effect.
void CBlesk::Place(SBleskGlint& glint) const {
    glint.WorldMatrix = glint.TurnScale * glint.PointMatrix * GetTempMatrix();
}

// Moves alpha and scale in a straight line from their From to their To values: a Timer of 1 in a
// Duration of 4 from 0 to 1 gives 0.25. Callers compare Timer with Duration first, which keeps a
// zero Duration from being divided by.
void CBlesk::Move(SBleskGlint& glint) const {
    const float x = glint.Timer / glint.Duration;
    glint.Alpha = x * glint.AlphaTo + (1.0f - x) * glint.AlphaFrom;
    glint.Scale = x * glint.ScaleTo + (1.0f - x) * glint.ScaleFrom;
}

int CBlesk::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    for (SBleskGlint& g : mGlints) {
        // The state at the start of the call is kept, as the switch may change g.State. The turn
        // after the switch goes by this copy: a glint that has just left state 1 is not turned
        // yet, and one that has just ended is placed a last time at its final scale.
        const int state = g.State;
        switch (state) {
            // Drawing the delay takes a call of its own; the timer starts to run with the next
            // one.
            case 0:
                g.Duration = mDelay.Draw();
                g.State = 1;
                g.Timer = 0.0f;
                break;
            case 1:
                g.Timer += dt;
                if (g.Timer < g.Duration)
                    break;
                g.State = 2;
                g.AlphaFrom = mBaseAlpha;
                g.AlphaTo = mPeak.Draw();
                g.Alpha = mBaseAlpha;
                g.Spin = mBeginSpeed.Draw();
                // Both ends start at the base scale. A positive mBeginScale then grows the glint
                // to a drawn scale, a negative one shrinks it from there to the base, and 0 leaves
                // the size alone.
                g.ScaleFrom = g.ScaleTo = mBaseScale;
                if (mBeginScale > 0)
                    g.ScaleTo = mScale.Draw();
                else if (mBeginScale < 0)
                    g.ScaleFrom = mScale.Draw();
                g.Scale = g.ScaleFrom;
                g.Duration = mBeginTime.Draw();
                g.Timer = 0.0f;
                g.Angle = 0.0f;
                g.TurnScale = qmxmath::Mat4::Scaling(g.Scale, 1.0f, g.Scale);
                Place(g);
                break;
            case 2:
                g.Timer += dt;
                if (g.Timer >= 0.9f * g.Duration) {
                    // A long step can pass the last tenth altogether; the glint then takes its
                    // target values at once and goes straight to the hold.
                    if (g.Timer >= g.Duration) {
                        g.State = 4;
                        g.Alpha = g.AlphaTo;
                        g.Scale = g.ScaleTo;
                        g.Spin = mCenterSpeed.Draw();
                        g.Duration = mCenterTime.Draw();
                        g.Timer = 0.0f;
                        break;
                    }
                    g.State = 3;
                    g.SpinFrom = g.Spin;
                    g.SpinTo = mCenterSpeed.Draw();
                    // Gives how far the timer is into the last tenth: with Duration 10 and Timer
                    // 9.25 it is 0.25, so Spin takes a quarter of SpinTo.
                    const float v = 1.0f - (g.Duration - g.Timer) / (0.1f * g.Duration);
                    g.Spin = (1.0f - v) * g.SpinFrom + v * g.SpinTo;
                }
                Move(g);
                break;
            case 3:
                g.Timer += dt;
                if (g.Timer >= g.Duration) {
                    g.State = 4;
                    g.Alpha = g.AlphaTo;
                    g.Spin = g.SpinTo;
                    g.Duration = mCenterTime.Draw();
                    g.Timer = 0.0f;
                } else {
                    const float x = g.Timer / g.Duration;
                    g.Alpha = (1.0f - x) * g.AlphaFrom + x * g.AlphaTo;
                }
                break;
            // Alpha, scale and spin stay as they are during the hold. When it is over, their
            // present values become the start of the end phase, so nothing jumps.
            case 4:
                g.Timer += dt;
                if (g.Timer >= g.Duration) {
                    g.State = 5;
                    g.SpinFrom = g.Spin;
                    g.SpinTo = mEndSpeed.Draw();
                    g.AlphaFrom = g.Alpha;
                    g.AlphaTo = mBaseAlpha;
                    // A positive mEndScale heads for a newly drawn scale, a negative one for the
                    // base scale, and 0 keeps the size.
                    g.ScaleFrom = g.ScaleTo = g.Scale;
                    if (mEndScale > 0)
                        g.ScaleTo = mScale.Draw();
                    else if (mEndScale < 0)
                        g.ScaleTo = mBaseScale;
                    g.Duration = mEndTime.Draw();
                    g.Timer = 0.0f;
                }
                break;
            // Both states share one timer and one Duration. State 5 covers the first tenth, in
            // which the spin changes to SpinTo: with Duration 2 it lasts until 0.2 and is half-way
            // at 0.1. State 6 keeps that spin for the rest.
            case 5:
            case 6:
                g.Timer += dt;
                if (state == 5 && g.Timer < 0.1f * g.Duration) {
                    const float u = g.Timer / (0.1f * g.Duration);
                    g.Spin = (1.0f - u) * g.SpinFrom + u * g.SpinTo;
                    Move(g);
                } else if (g.Timer >= g.Duration) {
                    g.State = 0;
                    g.Alpha = mBaseAlpha;
                    g.Scale = g.ScaleTo;
                } else {
                    if (state == 5) {
                        g.State = 6;
                        g.Spin = g.SpinTo;
                    }
                    Move(g);
                }
                break;
            // An unknown state starts the cycle anew.
            default:
                g.State = 0;
                break;
        }
        if (state >= 2 && state <= 6) {
            // Spin is in radians per unit of dt, since the angle goes straight into cosine and
            // sine.
            g.Angle += dt * g.Spin;
            g.TurnScale = blesk_effect::TurnAndScale(g.Angle, g.Scale);
            Place(g);
        }
    }
    return 0;
}

int CBlesk::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr || mMesh == nullptr)
        return 0;
    for (const SBleskGlint& glint : mGlints) {
        float alpha = mGlintAlpha * glint.Alpha;
        // A glint in state 0 shows the resting alpha and is left out entirely when that is 0.
        if (glint.State == 0) {
            if (mBaseAlpha == 0.0f)
                continue;
            alpha = mGlintAlpha * mBaseAlpha;
        }
        // The mesh is shared, so its alpha has to be set anew before each draw.
        mMesh->SetAlphaAll(alpha);
        render->SetTransform(qmxcore::kTransformWorld, glint.WorldMatrix);
        render->RenderMesh(mMesh, 0, 1);
    }
    return 0;
}

void CBlesk::UpdateTempMatrix() {
    // The base class goes first because Place reads the matrix that it updates.
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    for (SBleskGlint& glint : mGlints)
        Place(glint);
}

int CBlesk::Load(uint32_t flags) {
    if (mMesh != nullptr)
        mMesh->Load(flags);
    return 1;
}

int CBlesk::UnLoad(uint32_t flags) {
    if (mMesh != nullptr)
        mMesh->UnLoad(flags);
    return 1;
}

// The values set here are the fallbacks for attributes missing in the next Load. A MinScale of 3
// without a MaxScale, for example, meets the default Max of 1, which Settle raises to 3.
int CBlesk::Release() {
    delete mMesh;
    mMesh = nullptr;
    mGlints.clear();
    mScale = {1.0f, 1.0f, 0};
    mDelay = {0.0f, 0.0f, 0};
    mPeak = {1.0f, 1.0f, 0};
    mBeginTime = mCenterTime = mEndTime = {};
    mBeginSpeed = mCenterSpeed = mEndSpeed = {1.0f, 1.0f, 0};
    mBaseAlpha = 0.0f;
    mBaseScale = 0.1f;
    mGlintAlpha = 1.0f;
    return qmxgame::CBaseGeometryObject::Release();
}
