/*
 * Runs a light puzzle in which a ray grows from a mount, is passed on by mirrors the player clicks
 * round, and wins when it reaches the crystal. The a_back_start action reads the mirrors from
 * kInfoFile; UpdateLevel then takes input, grows the rays in fixed steps and watches the crystal.
 * PicObjects, RayModel, RaySpeed and FadeTimer are shared with the nested ray and mirror classes,
 * which use them without a level pointer. The level owns the mirrors, while PicObjects only points
 * at them and at the crystal, so both lists have to be emptied together.
 */
#include "Levels/Level_26_MG2.h"

#include <cmath>
#include <cstdlib>

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Format.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace level_26_mg2 {

// Reports the value and changes nothing; what is used in its place is up to the caller.
void LogBadInfo(int line, const wchar_t* what, const std::wstring& value) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/Level_26_MG2", line,
                        L"%s: %s in %s is not usable; it is ignored.", what, value.c_str(),
                        CLevel_26_MG2::kInfoFile);
}

// A value of the file, or `keep` when it is absent; a value that is no finite number (or
// is below `least`) is logged and gives `unusable`.
float ReadInfoFloat(const TiXmlElement* element, const char* name, float keep, float least,
                    float unusable) {
    const TiXmlAttribute* attribute = qmxxml::FindUpper(element, name);
    if (attribute == nullptr)
        return keep;
    const char* text = attribute->Value();
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // The whole text has to be one finite number. In "1.5x" strtof stops at the x, and an empty
    // text leaves end at its start, so both are refused, as are inf, nan and an overflow such as
    // 1e99. A least of minus infinity lets every finite number pass.
    if (end != text && *end == '\0' && std::isfinite(value) && value >= least)
        return value;
    LogBadInfo(__LINE__, qmxxml::ValueUnicode(name).c_str(), qmxxml::ValueUnicode(attribute));
    return unusable;
}

// Adds a single digit, so Ang and 2 give Ang2; k has to stay within 0 to 9.
std::string InfoName(const char* stem, int k) {
    return std::string(stem) + static_cast<char>('0' + k);
}

}  // namespace level_26_mg2

CLevel_26_MG2::CLevel_26_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_26_MG2::~CLevel_26_MG2() {
    Release();
    DeleteMirrors();
}

int CLevel_26_MG2::UnLoad(uint32_t flags) {
    DeleteMirrors();
    return CBaseLevel::UnLoad(flags);
}

// Frees what ReadMirrorsInfo allocated. The destructor, UnLoad and each load call it, and a
// repeated call just finds both lists empty.
void CLevel_26_MG2::DeleteMirrors() {
    // The shared list points into them: it goes with them.
    PicObjects.clear();
    for (CMirror* mirror : mMirrors)
        delete mirror;
    mMirrors.clear();
}

int CLevel_26_MG2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        // The record of this model is the cue on which RenderObject draws the whole puzzle.
        SetCustomRender(L"A_Luch_04", 1);
        RayModel = GetStaticObject(L"A_Luch_04");
        if (RayModel != nullptr)
            RayModel->SetAlpha(1.0f);
        mActive = 1;
        qmxgame::CTriangleObject3D* crystalMesh = GetTMesh(L"TM_B26MG2Luch04");
        // Set, not multiplied: every entry would shrink the crystal further.
        if (crystalMesh != nullptr)
            crystalMesh->SetScale({0.9f, 1.0f, 0.9f});
        mCrystal.SetHitMesh(crystalMesh);
        mCrystal.Init();
        // Builds the mirrors, so it has to come before their lit models are handed out and before
        // mRay takes MountX and MountZ, which the file may change.
        ResetPuzzle();
        // Numbers in the names start at 1: mMirrors[0] gets S_Zerkalo1_01 to S_Zerkalo1_04 for its
        // states 0 to 3. The mirror number therefore follows the order of the Mirror elements in
        // the file.
        for (size_t i = 0; i < mMirrors.size(); ++i)
            for (int k = 1; k <= 4; ++k)
                mMirrors[i]->SetLitModel(
                    k - 1, GetStaticObject(qmxcore::FormatWide(L"S_Zerkalo%d_%.2d",
                                                               static_cast<int>(i + 1), k)));
        mRay.SetOrigin(MountX, MountY, MountZ);
        // A saved win shows the solved layout at once; with mActive at 0 UpdateLevel neither runs
        // the light nor starts the completion action again.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"b26_mg2_fake_game_complete") == 1) {
            mActive = 0;
            ShowSolved();
        }
    } else if (SameName(name, L"a_skip")) {
        ApplyWinStates();
    }
    return 1;
}

// Turns the mirrors but does not declare the win: the light still has to travel to the crystal,
// and UpdateLevel then wins as in normal play. The flag makes a second skip do nothing, since
// SetState would cut every mirror's ray back to zero length.
void CLevel_26_MG2::ApplyWinStates() {
    if (WinStatesApplied != 0)
        return;
    WinStatesApplied = 1;
    for (CMirror* mirror : mMirrors)
        mirror->ApplyWinState();
}

void CLevel_26_MG2::ResetPuzzle() {
    mAccumulator = 0.0f;
    DelayTimer = 0.0f;
    FadeTimer = 0.0f;
    Won = 0;
    WinStatesApplied = 0;
    PicObjects.clear();
    LoadMirrorsInfo();
    // A ray stops at the first object of this list that its tip touches, so a mirror takes
    // precedence over the crystal where the two overlap.
    for (CMirror* mirror : mMirrors)
        PicObjects.push_back(mirror);
    PicObjects.push_back(&mCrystal);
    mRay.Reset();
    // Has to follow the load, because the file may replace IncomingRayAngle.
    mRay.SetAngleOffset(IncomingRayAngle);
    mCrystal.Init();
}

// Jumps to the end of the win sequence: FadeTimer at 1 gives the rays and lit models an alpha of 1
// - 1 = 0. Setting WinStatesApplied also turns a later a_skip into a no-op.
void CLevel_26_MG2::ShowSolved() {
    Won = 1;
    WinStatesApplied = 1;
    for (CMirror* mirror : mMirrors)
        mirror->ApplyWinState();
    DelayTimer = 1.0f;
    FadeTimer = 1.0f;
}

void CLevel_26_MG2::LoadMirrorsInfo() {
    // The old mirrors go before the file is opened, so a failed load leaves a puzzle without
    // mirrors, not one with stale ones.
    DeleteMirrors();
    TiXmlDocument document;
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    const bool loaded = files != nullptr ? qmxxml::LoadDocument(document, kInfoFile, *files)
                                         : qmxxml::LoadDocument(document, kInfoFile);
    const TiXmlElement* root = loaded ? document.FirstChildElement() : nullptr;
    if (root == nullptr) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/Level_26_MG2", __LINE__,
                            L"Some error occurred when trying to read %s XML file.", kInfoFile);
        return;
    }
    ReadMirrorsInfo(root);
}

void CLevel_26_MG2::ReadMirrorsInfo(const TiXmlElement* root) {
    DeleteMirrors();
    if (root == nullptr)
        return;
    constexpr float kAny = -HUGE_VALF;
    // For these four settings an absent and an unusable value both keep the current one, which may
    // come from an earlier load.
    IncomingRayAngle = level_26_mg2::ReadInfoFloat(root, "IncomingRayAng", IncomingRayAngle, kAny,
                                                   IncomingRayAngle);
    // A ray that does not grow forward never reaches anything.
    RaySpeed = level_26_mg2::ReadInfoFloat(root, "facRaySpeed", RaySpeed, 0.0f, RaySpeed);
    MountX = level_26_mg2::ReadInfoFloat(root, "MountX", MountX, kAny, MountX);
    MountZ = level_26_mg2::ReadInfoFloat(root, "MountZ", MountZ, kAny, MountZ);
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Mirror", nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(root, "Mirror", element)) {
        // Each step passes the light once per mirror through every mirror: a file with
        // thousands would stall the game, so the rest are left out.
        if (mMirrors.size() >= kMaxMirrors) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/Level_26_MG2",
                                __LINE__, L"%s: more than %d mirrors; the rest are left out.",
                                kInfoFile, static_cast<int>(kMaxMirrors));
            break;
        }
        // Belongs to the level once it is in mMirrors, and DeleteMirrors frees it.
        auto* mirror = new CMirror(this);
        qmxgame::CStaticObject3D* models[4] = {};
        float angles[4] = {};
        for (int k = 0; k < 4; ++k) {
            const std::wstring model =
                qmxxml::GetAttributeText(element, level_26_mg2::InfoName("ModelName", k).c_str());
            // Index k is the mirror state throughout: model k is drawn and angle k aims the ray
            // while mState is k.
            models[k] = model.empty() ? nullptr : GetStaticObject(model);
            // An unusable angle sends no ray rather than one the simulation cannot follow.
            angles[k] = level_26_mg2::ReadInfoFloat(
                element, level_26_mg2::InfoName("Ang", k).c_str(), 0.0f, kAny, kNoRay);
        }
        mirror->SetModels(models[0], models[1], models[2], models[3]);
        mirror->SetAngles(angles[0], angles[1], angles[2], angles[3]);
        const std::wstring hit = qmxxml::GetAttributeText(element, "HitModelName");
        // The record's click mesh; a name no record has leaves none (the scene logs it).
        if (!hit.empty())
            mirror->SetHitMesh(GetTMesh(hit));
        // Has to follow SetAngles, because it aims the ray with the angle of state 0, and to
        // precede State and WinState, because it sets both back to 0.
        mirror->Init();
        if (qmxgame::CTriangleObject3D* mesh = mirror->HitMesh()) {
            const qmxmath::Vec3 at = mesh->GetPosition3D();
            mirror->Ray().SetOrigin(at.x, at.y, at.z);
        }
        if (qmxxml::HasAttribute(element, "State")) {
            const int state = qmxxml::GetAttributeInt(element, "State", 0);
            if (state < 0 || state > 3)
                level_26_mg2::LogBadInfo(__LINE__, L"State",
                                         qmxxml::GetAttributeText(element, "State"));
            // A number out of range is passed on all the same, but SetState then keeps the 0 from
            // Init: State 5 is logged and the mirror starts in state 0.
            mirror->SetState(state);
        }
        if (qmxxml::HasAttribute(element, "WinState")) {
            const int win = qmxxml::GetAttributeInt(element, "WinState", 0);
            if (win < 0 || win > 3)
                level_26_mg2::LogBadInfo(__LINE__, L"WinState",
                                         qmxxml::GetAttributeText(element, "WinState"));
            mirror->SetWinState(win);
        }
        mMirrors.push_back(mirror);
    }
}

void CLevel_26_MG2::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor != nullptr && mActive != 0) {
        // After the win the mirrors take no more clicks, but the light below keeps running so that
        // it can be seen through the delay and the fade.
        if (Won == 0)
            for (CPicObj* object : PicObjects)
                object->UpdateInput(dt, cursor);
        mAccumulator += dt;
        // The slack keeps float sums of short frames from losing a step that one long frame
        // of the same time would make.
        constexpr float kSlack = 1e-5f;
        if (mAccumulator >= kStep - kSlack) {
            // The lit flags are rebuilt in each frame that holds at least one step. A frame too
            // short for a step leaves them alone; clearing them there would make SyncLit cut every
            // mirror's ray.
            for (CPicObj* object : PicObjects)
                object->ClearLit();
            while (mAccumulator >= kStep - kSlack) {
                // The slack can leave the remainder slightly below zero; it is carried into the
                // next frame, so no time is gained.
                mAccumulator -= kStep;
                mRay.Update(kStep, cursor);
                for (CMirror* mirror : mMirrors)
                    mirror->UpdateRay(kStep, cursor);
                // Steps of zero time grow nothing and only hand the light on. A ray may light a
                // mirror that stands earlier in the list, so one pass need not reach the end of a
                // chain. With one pass per mirror, light that goes from the third mirror to the
                // second and then the first still reaches all three within this step.
                for (size_t pass = 0; pass < mMirrors.size(); ++pass) {
                    mRay.Update(0.0f, cursor);
                    for (CMirror* mirror : mMirrors)
                        mirror->UpdateRay(0.0f, cursor);
                }
            }
        }
        // Comes after the steps, when the flags are final for this frame.
        for (CMirror* mirror : mMirrors)
            mirror->SyncLit(dt, cursor);
        // The crystal stays lit after the win, so Won is what keeps the action from running every
        // frame.
        if (mCrystal.IsLit() != 0 && Won == 0) {
            Won = 1;
            RunAction(L"a_Back_26_MG2_complete", 0, nullptr, -1);
        }
        // One second of delay, then one second of fade. The frame that fills DelayTimer leaves
        // FadeTimer alone: with dt at 0.25, four frames go to the delay and the fade begins on the
        // fifth.
        if (Won != 0) {
            if (DelayTimer < 1.0f) {
                DelayTimer += dt;
                if (DelayTimer >= 1.0f)
                    DelayTimer = 1.0f;
            } else {
                FadeTimer += dt;
                if (FadeTimer > 1.0f)
                    FadeTimer = 1.0f;
            }
        }
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_26_MG2::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"A_Luch_04")) {
        CBaseLevel::RenderObject(record);
        return;
    }
    // The ray's record is not passed to the base class, because its one model is moved to each
    // visible ray in turn. Lit mirrors draw their own rays here, and the incoming ray is drawn
    // last.
    for (CPicObj* object : PicObjects)
        object->Render();
    mRay.Render();
}
