// The region's construction, its link to the episode and its parent level, its setters and
// small answers.
#include "Regions/BaseRegion.h"

#include "MiniGame/BaseMiniGame.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/ParticleSystem.h"

qmxgame::CGUIForm* RegionForm = nullptr;

namespace {

int RefuseWithoutParent(CBaseBack* parent) {
    if (parent != nullptr)
        return 1;
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Regions/BaseRegion", __LINE__,
                        L"Null parent back for region");
    return 0;
}

}  // namespace

CBaseRegion::CBaseRegion(qmxgame::CGameCore* gameCore) : CBaseBack(gameCore) {}

CBaseRegion::~CBaseRegion() {
    // The scene's own release follows in the base destructor, after its form is gone.
    mRegionForm = nullptr;
    mCloseCross = nullptr;
}

int CBaseRegion::AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    if (CBaseBack::AttachEpisode(episod, parent) == 0)
        return 0;
    mRegionForm = RegionForm;
    if (RefuseWithoutParent(parent) == 0 || mRegionForm == nullptr)
        return 0;
    mCloseCross = mRegionForm->GetChild(L"B_Close");
    mOpenerName.clear();
    mFormActive = 1;
    mDrawOnTop = 0;
    mOpenAtPoint = 0;
    return 1;
}

int CBaseRegion::SetEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    if (CBaseBack::SetEpisode(episod, parent) == 0)
        return 0;
    mRegionForm = RegionForm;
    return RefuseWithoutParent(parent);
}

int CBaseRegion::Release() {
    // The frame is shared by every region and belongs to the story's loaders.
    mRegionForm = nullptr;
    mCloseCross = nullptr;
    return CBaseBack::Release();
}

bool CBaseRegion::CanOpenMenu() const {
    if (mAnimationState != 0)
        return false;
    return CBaseBack::CanOpenMenu();
}

void CBaseRegion::UpdateAmbient(float dt) {
    UpdateAmbientSoundGroups(dt);
    UpdateMusik(dt);
}

void CBaseRegion::UpdateRegion(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mSparkleSystem != nullptr)
        mSparkleSystem->Update(dt, nullptr);
}

void CBaseRegion::OnStateChanged() {}

bool CBaseRegion::IsMiniGameActive() const {
    return GetModeType() == 1 && mMiniGame != nullptr && mMiniGame->IsBusy();
}

int CBaseRegion::PointHintAtName(const std::wstring& name) {
    int record = FindObjectIndex(name);
    if (record < 0)
        record = FindTriangleIndex(name);
    if (record >= 0)
        PointHintAt(record, nullptr, 0);
    return 0;
}

void CBaseRegion::UnLoadObjects() {
    for (SRenderObject& record : mRenderObjects)
        if (record.Object != nullptr)
            record.Object->UnLoad(2);
}

void CBaseRegion::SetOpenerName(const std::wstring& name) {
    mOpenerName = name;
}

const std::wstring& CBaseRegion::GetOpenerName() const {
    return mOpenerName;
}

void CBaseRegion::SetShowForm(int /*flag*/) {}

void CBaseRegion::SetFormActive(int flag) {
    mFormActive = flag;
}

void CBaseRegion::SetDrawOnTop(int flag) {
    mDrawOnTop = flag;
}

void CBaseRegion::SetOpenPoint(float x, float y, float z) {
    mOpenPoint = {x, y, z};
    mOpenAtPoint = 1;
}
