// The scene's life: construction, Init, Load, UnLoad, Release, and its small queries.
#include "Levels/BaseBack.h"

#include "BaseBackLog.h"
#include "LoadingStep.h"
#include "MiniGame/BaseMiniGame.h"
#include "Utils/Utils.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

int AllLoadedFromDat = 1;
int AllLoadedFromXml = 1;

namespace {

// drive + folder + base name + suffix + extension of a logic file's path.
std::wstring CompanionPath(const std::wstring& path, const wchar_t* suffix) {
    wchar_t drive[kMaxPathChars];
    wchar_t dir[kMaxPathChars];
    wchar_t name[kMaxPathChars];
    wchar_t ext[kMaxPathChars];
    SplitPath(path.c_str(), drive, dir, name, ext);
    // For "levels/room.xml" and "_anim" this gives "levels/room_anim.xml".
    return std::wstring(drive) + dir + name + suffix + ext;
}

}  // namespace

CBaseBack::CBaseBack(qmxgame::CGameCore* gameCore) : qmxgame::CBaseObject(gameCore) {
    // Created here and not in Init: Release leaves the form alone, so it lasts as long as the
    // scene does.
    mForm = new qmxgame::CGUIForm(gameCore, nullptr);
}

CBaseBack::~CBaseBack() {
    // The form goes first: it deletes the objects of the records it owns.
    delete mForm;
    mForm = nullptr;
    // Form-owned records still hold pointers to objects the form has just deleted. Release skips
    // those records, so the pointers are not used again.
    CBaseBack::Release();
}

int CBaseBack::Init(const std::wstring& xmlPath) {
    // Makes a repeated Init possible: the records and managers of the previous one are deleted
    // before their pointers are overwritten.
    Release();
    mXmlPath = xmlPath;
    if (LoadLogic(xmlPath) == 0) {
        BackError(__LINE__, L"Load object for back");
        return 0;
    }
    // A zero from LoadingStep abandons the start; the managers are then not created and stay null
    // after the Release above.
    if (LoadingStep() == 0)
        return 0;
    mAmbientManager = new qmxgame::CGManagerAmbientSound(mGameCore);
    mMusikManager = new qmxgame::CGManagerAmbientSound(mGameCore);
    mSoundManager = new qmxgame::CGManagerSound(mGameCore);
    return 1;
}

// May be called again after UnLoad. Each guarded step runs only while its flag is zero, and UnLoad
// zeroes mEffectsLoaded, so the effects, form and paths are read again. The resources of the form
// and the records are loaded on every call.
int CBaseBack::Load(uint32_t flags) {
    if (mLogicLoaded == 0)
        LoadLogic(mXmlPath);
    if (mStaticsCreated == 0)
        LoadStaticAndTriangleObjects();
    if (mEffectsLoaded == 0) {
        const std::wstring anim = CompanionPath(mXmlPath, L"_anim");
        const std::wstring form = CompanionPath(mXmlPath, L"_form");
        const std::wstring path = CompanionPath(mXmlPath, L"_path");
        LoadObjects(anim, mFileRender);
        // The form file is optional: without it, or without a core to supply the file system, the
        // step is skipped. A file that exists but fails to load stops Load.
        qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
        if (files != nullptr && files->FileExist(form) &&
            LoadFormObjects(form, mFileRender, mFileTriangle) == 0) {
            BackError(__LINE__, L"Load form objects from xml = %s.", form.c_str());
            return 0;
        }
        // Comes after the effects and the form, because paths attach to the objects that those two
        // steps put into the records.
        if (LoadPathObjects(path) == 0) {
            BackError(__LINE__, L"Load path objects from xml = %s.", path.c_str());
            return 0;
        }
    }
    if (mForm != nullptr)
        mForm->Load(flags);
    for (SRenderObject& record : mRenderObjects) {
        if (record.Object != nullptr)
            record.Object->Load(flags);
        if (record.TMesh != nullptr)
            record.TMesh->Load(flags);
    }
    return 1;
}

int CBaseBack::UnLoad(uint32_t flags) {
    mEffectsLoaded = 0;
    // Effects are deleted below; the next Load attaches the records' new objects.
    for (SPathObject& path : mPathObjects)
        path.Group.ClearObjects();
    if (mForm != nullptr)
        mForm->UnLoad(flags);
    for (SRenderObject& record : mRenderObjects) {
        if (record.Object != nullptr)
            record.Object->UnLoad(flags);
        if (record.TMesh != nullptr)
            record.TMesh->UnLoad(flags);
    }
    // Deletion waits until everything has been unloaded. Objects marked KeepOnUnload and the
    // meshes survive in unloaded form, and the next Load loads them again.
    for (SRenderObject& record : mRenderObjects) {
        // A form-owned object is the form's to delete.
        if (record.KeepOnUnload == 0 && record.FormOwned == 0 && record.Object != nullptr) {
            delete record.Object;
            record.Object = nullptr;
        }
    }
    return 1;
}

// Also serves as the reset at the start of Init, so it has to bear repeated calls: deleted
// pointers are set to null, and deleting null does nothing. The XML path is kept.
int CBaseBack::Release() {
    for (SRenderObject& record : mRenderObjects) {
        if (record.FormOwned != 0)
            continue;
        delete record.Object;
        record.Object = nullptr;
        delete record.TMesh;
        record.TMesh = nullptr;
    }
    // Has to follow the loop above: once the records are gone, the pointers to their objects are
    // lost and nothing could delete them.
    ClearLogic();
    mModes.clear();
    mPendingActions.clear();
    mItemMenuQueue.clear();
    mCameraObjects.clear();
    mCameraMoves.clear();
    mFadingObjects.clear();
    mZoneSparkles.clear();
    mHighlights.clear();
    mRunningPaths.clear();
    mQueuedPaths.clear();
    mPathObjects.clear();
    // These pointers are dropped without a delete, unlike the three managers below, which Init
    // creates for this scene.
    mEpisod = nullptr;
    mParent = nullptr;
    mMiniGame = nullptr;
    mOverlaySystem = nullptr;
    mLupaObject = nullptr;
    delete mAmbientManager;
    mAmbientManager = nullptr;
    delete mMusikManager;
    mMusikManager = nullptr;
    delete mSoundManager;
    mSoundManager = nullptr;
    return 0;
}

// Records and indexes are emptied together, since an index kept longer would lead to records that
// no longer exist. The objects are not deleted here; a caller that owns some must free them first,
// as Release does.
void CBaseBack::ClearLogic() {
    mRenderObjects.clear();
    mNameIndex.Clear();
    mTriangleIndex.Clear();
    mSimpleLogic.clear();
    mComplexLogic.clear();
}

int CBaseBack::Render() {
    return 0;
}

int CBaseBack::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}

int CBaseBack::ReInit() {
    if (mForm != nullptr)
        mForm->ReInit();
    SetupPortals();
    return 0;
}

void CBaseBack::ReLoadTexts() {
    if (mForm != nullptr)
        mForm->ReLoadTexts();
}

// Works in two passes after the form is loaded. Controls that draw a scene model take over its
// record; then the other models the form lists lose CreateStatic and FollowsView but stay with the
// scene. Names without a record are skipped. Returns 0 if there is no form or its load gives a
// negative result.
int CBaseBack::LoadFormObjects(const std::wstring& formFile, const std::wstring& modelFile,
                               const std::wstring& meshFile) {
    if (mForm == nullptr ||
        mForm->Load(formFile.c_str(), modelFile.c_str(), meshFile.c_str(), L"", 0, 0) < 0) {
        BackError(__LINE__, L"LoadFormObjects. Name back = %s", GetName().c_str());
        return 0;
    }
    // A control drawing a scene model takes that record's place: the form owns it.
    for (qmxgame::CGUIBaseObject* child = mForm->IterateChild(nullptr); child != nullptr;
         child = mForm->IterateChild(child)) {
        const std::wstring& name = child->GetFirstNameModel();
        if (name.empty())
            continue;
        const int index = ResolveObjectIndex(name);
        if (index < 0)
            continue;
        // When the form is loaded again, the record may already hold a form-owned object. The test
        // below leaves that one alone, since deleting it here would take it away from the form.
        SRenderObject& record = mRenderObjects[index];
        // The static model made for the record before the form bound it would be lost.
        if (record.Object != nullptr && record.FormOwned == 0 && record.Object != child)
            delete record.Object;
        // Not deleted by UnLoad like the effect it may have replaced.
        record.KeepOnUnload = 1;
        record.CreateStatic = 0;
        record.FormOwned = 1;
        record.Object = child;
        record.FollowsView = 0;
    }
    for (const std::wstring& name : mForm->GetListModelName()) {
        const int index = FindObjectIndex(name);
        // A record a control took above stays the form's, or the scene would delete the
        // form's control with its own objects.
        if (index < 0 || mRenderObjects[index].FormOwned != 0)
            continue;
        SRenderObject& record = mRenderObjects[index];
        record.CreateStatic = 0;
        record.FormOwned = 0;
        record.FollowsView = 0;
    }
    return 1;
}

int CBaseBack::ApplySavedStates() {
    HideLogicObjects();
    RestoreFromSaveInfo();
    RestoreLogicObjects(0);
    return 1;
}

std::wstring CBaseBack::GetXmlPath() const {
    return mXmlPath;
}

bool CBaseBack::IsIdle() const {
    return mModes.empty() && mBusyCount == 0;
}

int CBaseBack::CollectHintTargets() {
    return 0;
}

// Collects afresh on each call instead of reading a stored count, so the answer fits the current
// state.
int CBaseBack::HasHintTargetsNow() {
    return CollectHintTargets();
}

// Accepts every record it is given and appends it without looking at the names or for duplicates.
bool CBaseBack::IsHintRegion(const std::wstring& /*prefix*/, std::wstring_view /*name*/,
                             std::vector<int>& list, int record, const std::wstring& /*kind*/) {
    list.push_back(record);
    return true;
}

// Looser than IsIdle: an active mode alone does not block the menu. Mode 1 blocks it while a
// mini-game is set and busy, and a non-zero mBusyCount blocks it in every mode.
bool CBaseBack::CanOpenMenu() const {
    if (GetModeType() == 1 && mMiniGame != nullptr && mMiniGame->IsBusy())
        return false;
    return mBusyCount == 0;
}

bool CBaseBack::OnPanelObject(const std::wstring& /*item*/, const qmxmath::Vec3& /*point*/) {
    return false;
}

// The front entry is the one that counts: with 6 and then 1 in mModes the result is 6. An empty
// list gives 0.
int CBaseBack::GetModeType() const {
    return mModes.empty() ? 0 : mModes.front();
}

bool CBaseBack::IsItemMenuMode() const {
    return GetModeType() == 6;
}

void CBaseBack::UpdateLupaMode(float /*dt*/) {}

// Ignores the parameter, drops the modes and reports success; there is no failing path here.
int CBaseBack::PrepareSave(const std::wstring& /*param*/) {
    ResetModes();
    return 1;
}
