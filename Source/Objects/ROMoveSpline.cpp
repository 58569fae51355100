/*
 * Moves a model, or an object handed over by SetModel, along the points of a path while a
 * flip-book of models or textures runs on it. Load reads the settings, frames and path and picks a
 * random starting state. Update then advances the flip-book phase and the progress within the
 * current segment, works out position and heading, and passes them on through PlaceModels. An open
 * path ends in a random pause, during which nothing is drawn, and may then be run in either
 * direction; a closed one wraps round without pausing. The run state decides whether Update moves
 * anything, and a stopped object is still drawn where it stands.
 */
#include "Objects/ROMoveSpline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/PointObject3D.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace ro_move_spline {

constexpr const char* kSource = "Source/Objects/ROMoveSpline";
constexpr uint32_t kSceneModelFlags = 8;
constexpr uint32_t kPathFlags = 9;
// Bit tested in the load flags to choose the immediate-load argument for the flip-book textures.
constexpr uint32_t kLoadTexturesNow = 4;
constexpr int kWorldTransform = 256;

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / 32767.0f;
}

std::wstring ReadName(const TiXmlElement* element, const char* attribute,
                      const std::wstring& fallback) {
    std::wstring name = qmxxml::GetAttributeText(element, attribute, fallback);
    // The limit applies to the fallback too, so a derived path name is cut like one that was read.
    if (name.size() > CROMoveSpline::kMaxNameChars)
        name.resize(CROMoveSpline::kMaxNameChars);
    return name;
}

// A time that must be positive: anything else keeps the default, with a warning.
float ReadPositiveTime(const TiXmlElement* element, const char* attribute, float fallback) {
    if (element == nullptr || !qmxxml::HasAttribute(element, attribute))
        return fallback;
    const float value = qmxxml::GetAttributeFloat(element, attribute, fallback);
    // Load divides 1 by these times, so zero or a non-finite value would spoil the rates. NaN
    // fails the first comparison.
    if (value > 0.0f && std::isfinite(value))
        return value;
    const std::wstring name = qmxxml::ValueUnicode(attribute);
    qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kSource, __LINE__,
                        L"%s %g is not positive: %g kept", name.c_str(), static_cast<double>(value),
                        static_cast<double>(fallback));
    return fallback;
}

// Drops the height, so segment lengths and headings are measured in the horizontal plane only.
qmxmath::Vec3 Flat(const qmxmath::Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace ro_move_spline

CROMoveSpline::CROMoveSpline(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}

CROMoveSpline::~CROMoveSpline() {
    CROMoveSpline::Release();
}

// The path file is expected beside the model file, under the same name with the last letter
// changed to p: "a.m" gives "a.p".
std::wstring CROMoveSpline::DefaultPathFile(const std::wstring& modelFile) {
    if (modelFile.empty())
        return std::wstring();
    std::wstring file = modelFile;
    file.back() = L'p';
    return file;
}

int CROMoveSpline::GetPointCount() const {
    return mPath != nullptr ? mPath->GetCountPoint() : 0;
}

qmxgame::CStaticObject3D* CROMoveSpline::GetFrame(int index) const {
    return index >= 0 && index < kMaxFrames ? mModels[static_cast<size_t>(index)] : nullptr;
}

// With textures there is one model whose texture changes; without them each frame is a model of
// its own.
qmxgame::CStaticObject3D* CROMoveSpline::CurrentModel() const {
    return mTextureMode != 0 ? mModels[0] : GetFrame(mFrameIndex);
}

// Only open paths pause. Once the timer reaches the drawn length the pause is over.
bool CROMoveSpline::IsPausing() const {
    return mLoop == 0 && mPauseTimer < mPauseLength;
}

// Callers set direction 1 and point 0 beforehand, because this changes nothing when random
// direction is off and leaves the point alone for a forward run.
void CROMoveSpline::DrawDirection() {
    if (mRandom == 0)
        return;
    // The lowest bit of Rand() becomes a sign: 0 gives -1 and 1 gives 1.
    mDirection = 2 * (qmxcore::Rand() & 1) - 1;
    if (mDirection == -1)
        mPointIndex = GetPointCount() - 1;
}

// Returns 0 only when a usable path was loaded. Without one it returns 1, but the frames stay
// loaded and the flip-book still runs.
int CROMoveSpline::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                        int extra) {
    Release();
    if (properties == nullptr || mGameCore == nullptr)
        return 1;
    const std::wstring sceneFile = modelFile != nullptr ? modelFile : L"";
    const TiXmlElement* model = qmxxml::FirstChildElementUpper(properties, "Model");
    const TiXmlElement* move = qmxxml::FirstChildElementUpper(properties, "Move");
    if (model != nullptr) {
        mModelName = ro_move_spline::ReadName(model, "Model", L"");
        mModelFile = ro_move_spline::ReadName(model, "FileModel", sceneFile);
        // Each name falls back on one read before it, so the order of these four reads matters:
        // the path takes the model's name, and its file derives from the model file.
        mPathName = ro_move_spline::ReadName(model, "Spline", mModelName);
        mPathFile = ro_move_spline::ReadName(model, "FileSpline", DefaultPathFile(mModelFile));
        mFrameCount = qmxxml::GetAttributeInt(model, "CountKadr", mFrameCount);
        if (mFrameCount > kMaxFrames) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, ro_move_spline::kSource, __LINE__,
                                L"CountKadr %d cut to %d", mFrameCount, kMaxFrames);
            mFrameCount = kMaxFrames;
        }
        // The count ends up between 1 and kMaxFrames. Update relies on that when it indexes the
        // texture table without a check.
        if (mFrameCount < 1)
            mFrameCount = 1;
        mAnimTime = ro_move_spline::ReadPositiveTime(model, "TimeAnim", mAnimTime);
        mAlpha = qmxxml::GetAttributeFloat(model, "Alpha", mAlpha);
        mZEnable = qmxxml::GetAttributeInt(model, "zEnable", mZEnable);
        // The mere presence of the attribute turns texture mode on, even if its text is empty.
        if (qmxxml::HasAttribute(model, "Texture")) {
            mTextureName = qmxxml::GetAttributeText(model, "Texture");
            mTextureMode = 1;
        }
    }
    if (move != nullptr) {
        mMoveTime = ro_move_spline::ReadPositiveTime(move, "TimeMove", mMoveTime);
        mLoop = qmxxml::GetAttributeInt(move, "Loop", mLoop);
        mRandom = qmxxml::GetAttributeInt(move, "Rand", mRandom);
        mMaxScale = qmxxml::GetAttributeFloat(move, "MaxScale", mMaxScale);
        mMinScale = qmxxml::GetAttributeFloat(move, "MinScale", mMinScale);
        mPauseMin = qmxxml::GetAttributeFloat(move, "TimeStop1", mPauseMin);
        mPauseMax = qmxxml::GetAttributeFloat(move, "TimeStop2", mPauseMax);
        mSmoothDir = qmxxml::GetAttributeInt(move, "SmoothDir", mSmoothDir);
        mUpKoef = qmxxml::GetAttributeInt(move, "UpKoef", mUpKoef);
        mInfinite = qmxxml::GetAttributeInt(move, "Infinity", mInfinite);
    }
    mRate = 1.0f / mAnimTime;
    // Speed is in segments per unit of time: a TimeMove of 0.2 gives 5, whatever the length of a
    // segment.
    mSpeed = 1.0f / mMoveTime;
    mStepSpeed = mSpeed;

    const int models = mTextureMode != 0 ? 1 : mFrameCount;
    for (int i = 0; i < models && !mModelName.empty(); ++i) {
        std::wstring name = mModelName;
        // Several frames are numbered from 01 with two digits, so a name "bird" becomes "bird01",
        // "bird02". A single frame uses the plain name.
        if (models > 1) {
            wchar_t number[16];
            std::swprintf(number, 16, L"%.2d", i + 1);
            name += number;
        }
        auto* frame = new qmxgame::CStaticObject3D(mGameCore);
        if (frame->LoadModel(mModelFile.c_str(), name.c_str(),
                             flags | ro_move_spline::kSceneModelFlags, extra) == 0) {
            delete frame;
            // A failed frame leaves its slot null, so later frames keep their place in the cycle
            // and the gap simply draws nothing.
            continue;
        }
        frame->SetRender2D(0);
        if (qmxcore::CMesh* mesh = frame->GetMesh()) {
            mesh->SetAllSmooth(0);
            mesh->SetAlphaAll(mAlpha);
        }
        mModels[static_cast<size_t>(i)] = frame;
        mNames.push_back(name);
    }
    qmxcore::CRenderSystem* render = mGameCore->GetRenderSystem();
    if (mTextureMode != 0 && render != nullptr) {
        const bool now = (flags & ro_move_spline::kLoadTexturesNow) != 0;
        for (int i = 0; i < mFrameCount; ++i) {
            // Texture numbers also start at 1 but have no leading zero, unlike the model names.
            const std::wstring name = mTextureName + std::to_wstring(i + 1) + L".tga";
            qmxcore::CTexture* texture = nullptr;
            if (render->LoadTexture(name.c_str(), texture, now, false) >= 0)
                mTextures[static_cast<size_t>(i)] = texture;
        }
    }
    if (render != nullptr)
        mRenderSeting = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_CULL_NONE");
    if (!mPathFile.empty() && !mPathName.empty()) {
        mPath = new qmxgame::CPointObject3D(mGameCore);
        // A path of fewer than two points has no segment to move along.
        if (mPath->LoadModel(mPathFile.c_str(), mPathName.c_str(),
                             flags | ro_move_spline::kPathFlags, extra) == 0 ||
            mPath->GetCountPoint() < 2) {
            delete mPath;
            mPath = nullptr;
        }
    }
    if (mPath == nullptr)
        return 1;

    const int count = GetPointCount();
    // The height range of the path, which ScaleAt uses to turn height into size.
    mMaxY = mMinY = mPath->GetPoint(0).y;
    for (int i = 1; i < count; ++i) {
        mMaxY = std::max(mMaxY, mPath->GetPoint(i).y);
        mMinY = std::min(mMinY, mPath->GetPoint(i).y);
    }
    mFrameIndex = 0;
    mPhase = 0.0f;
    mPointIndex = 0;
    mProgress = 0.0f;
    mDirection = 1;
    DrawDirection();
    // A closed path never pauses, whatever TimeStop1 and TimeStop2 say.
    if (mLoop != 0)
        mPauseMin = mPauseMax = 0.0f;
    mPauseLength = mPauseMin + ro_move_spline::Unit() * (mPauseMax - mPauseMin);
    mPauseTimer = 0.0f;
    // Picks a random moment in one cycle of pause plus travel. With 5 points, a move time of 0.2
    // and a pause of 1 the cycle is 2; a draw of 0.75 gives 1.5, which is past the pause, and
    // start becomes 2.5, so the run begins at point 2.
    const float w = ro_move_spline::Unit() * (static_cast<float>(count) * mMoveTime + mPauseLength);
    if (w > mPauseLength)
        mPauseTimer = mPauseLength;
    // Clamped before the cast: a huge or undefined start is no index.
    const float start = (w - mPauseLength) / mMoveTime;
    mPointIndex = std::isfinite(start)
                      ? static_cast<int>(std::clamp(start, 0.0f, static_cast<float>(count - 1)))
                      : 0;
    // The starting point needs a neighbour in the direction of travel: at least 1 going back, at
    // most count - 2 going forward. The path has two points or more, so both limits exist.
    if (mDirection == -1)
        mPointIndex = std::max(mPointIndex, 1);
    else
        mPointIndex = std::min(mPointIndex, count - 2);
    // Negative lengths mean there is no earlier segment, and Update then uses the plain speed.
    mPrevLength = mLength = -1.0f;
    // A step of zero places the model at its start without moving it, unless a pause holds it
    // back.
    Update(0.0f);
    return 0;
}

// Blends from the minimum scale at the lowest point to the maximum at the highest: heights 0 to 10
// with scales 0.5 and 1 give 0.75 at height 5. A nearly level path would divide by almost nothing,
// so it gets the average.
float CROMoveSpline::ScaleAt(float y) const {
    if (mMaxY - mMinY > 0.01f) {
        const float v = std::clamp((y - mMinY) / (mMaxY - mMinY), 0.0f, 1.0f);
        return mMinScale * (1.0f - v) + mMaxScale * v;
    }
    return (mMinScale + mMaxScale) / 2.0f;
}

void CROMoveSpline::PlaceModels() {
    const float s = ScaleAt(mPosition.y);
    mScale = {s, 1.0f, s};
    // The up vector changes sign on a backward run.
    const qmxmath::Vec3 up{0.0f, static_cast<float>(mDirection == -1 ? -mUpKoef : mUpKoef), 0.0f};
    if (qmxgame::CStaticObject3D* model = CurrentModel()) {
        model->SetScale(mScale);
        // A zero heading has no direction to turn to, so the model keeps the one it had.
        if (mSmoothDir != 0 && qmxmath::LengthSq(mHeading) > 0.0f)
            model->SetDirection3D(mHeading);
        model->SetUp3D(up);
        model->SetPosition3D(mPosition);
    }
    if (mCarried != nullptr) {
        mCarried->SetScale(mScale);
        mCarried->SetPosition3D(mPosition);
    }
}

// Puts the move back at the first point, running forward, and ends any pause. Reading point 1 is
// fine because Load keeps no path with fewer than two points.
void CROMoveSpline::Restart() {
    mPhase = 0.0f;
    mFrameIndex = 0;
    // Just past the pause length, so IsPausing is false and movement starts with the next update.
    mPauseTimer = mPauseLength + 0.001f;
    if (mPath == nullptr)
        return;
    mProgress = 0.0f;
    mPointIndex = 0;
    mDirection = 1;
    mPosition = mPath->GetPoint(0);
    const qmxmath::Vec3 along = ro_move_spline::Flat(mPath->GetPoint(1) - mPosition);
    mLength = qmxmath::Length(along);
    mHeading = qmxmath::Normalize(along);
    PlaceModels();
    // PlaceModels gives the carried object only scale and position, so its heading is set
    // separately.
    if (mCarried != nullptr && mSmoothDir != 0 && qmxmath::LengthSq(mHeading) > 0.0f)
        mCarried->SetDirection3D(mHeading);
}

qmxmath::Vec3 CROMoveSpline::GetCurrentPoint() const {
    if (mPath == nullptr)
        return mPosition;
    return mPath->GetPoint(std::clamp(mPointIndex, 0, GetPointCount() - 1));
}

// Past the last point a closed path continues at the opposite end, while an open one extends by
// one step along the heading. With 5 points, point 4 and direction 1, the results are point 0 and
// point 4 plus mHeading.
qmxmath::Vec3 CROMoveSpline::GetNextPoint() const {
    if (mPath == nullptr)
        return mPosition;
    const int count = GetPointCount();
    const int next = mPointIndex + mDirection;
    if (next >= 0 && next < count)
        return mPath->GetPoint(next);
    if (mLoop != 0)
        return mPath->GetPoint(mDirection > 0 ? 0 : count - 1);
    return GetCurrentPoint() + mHeading;
}

int CROMoveSpline::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mRunState == kRunStopped)
        return 0;
    if (IsPausing()) {
        mPauseTimer += dt;
        // A single run that has reached a pause is finished, so it stops instead of waiting.
        if (mRunState == kRunOnce) {
            mRunState = kRunStopped;
            return 0;
        }
        // When the pause ends in this frame, the code goes on and moves with the full step.
        if (mPauseTimer < mPauseLength)
            return 0;
    }
    // The flip-book wraps by its fractional part: a long frame may pass several cycles.
    mPhase += dt * mRate;
    // Subtracts whole cycles: 2.3 becomes 0.3, while exactly 2 becomes 1 and so shows the last
    // frame rather than the first.
    if (mPhase > 1.0f)
        mPhase -= std::ceil(mPhase) - 1.0f;
    // Casting a non-finite value to int is undefined, so the phase is reset before the index is
    // worked out.
    if (!std::isfinite(mPhase))
        mPhase = 0.0f;
    // The small offset keeps phase 1 inside the table: with 4 frames it gives 3.999, so index 3.
    // Phase 0 gives -0.001, which truncates to 0.
    mFrameIndex = std::clamp(static_cast<int>(static_cast<float>(mFrameCount) * mPhase - 0.001f), 0,
                             mFrameCount - 1);
    if (mTextureMode != 0) {
        qmxcore::CTexture* texture = mTextures[static_cast<size_t>(mFrameIndex)];
        if (texture != nullptr && mModels[0] != nullptr && mModels[0]->GetMesh() != nullptr)
            mModels[0]->GetMesh()->SetTexture(0, 0, texture);
        // The index has chosen the texture. It goes back to 0 because only the first model exists
        // in this mode.
        mFrameIndex = 0;
    }
    if (mPath == nullptr) {
        mStepSpeed = mSpeed;
        return 0;
    }
    const int count = GetPointCount();
    if (mPrevLength > 0.1f) {
        // Speed counts segments, so going from a short segment to a long one would make the model
        // jump in pace. The new segment therefore starts at the rate that keeps the old pace, at
        // most twice the normal one, and eases to mSpeed over its first 0.4. With mSpeed 5 and
        // lengths 2 then 4, it starts at 2.5 and has 3.75 at progress 0.2.
        float b = mLength > 0.1f ? mSpeed * mPrevLength / mLength : mSpeed;
        b = std::min(b, 2.0f * mSpeed);
        const float k = std::min(mProgress / 0.4f, 1.0f);
        mStepSpeed = (1.0f - k) * b + k * mSpeed;
    } else {
        mStepSpeed = mSpeed;
    }
    mProgress += dt * mStepSpeed;
    if (mProgress > 1.0f) {
        // Saved before the lower part of this method overwrites them with the values of the new
        // segment.
        mPrevLength = mLength;
        mPrevHeading = mHeading;
        mPointIndex += mDirection;
        // The excess carries over into the next segment but is capped at 1, since one update
        // passes at most one point.
        mProgress = std::min(mProgress - 1.0f, 1.0f);
        if (mLoop == 0) {
            // On an open path a forward run ends on reaching the last point and a backward run on
            // reaching point 0.
            if (mPointIndex < 1 || mPointIndex >= count - 1) {
                if (mRunState == kRunOnce) {
                    mRunState = kRunStopped;
                    // Leaves before the position is worked out, so the model stays where the
                    // previous update put it.
                    return 0;
                }
                mPointIndex = 0;
                // Lengths of 0 switch off the speed blending for the first segment of the new run.
                mPrevLength = mLength = 0.0f;
                mDirection = 1;
                DrawDirection();
                mPauseLength = mPauseMin + ro_move_spline::Unit() * (mPauseMax - mPauseMin);
                mPauseTimer = 0.0f;
                // Starting with the new run's own heading keeps the model from turning out of the
                // old one. This has to follow DrawDirection, which sets the point and direction
                // used here.
                mPrevHeading =
                    qmxmath::Normalize(ro_move_spline::Flat(GetNextPoint() - GetCurrentPoint()));
            }
        } else if (mPointIndex > count - 1 || mPointIndex < 0) {
            // Round the closed path: a single run ends here, after this update.
            mPointIndex = mPointIndex < 0 ? count - 1 : 0;
            if (mRunState == kRunOnce)
                mRunState = kRunStopped;
        }
    }
    const qmxmath::Vec3 current = GetCurrentPoint();
    const qmxmath::Vec3 next = GetNextPoint();
    // Straight-line blend between the two points, height included: progress 0.25 takes three
    // quarters of the current point and one quarter of the next.
    mPosition = current * (1.0f - mProgress) + next * mProgress;
    const qmxmath::Vec3 along = ro_move_spline::Flat(next - current);
    const float r = std::min(mProgress, 1.0f);
    // The heading turns from the previous segment's to this one's as progress goes from 0 to 1.
    // The sum is not normalized, and opposite headings cancel out halfway, which is why
    // PlaceModels tests for zero length.
    mHeading = mPrevHeading * (1.0f - r) + qmxmath::Normalize(along) * r;
    mLength = qmxmath::Length(along);
    PlaceModels();
    return 0;
}

// Draws the mesh directly through the render system with the culling-free setting found in Load.
// Depth use is switched on for this one draw and off again afterwards.
void CROMoveSpline::DrawModel(qmxgame::CStaticObject3D* model) {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (model == nullptr || model->GetMesh() == nullptr || render == nullptr)
        return;
    if (mZEnable != 0)
        render->SetZEnable(1);
    render->SetTransform(ro_move_spline::kWorldTransform, model->GetTempMatrix());
    render->BindRenderSeting(mRenderSeting, 1, 0, 1);
    render->RenderMeshEx(model->GetMesh(), 0, 1, 1, 1, 1);
    if (mZEnable != 0)
        render->SetZEnable(0);
}

// A carried object is drawn in place of the own model. While the move is active a pause hides
// both; once stopped, whichever applies is drawn with its position left as it is.
int CROMoveSpline::Render() {
    if (mRunState != kRunStopped) {
        if (IsPausing())
            return 0;
        if (mCarried != nullptr) {
            qmxcore::CRenderSystem* render =
                mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
            mCarried->SetPosition3D(mPosition);
            if (mZEnable != 0 && render != nullptr)
                render->SetZEnable(1);
            mCarried->Render();
            if (mZEnable != 0 && render != nullptr)
                render->SetZEnable(0);
            return 0;
        }
        if (qmxgame::CStaticObject3D* model = CurrentModel())
            model->SetPosition3D(mPosition);
    } else if (mCarried != nullptr) {
        mCarried->Render();
        return 0;
    }
    DrawModel(CurrentModel());
    return 0;
}

int CROMoveSpline::Load(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->Load(flags);
    if (mCarried != nullptr)
        mCarried->Load(flags);
    return 1;
}

int CROMoveSpline::UnLoad(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->UnLoad(flags);
    if (mCarried != nullptr)
        mCarried->UnLoad(flags);
    return 1;
}

// Frees the frames and the path and restores the defaults that Load falls back on.
int CROMoveSpline::Release() {
    for (qmxgame::CStaticObject3D*& model : mModels) {
        delete model;
        model = nullptr;
    }
    delete mPath;
    mPath = nullptr;
    // Only the pointer is dropped: the carried object is not owned here and must be freed
    // elsewhere. After this it has to be handed over again.
    mCarried = nullptr;
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    for (qmxcore::CTexture*& texture : mTextures) {
        // Textures came from the render system and go back to it instead of being deleted.
        if (texture != nullptr && render != nullptr)
            render->ReleaseTexture(texture);
        texture = nullptr;
    }
    mNames.clear();
    mFrameCount = 1;
    mAnimTime = 1.0f;
    mMoveTime = 0.2f;
    mLoop = 0;
    mRandom = 1;
    mMaxScale = mMinScale = 1.0f;
    mPauseMin = mPauseMax = 1.0f;
    mSmoothDir = 0;
    mUpKoef = 1;
    mModelFile.clear();
    mModelName.clear();
    mPathFile.clear();
    mPathName.clear();
    mPhase = 0.0f;
    mRate = 1.0f;
    mFrameIndex = 0;
    mProgress = 0.0f;
    mPointIndex = 0;
    mSpeed = mStepSpeed = 1.0f;
    mDirection = 1;
    mPosition = mPrevHeading = mHeading = qmxmath::Vec3{};
    mPrevLength = mLength = -1.0f;
    mPauseLength = mPauseTimer = 0.0f;
    mMaxY = mMinY = 0.0f;
    mRenderSeting = -1;
    mInfinite = 1;
    mTextureName.clear();
    mTextureMode = 0;
    mZEnable = 0;
    mRunState = kRunFree;
    mAlpha = 1.0f;
    mScale = {1.0f, 1.0f, 1.0f};
    return 0;
}

void CROMoveSpline::SetAlpha(float alpha) {
    CModelNamesEffect::SetAlpha(alpha);
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr && model->GetMesh() != nullptr)
            model->GetMesh()->SetAlphaAll(alpha * mAlpha);
    if (mCarried != nullptr)
        mCarried->SetAlpha(alpha * mAlpha);
}

// Mode 1 always stops the move. Other modes stop it only when Infinity was set to 0, as the
// default is 1.
int CROMoveSpline::Stop(int mode) {
    if (mode == 1 || mInfinite == 0)
        mRunState = kRunStopped;
    return 0;
}

void CROMoveSpline::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->SetWorldMatrix3D(GetTempMatrix());
    if (mCarried != nullptr)
        mCarried->SetWorldMatrix3D(GetTempMatrix());
}

// Passed on to the carried object, which is no part of this object's own frames.
int CROMoveSpline::LoadTransformForMesh() {
    CModelNamesEffect::LoadTransformForMesh();
    if (mCarried != nullptr)
        mCarried->LoadTransformForMesh();
    return 1;
}

void CROMoveSpline::GetModelNames(std::vector<std::wstring>& names) {
    // Holds only the frames that loaded, with their number suffix.
    names = mNames;
}

void CROMoveSpline::SetModel(qmxgame::CBaseGeometryObject* model) {
    // "Run MoveSpline" naming no object hands over nothing: the carried object stays. Carrying
    // itself would draw itself without end.
    if (model == nullptr || model == this)
        return;
    // Replaces an earlier carried object without freeing it. The caller must keep the new one
    // alive for as long as it is set here.
    mCarried = model;
    mCarried->SetRender2D(0);
}

// Kind 2 leaves out Restart, so nothing here takes the move back to the first point. The other
// kinds do both and differ only in the order of the two calls.
int CROMoveSpline::Play(int kind) {
    if (kind == 1) {
        Restart();
        Run();
    } else if (kind == 2) {
        Run();
    } else {
        Run();
        Restart();
    }
    return 0;
}
