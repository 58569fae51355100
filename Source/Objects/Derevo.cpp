/*
 * Builds a tree of jointed mesh branches from XML and sways it with wind gusts, a constant pull
 * and single pushes. Load fills mRoots through the recursive LoadBranch, places the branches, then
 * sorts them into mDrawList, whose raw pointers refer into mRoots. Update turns the branches using
 * the world matrices of the previous pass and then rebuilds those matrices from root to tip, and
 * Render draws from the list. Load begins with Release, so pointers from FindBranch or PushBranch
 * end with either call.
 */
#include "Objects/Derevo.h"

#include <algorithm>
#include <cmath>

#include "Objects/EffectXml.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxmath/MathConstants.h"
#include "qmxxml/XmlUpper.h"

namespace derevo {

constexpr const char* kSource = "Source/Objects/Derevo";
constexpr int kEFail = static_cast<int>(0x80004005u);
constexpr int kWorldTransform = 256;

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / 32767.0f;
}

// Min at least 0, Max at least Min; true when the pair spans a range.
bool MakeRange(float& low, float& high) {
    if (low < 0.0f)
        low = 0.0f;
    // A missing high attribute reads as 0 and is lifted to low, so a lone Min acts as a fixed
    // value: (2, 0) becomes (2, 2) and returns false, while (-1, 3) becomes (0, 3) and returns
    // true.
    if (high < 0.0f || high < low)
        high = low;
    return high != low;
}

float Pick(float low, float high, bool random) {
    return random ? low + Unit() * (high - low) : low;
}

void Fail(int line, const wchar_t* message) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSource, line, message);
}

}  // namespace derevo

SDerevoBranch::SDerevoBranch() = default;
SDerevoBranch::~SDerevoBranch() = default;
SDerevoBranch::SDerevoBranch(SDerevoBranch&&) noexcept = default;
SDerevoBranch& SDerevoBranch::operator=(SDerevoBranch&&) noexcept = default;

CDerevo::CDerevo(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}

CDerevo::~CDerevo() {
    CDerevo::Release();
}

// Returns 0 even when some roots or children were skipped, since those failures are just logged.
// On kEFail the previous tree is already gone.
int CDerevo::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    Release();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr) {
        derevo::Fail(__LINE__, L"Null render system");
        return derevo::kEFail;
    }
    if (properties == nullptr) {
        derevo::Fail(__LINE__, L"Null xml element.");
        return derevo::kEFail;
    }
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "NameFile", modelFile != nullptr ? modelFile : L"");
    mKoefSopr = qmxxml::GetAttributeFloat(properties, "KoefSopr", 0.0f);
    if (const TiXmlElement* wind = qmxxml::FirstChildElementUpper(properties, "Veter")) {
        mMinDTime = qmxxml::GetAttributeFloat(wind, "MinDTime", 0.0f);
        mMaxDTime = qmxxml::GetAttributeFloat(wind, "MaxDTime", 0.0f);
        mMinTimeSila = qmxxml::GetAttributeFloat(wind, "MinTimeSila", 0.0f);
        mMaxTimeSila = qmxxml::GetAttributeFloat(wind, "MaxTimeSila", 0.0f);
        mMinSila = qmxxml::GetAttributeFloat(wind, "MinSila", 0.0f);
        mMaxSila = qmxxml::GetAttributeFloat(wind, "MaxSila", 0.0f);
        mValueReverse = qmxxml::GetAttributeFloat(wind, "ValueReverse", 0.0f);
        mWindDir = ReadVec3Attributes(qmxxml::FirstChildElementUpper(wind, "Dir"));
    }
    mRandomGap = derevo::MakeRange(mMinDTime, mMaxDTime);
    mRandomDuration = derevo::MakeRange(mMinTimeSila, mMaxTimeSila);
    mRandomStrength = derevo::MakeRange(mMinSila, mMaxSila);
    if (const TiXmlElement* pull = qmxxml::FirstChildElementUpper(properties, "SilaPrit")) {
        mPullValue = qmxxml::GetAttributeFloat(pull, "Value", 0.0f);
        mPullDir = ReadVec3Attributes(qmxxml::FirstChildElementUpper(pull, "Dir"));
    }
    const TiXmlElement* roots = qmxxml::FirstChildElementUpper(properties, "Korni");
    for (const TiXmlElement* root = qmxxml::IterateChildrenElementUpper(roots, "Koren", nullptr);
         root != nullptr && roots != nullptr;
         root = qmxxml::IterateChildrenElementUpper(roots, "Koren", root)) {
        if (!qmxxml::HasAttribute(root, "NameModel")) {
            derevo::Fail(__LINE__, L"No find attribute  NameModel");
            continue;
        }
        const std::wstring name = qmxxml::GetAttributeText(root, "NameModel");
        SDerevoRoot entry;
        if (render->GetMatrixTransform(L"", entry.rest, file.c_str(), name.c_str()) < 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, derevo::kSource, __LINE__,
                                L"LoadDerevo. Load koren transform file = %s model = %s",
                                file.c_str(), name.c_str());
            continue;
        }
        if (LoadBranch(file, entry.branch, root, entry.rest.GetTranslation(), flags, extra))
            mRoots.push_back(std::move(entry));
    }
    // Sorting reads world positions, so the matrices must come first. Both wait until the loop
    // ends because mDrawList stores addresses of branches, which a later push_back into mRoots
    // could move.
    UpdateMatrices();
    SortBranches();
    return 0;
}

// Fills one branch and calls itself for its Child elements, passing this mesh's position as their
// pivot. False means the branch has no mesh, which drops its whole subtree; a failed child leaves
// its parent and siblings in place.
bool CDerevo::LoadBranch(const std::wstring& file, SDerevoBranch& branch,
                         const TiXmlElement* element, const qmxmath::Vec3& pivot, uint32_t flags,
                         int extra) {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr || element == nullptr)
        return false;
    const std::wstring name = qmxxml::GetAttributeText(element, "NameModel");
    qmxcore::CMesh* mesh = nullptr;
    if (render->LoadMesh(file.c_str(), mesh, name.c_str(), flags, extra) < 0 || mesh == nullptr) {
        delete mesh;
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, derevo::kSource, __LINE__,
                            L"LoadDerevo. Load model file = %s model = %s", file.c_str(),
                            name.c_str());
        return false;
    }
    branch.mesh.reset(mesh);
    branch.name = name;
    branch.KoefUprugosti = qmxxml::GetAttributeFloat(element, "KoefUprugosti", 1.0f);
    branch.SilaUprugosti = qmxxml::GetAttributeFloat(element, "SilaUprugosti", 1.0f);
    branch.NapravlDir = qmxxml::GetAttributeFloat(element, "NapravlDir", 1.0f);
    branch.NapravlRight = qmxxml::GetAttributeFloat(element, "NapravlRight", 1.0f);
    const qmxmath::Vec3 own = mesh->GetTransform().GetTranslation();
    // The pivot is the parent's position, or the rest position for a root. With pivot z 2 and own
    // z 5, chainOffset moves by +3 and pivotOffset by -3, so the two undo each other.
    branch.pivotOffset = qmxmath::Mat4::Translation(pivot - own);
    branch.chainOffset = qmxmath::Mat4::Translation(own - pivot);
    branch.backOffset = branch.chainOffset;
    branch.rotation = qmxmath::Mat4::Identity();
    const qmxmath::AABBox3& box = mesh->GetBox();
    branch.height = std::max(std::max(std::fabs(box.min.z), std::fabs(box.max.z)), 0.01f);
    branch.width = std::max(std::max(std::fabs(box.min.x), std::fabs(box.max.x)), 0.01f);
    // std::max hands on a NaN held in its first argument, and infinity passes too, so both are
    // replaced before they reach the torques.
    if (!std::isfinite(branch.height))
        branch.height = 0.01f;
    if (!std::isfinite(branch.width))
        branch.width = 0.01f;
    branch.right = branch.restRight;
    branch.dir = branch.restDir;
    branch.angularVelocity = 0.0f;
    branch.pushStrength = branch.pushRemaining = branch.pushDuration = 0.0f;
    for (const TiXmlElement* child = qmxxml::IterateChildrenElementUpper(element, "Child", nullptr);
         child != nullptr; child = qmxxml::IterateChildrenElementUpper(element, "Child", child)) {
        if (!qmxxml::HasAttribute(child, "NameModel")) {
            derevo::Fail(__LINE__, L"No find attribute  NameModel");
            continue;
        }
        SDerevoBranch built;
        if (LoadBranch(file, built, child, own, flags, extra))
            branch.children.push_back(std::move(built));
    }
    return true;
}

int CDerevo::Load(uint32_t flags) {
    for (SDerevoBranch* branch : mDrawList)
        if (branch->mesh)
            branch->mesh->Load(flags);
    return 1;
}

int CDerevo::UnLoad(uint32_t flags) {
    for (SDerevoBranch* branch : mDrawList)
        if (branch->mesh)
            branch->mesh->UnLoad(flags);
    return 1;
}

int CDerevo::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    UpdateWind(dt);
    return 0;
}

// The base call goes first because UpdateBranchMatrix multiplies GetTempMatrix into the world
// matrices.
void CDerevo::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    UpdateMatrices();
}

void CDerevo::UpdateWind(float dt) {
    float force = 0.0f;
    if (mMaxSila > 0.0f && mMaxDTime > 0.0f && mMaxTimeSila > 0.0f) {
        mGustRemaining -= dt;
        // Checking the time left first keeps a zero mGustDuration, as before the first gust, out
        // of the division. The sine gives one smooth swell: at strength 3 and duration 2, the
        // force is 3 with 1 left and about 2.1 with 0.5 left.
        if (mGustRemaining <= 0.0f)
            mGustStrength = 0.0f;
        else
            force = std::sin(qmxmath::kPi * mGustRemaining / mGustDuration) * mGustStrength;
        mGustClock += dt;
        // The clock restarts with each gust, so mGap runs from start to start and a short gap cuts
        // off the current gust. Release leaves mGap at 0, so the first positive dt starts a gust,
        // whose force is felt from the next update.
        if (mGap < mGustClock) {
            mGustStrength = derevo::Pick(mMinSila, mMaxSila, mRandomStrength);
            mGustDuration = mGustRemaining =
                derevo::Pick(mMinTimeSila, mMaxTimeSila, mRandomDuration);
            mGap = derevo::Pick(mMinDTime, mMaxDTime, mRandomGap);
            // mValueReverse is the chance of a flip: at 0.25 about one gust in four blows against
            // mWindDir.
            if (mValueReverse > 0.0f && mValueReverse > derevo::Unit())
                mGustStrength = -mGustStrength;
            mGustClock = 0.0f;
        }
    }
    for (SDerevoRoot& root : mRoots)
        UpdateBranch(root.branch, dt, 0.0f, mWindDir, force);
    UpdateMatrices();
}

// Integrates one branch, then its children. parentVelocity is the sum of the ancestors' angular
// velocities, already updated in this step; it feeds the drag, so a branch is also slowed by the
// motion that carries it.
void CDerevo::UpdateBranch(SDerevoBranch& branch, float dt, float parentVelocity,
                           const qmxmath::Vec3& wind, float force) {
    const qmxmath::Vec3 rw = qmxmath::TransformNormal(branch.restRight, branch.world);
    const qmxmath::Vec3 dw = qmxmath::TransformNormal(branch.restDir, branch.world);
    float t1 = 0.0f;
    float t2 = 0.0f;
    if (force != 0.0f) {
        t1 = -force * branch.NapravlDir * qmxmath::Dot(rw, wind) * branch.height;
        t2 = -force * branch.NapravlRight * qmxmath::Dot(dw, wind) * branch.width;
    }
    // The pull is not scaled by height, unlike wind and pushes, and a value of 0 or less switches
    // it off.
    if (mPullValue > 0.0f)
        t1 -= branch.NapravlDir * qmxmath::Dot(rw, mPullDir) * mPullValue;
    if (branch.pushStrength > 0.0f) {
        branch.pushRemaining -= dt;
        if (branch.pushRemaining <= 0.0f) {
            branch.pushStrength = 0.0f;
        } else {
            // The push builds up rather than fading: strength 2 over duration 4 gives 0.5 with 3
            // left and 1.5 with 1 left, then drops to 0.
            const float k =
                branch.pushStrength * (1.0f - branch.pushRemaining / branch.pushDuration);
            t1 -= k * branch.NapravlDir * qmxmath::Dot(rw, branch.pushDirection) * branch.height;
            t2 -= k * branch.NapravlRight * qmxmath::Dot(dw, branch.pushDirection) * branch.width;
        }
    }
    const float s = branch.dir.x;
    const float w = branch.angularVelocity;
    // KoefUprugosti shares control between the outside torques and the spring: at 0.25 the torques
    // keep 75% and the spring 25%, and at the default of 1 wind, pull and pushes have no effect.
    // The spring is proportional to dir.x and vanishes where that is 0.
    const float alpha = (1.0f - branch.KoefUprugosti) * (t1 + t2) -
                        branch.KoefUprugosti * branch.SilaUprugosti * s -
                        mKoefSopr * branch.height * (w + parentVelocity);
    const float dw2 = alpha * dt;
    // The turn uses the velocity after this step's change: with w 1, alpha 2 and dt 0.1, dw2 is
    // 0.2 and the angle 0.12. The old velocity alone would let a springy branch gain swing over
    // time.
    const float a = dt * w + dt * dw2;
    const float c = std::cos(a);
    const float sn = std::sin(a);
    // A turn about the y axis. The same m goes into dir, right and rotation, which must stay in
    // step because the spring reads dir while the world matrix is built from rotation.
    const qmxmath::Mat4 m(c, 0.0f, -sn, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, sn, 0.0f, c, 0.0f, 0.0f, 0.0f,
                          0.0f, 1.0f);
    branch.dir = qmxmath::TransformNormal(branch.dir, m);
    branch.right = qmxmath::TransformNormal(branch.right, m);
    branch.rotation = branch.rotation * m;
    branch.angularVelocity += dw2;
    for (SDerevoBranch& child : branch.children)
        UpdateBranch(child, dt, parentVelocity + branch.angularVelocity, wind, force);
}

void CDerevo::UpdateMatrices() {
    for (SDerevoRoot& root : mRoots)
        UpdateBranchMatrix(root.branch, root.rest);
}

// Factors apply from left to right: the branch's own turn, its offset from the pivot, then the
// parent's chain, so a child follows its parent's bend. Children receive chain and not world,
// which already contains GetTempMatrix and would apply it twice.
void CDerevo::UpdateBranchMatrix(SDerevoBranch& branch, const qmxmath::Mat4& parentChain) {
    const qmxmath::Mat4 chain = branch.rotation * branch.chainOffset * parentChain;
    branch.world = branch.backOffset * branch.pivotOffset * chain * GetTempMatrix();
    for (SDerevoBranch& child : branch.children)
        UpdateBranchMatrix(child, chain);
}

int CDerevo::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return 0;
    // Listed branches have a mesh, because LoadBranch rejects those without one and Release clears
    // the list along with the tree.
    for (SDerevoBranch* branch : mDrawList) {
        render->SetTransform(derevo::kWorldTransform, branch->world);
        render->RenderMesh(branch->mesh.get(), 0, 1);
    }
    return 0;
}

void CDerevo::SetAlpha(float alpha) {
    for (SDerevoRoot& root : mRoots)
        SetBranchAlpha(root.branch, alpha);
}

float CDerevo::GetAlpha() const {
    return 1.0f;
}

void CDerevo::SetBranchAlpha(SDerevoBranch& branch, float alpha) {
    if (branch.mesh != nullptr)
        branch.mesh->SetAlphaAll(alpha);
    for (SDerevoBranch& child : branch.children)
        SetBranchAlpha(child, alpha);
}

// Zeroes the wind and pull settings too, because Load reads them just where their XML elements
// exist and would otherwise keep the previous tree's values.
int CDerevo::Release() {
    mMinDTime = mMaxDTime = 0.0f;
    mMinTimeSila = mMaxTimeSila = 0.0f;
    mMinSila = mMaxSila = 0.0f;
    mRandomGap = mRandomDuration = mRandomStrength = false;
    mWindDir = mPullDir = qmxmath::Vec3{};
    mGustStrength = mGustClock = mGap = mGustRemaining = mGustDuration = 0.0f;
    mValueReverse = mPullValue = mKoefSopr = 0.0f;
    for (SDerevoRoot& root : mRoots)
        UnLoadBranch(root.branch);
    mRoots.clear();
    mDrawList.clear();
    CModelNamesEffect::Release();
    return 0;
}

void CDerevo::UnLoadBranch(SDerevoBranch& branch) {
    branch.mesh.reset();
    for (SDerevoBranch& child : branch.children)
        UnLoadBranch(child);
}

void CDerevo::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    for (SDerevoRoot& root : mRoots)
        GetBranchModelNames(root.branch, names);
}

void CDerevo::GetBranchModelNames(const SDerevoBranch& branch, std::vector<std::wstring>& names) {
    names.push_back(branch.name);
    for (const SDerevoBranch& child : branch.children)
        GetBranchModelNames(child, names);
}

// Searches depth first, so among duplicate names the one that GetModelNames lists first wins. Null
// means that no branch has the name.
SDerevoBranch* CDerevo::FindBranch(const std::wstring& name) {
    for (SDerevoRoot& root : mRoots) {
        if (root.branch.name == name)
            return &root.branch;
        if (SDerevoBranch* found = FindChildBranch(root.branch, name))
            return found;
    }
    return nullptr;
}

SDerevoBranch* CDerevo::FindChildBranch(SDerevoBranch& branch, const std::wstring& name) {
    for (SDerevoBranch& child : branch.children) {
        if (child.name == name)
            return &child;
        if (SDerevoBranch* found = FindChildBranch(child, name))
            return found;
    }
    return nullptr;
}

qmxmath::Mat4 CDerevo::GetBranchMatrix(const std::wstring& name) {
    const SDerevoBranch* branch = FindBranch(name);
    return branch != nullptr ? branch->world : qmxmath::Mat4::Identity();
}

// Replaces a push still running on the branch. The direction is not normalised, so its length
// scales the effect, and UpdateBranch ignores a strength of 0 or less.
SDerevoBranch* CDerevo::PushBranch(const std::wstring& name, const qmxmath::Vec3& direction,
                                   float strength, float duration) {
    SDerevoBranch* branch = FindBranch(name);
    if (branch == nullptr)
        return nullptr;
    branch->pushDirection = direction;
    branch->pushStrength = strength;
    branch->pushRemaining = branch->pushDuration = duration;
    return branch;
}

void CDerevo::SortBranches() {
    mDrawList.clear();
    for (SDerevoRoot& root : mRoots)
        InsertBranchSorted(root.branch);
}

// Keeps the list in ascending world y. The strict comparison puts ties in order of arrival:
// inserting 1, 3, 2, 2 gives 1, 2, 2, 3 with the later 2 second. Swaying does not re-sort it.
void CDerevo::InsertBranchSorted(SDerevoBranch& branch) {
    const float y = branch.world.GetTranslation().y;
    auto place = std::find_if(mDrawList.begin(), mDrawList.end(), [y](const SDerevoBranch* other) {
        return other->world.GetTranslation().y > y;
    });
    mDrawList.insert(place, &branch);
    for (SDerevoBranch& child : branch.children)
        InsertBranchSorted(child);
}
