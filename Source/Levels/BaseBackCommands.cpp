// The scene's command interpreter: one action command at a time, by verb and object type.
// A command whose object, effect, episode or game panel is missing does nothing and logs
// nothing; only a lookup that finds an object of the wrong class logs (GetPointObject).
#include <algorithm>
#include <string>

#include "Game.h"
#include "Interface/DataWindow.h"
#include "Interface/GamePanel.h"
#include "Levels/ActionRunner.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Random.h"
#include "qmxcore/WideText.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {

// A uniform draw in [0, 1] over the range the data's delays were tuned for.
float Draw01() {
    // The cast comes before the division; in integers nearly every draw would come out as 0.
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// Sound volumes come as percent; 0 or less means full volume.
float PercentVolume(int percent) {
    // 50 gives 0.5 and 0 gives 1.0, so a command cannot ask for silence this way. Values above 100
    // are passed on above 1.0.
    return percent > 0 ? static_cast<float>(percent) / 100.0f : 1.0f;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Answers 1 on every path, so the result says nothing about whether the command found its target.
// A query leaves before the delay is drawn and so does not alter the stored command.
int CBaseBack::ExecuteCommand(SActionCommand& command, int type, int withDelay) {
    if (type == RUN_QUERY)
        return 1;
    // The stored command keeps the delay drawn last; queued copies carry their own.
    if (withDelay != 0)
        command.delay = action_runner::DrawDelay(command);
    // Normal and flush runs put a delayed command in the queue instead of acting now. Passing
    // withDelay as 0 keeps the delay already stored, so a command whose delay is still above 0
    // would be queued again.
    if ((type == RUN_NORMAL || type == RUN_FLUSH) && command.delay > 0.0f) {
        QueueDelayedCommand(command);
        return 1;
    }
    // Placed after the draw, so a probe may change the stored delay but touches nothing in the
    // scene.
    if (type == RUN_PROBE)
        return 1;

    const SActionCommand& c = command;
    CBaseEpisod* const episod = mEpisod;
    switch (c.verb) {
        case AV_Visible:
            switch (c.type) {
                // The addressing used by most object commands: a scene name goes through the
                // episode, a region name alone stays in this scene's regions, and neither means
                // this scene itself. The scene is tested first because the region is passed along
                // with it.
                case AT_ObjTri:
                    if (!c.par2.empty()) {
                        if (episod != nullptr)
                            episod->SetObjTriVisible(c.par2, c.par3, c.par1, c.par_i1);
                    } else if (!c.par3.empty()) {
                        SetObjTriVisibleInRegion(c.par3, c.par1, c.par_i1);
                    } else {
                        SetObjTriVisible(c.par1, c.par_i1);
                    }
                    break;
                case AT_Obj:
                    // par2 is the alpha keyword here; par3 and par4 the scene and region.
                    if (!c.par3.empty()) {
                        if (episod != nullptr)
                            episod->SetObjVisible(c.par3, c.par4, c.par1, c.par_i1, c.par2,
                                                  c.par_i2);
                    } else if (!c.par4.empty()) {
                        SetObjVisibleInRegion(c.par4, c.par1, c.par_i1, c.par2, c.par_i2);
                    } else {
                        SetObjVisible(c.par1, c.par_i1, c.par2, c.par_i2);
                    }
                    break;
                case AT_Sadanie_simple:
                    SetSimpleObjectVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2);
                    break;
                case AT_Sadanie_complex:
                    SetComplexObjectVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2);
                    break;
                case AT_TopText:
                    // An empty text stops the personage dialogs, which belong to the game panel.
                    if (c.par1.empty()) {
                        if (GamePanelDialogs != nullptr) {
                            GamePanelDialogs->Stop();
                            GamePanelDialogs->ClearListEvent();
                        }
                        break;
                    }
                    // With only par1 the text is shown directly; par2 selects the fuller tip,
                    // where an empty par3 is passed as null and not as empty text.
                    if (c.par2.empty())
                        ShowTipText(c.par1);
                    else
                        ShowTip(c.par1, c.par2, c.par3.empty() ? nullptr : c.par3.c_str());
                    break;
                case AT_GamePanel:  // the game panel's mode: nothing without a panel
                    if (GamePanel != nullptr)
                        GamePanel->SetMode(c.par1, c.par2);
                    break;
                default:
                    break;
            }
            break;

        // The extra values sit in different slots: objects use par_i3 and par_i4, because par_i2
        // goes with the alpha keyword, while triangles use par_i2 and par_i3.
        case AV_VisibleMask:
            if (c.type == AT_Obj) {
                if (!c.par3.empty()) {
                    if (episod != nullptr)
                        episod->SetObjVisibleMask(c.par3, c.par4, c.par1, c.par_i1, c.par2,
                                                  c.par_i2, c.par_i3, c.par_i4);
                } else if (!c.par4.empty()) {
                    SetObjVisibleMaskInRegion(c.par4, c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3,
                                              c.par_i4);
                } else {
                    SetObjVisibleMask(c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3, c.par_i4);
                }
            } else if (c.type == AT_ObjTri) {
                if (!c.par2.empty()) {
                    if (episod != nullptr)
                        episod->SetObjTriVisibleMask(c.par2, c.par3, c.par1, c.par_i1, c.par_i2,
                                                     c.par_i3);
                } else if (!c.par3.empty()) {
                    SetObjTriVisibleMaskInRegion(c.par3, c.par1, c.par_i1, c.par_i2, c.par_i3);
                } else {
                    SetObjTriVisibleMask(c.par1, c.par_i1, c.par_i2, c.par_i3);
                }
            }
            break;

        // Three flags share one addressing scheme, so the target is chosen first and the verb
        // inside it. A new verb here needs a line in each of the three groups.
        case AV_Update:
        case AV_Render2D:
        case AV_TopRender:
            // Music volume exists only under AV_Update. The two render verbs with this type fall
            // to the object check below and do nothing.
            if (c.verb == AV_Update && c.type == AT_Music) {
                if (episod != nullptr)
                    episod->SetMusicVolume(c.par_f1, c.par_f2);
                break;
            }
            if (c.type != AT_Obj)
                break;
            // Here par2 is the scene and par3 the region, one slot earlier than in the AV_Visible
            // row for objects, where par2 holds the alpha keyword.
            if (!c.par2.empty()) {
                if (episod == nullptr)
                    break;
                if (c.verb == AV_Update)
                    episod->SetObjUpdate(c.par2, c.par3, c.par1, c.par_i1);
                else if (c.verb == AV_Render2D)
                    episod->SetObjRender2D(c.par2, c.par3, c.par1, c.par_i1);
                else
                    episod->SetObjTopRender(c.par2, c.par3, c.par1, c.par_i1);
            } else if (!c.par3.empty()) {
                if (c.verb == AV_Update)
                    SetObjUpdateInRegion(c.par3, c.par1, c.par_i1);
                else if (c.verb == AV_Render2D)
                    SetObjRender2DInRegion(c.par3, c.par1, c.par_i1);
                else
                    SetObjTopRenderInRegion(c.par3, c.par1, c.par_i1);
            } else {
                if (c.verb == AV_Update)
                    SetObjUpdate(c.par1, c.par_i1);
                else if (c.verb == AV_Render2D)
                    SetObjRender2D(c.par1, c.par_i1);
                else
                    SetObjTopRender(c.par1, c.par_i1);
            }
            break;

        // Tips are kept by the episode, so there is no version for this scene alone. Only the
        // piece row needs par_i1 besides the two names.
        case AV_SetTextTips:
            if (episod == nullptr)
                break;
            if (c.type == AT_Sadanie_simple)
                episod->SetSimpleObjectTips(c.par1, c.par2, c.key_tips);
            else if (c.type == AT_Sadanie_complex)
                episod->SetComplexObjectTips(c.par1, c.par2, c.key_tips);
            else if (c.type == AT_Sadanie_complex_kusok)
                episod->SetComplexPieceTips(c.par1, c.par2, c.par_i1, c.key_tips);
            break;

        case AV_Open:
        case AV_OpenAlwaysPick: {
            const int alwaysPick = c.verb == AV_OpenAlwaysPick ? 1 : 0;
            // Simple and complex objects are the only types both verbs accept; alwaysPick is the
            // sole difference between the verbs.
            if (c.type == AT_Sadanie_simple || c.type == AT_Sadanie_complex) {
                if (episod == nullptr)
                    break;
                if (c.type == AT_Sadanie_simple)
                    episod->AddSimpleObject(c.par1, c.par2, c.key_tips, c.par3, alwaysPick);
                else
                    episod->AddComplexObject(c.par1, c.par2, c.key_tips, c.par3, alwaysPick);
                break;
            }
            // Pages and map places open with the plain verb only.
            if (c.verb != AV_Open)
                break;
            if (c.type == AT_Page) {
                std::vector<std::wstring>& pages = CurrentUser.DiaryPages;
                // "clear" is a reserved word, so no page can have that name.
                if (c.par1 == L"clear") {
                    pages.clear();
                } else if (!Contains(pages, c.par1)) {
                    pages.push_back(c.par1);
                    // The position follows the newest page: adding a fifth page sets it to 5, a
                    // count from 1 and not an index.
                    CurrentUser.DiaryPosition = static_cast<int32_t>(pages.size());
                    if (GamePanel != nullptr)
                        GamePanel->OnDiaryUpdated(c.par_i1 == 0);
                }
            } else if (c.type == AT_MapLevel) {
                // Each place is entered once, which lets AV_Delete get by with erasing the first
                // match.
                if (!Contains(CurrentUser.MapLocations, c.par1))
                    CurrentUser.MapLocations.push_back(c.par1);
            }
            break;
        }

        case AV_Delete:
            switch (c.type) {
                case AT_Sadanie_simple:
                    if (episod != nullptr)
                        episod->DeleteSimpleObject(c.par1, c.par2);
                    break;
                case AT_Sadanie_complex:
                    if (episod != nullptr)
                        episod->DeleteComplexObject(c.par1, c.par2);
                    break;
                case AT_MapLevel: {
                    std::vector<std::wstring>& places = CurrentUser.MapLocations;
                    const auto found = std::find(places.begin(), places.end(), c.par1);
                    // Erasing the end iterator is undefined behaviour, so deleting a place that is
                    // not on the list must stop here.
                    if (found != places.end())
                        places.erase(found);
                    break;
                }
                case AT_AmbientSoundGroup: {
                    const auto found = std::find_if(
                        mAmbientSoundGroups.begin(), mAmbientSoundGroups.end(),
                        [&c](const SAmbientSoundGroup& group) { return group.Name == c.par1; });
                    // A group that was never added, or is already gone, is passed over.
                    if (found != mAmbientSoundGroups.end())
                        mAmbientSoundGroups.erase(found);
                    break;
                }
                case AT_Predmet:  // the panel's item: nothing without a panel
                    if (GamePanel != nullptr)
                        GamePanel->RemoveItem(c.par1);
                    break;
                default:
                    break;
            }
            break;

        case AV_Add:
            switch (c.type) {
                case AT_Predmet:
                    // Every item route needs the episode, even those that only reach the panel or
                    // the player's record.
                    if (episod == nullptr)
                        break;
                    // par2 selects the route: four reserved words are handled here, and any other
                    // text goes on to AddPredmet unchanged. The item is saved before its menu is
                    // queued.
                    if (c.par2 == L"predmet_menu") {
                        episod->SavePredmet(c.par1);
                        QueueItemMenu(c.par1);
                    } else if (c.par2 == L"after_hog") {
                        // There is a single slot, so a second item added this way replaces the
                        // first.
                        CurrentUser.AfterHogItem = c.par1;
                    } else if (c.par2 == L"hog_panel") {
                        if (GamePanel != nullptr)
                            GamePanel->AddHogPushItem(c.par1);
                    } else if (c.par2 == L"hog2_panel") {
                        // Flies in from the named object of the scene; nothing when it is gone.
                        if (GamePanel == nullptr)
                            break;
                        // Without a source object the item is added with flag 0 and an empty
                        // position; with one, the flag is 1 and the flight starts from that
                        // object's place.
                        if (c.par3.empty()) {
                            GamePanel->AddHog2Item(c.par1, 0, {});
                        } else if (auto* from = dynamic_cast<qmxgame::CBaseGeometryObject*>(
                                       GetObject(c.par3))) {
                            GamePanel->AddHog2Item(c.par1, 1, from->GetPosition3D());
                        }
                    } else {
                        episod->AddPredmet(c.par1, c.par2);
                    }
                    break;
                case AT_AmbientSoundGroup: {
                    const bool known = std::any_of(
                        mAmbientSoundGroups.begin(), mAmbientSoundGroups.end(),
                        [&c](const SAmbientSoundGroup& group) { return group.Name == c.par1; });
                    // A group already playing is left as it is, so repeating the command neither
                    // restarts its countdown nor changes its volume.
                    if (known)
                        break;
                    SAmbientSoundGroup group;
                    group.Name = c.par1;
                    group.Count = c.par_i1;
                    group.MinTime = c.par_f1;
                    group.MaxTime = c.par_f2;
                    // With times 10 and 20 and a draw of 0.5 the interval is 15. The second draw
                    // starts the countdown somewhere between 0 and that interval, so groups added
                    // together do not all sound at once.
                    group.Interval = group.MinTime + (group.MaxTime - group.MinTime) * Draw01();
                    group.Countdown = Draw01() * group.Interval;
                    // This volume is a fraction and not a percentage; anything below 0.01,
                    // negative values included, counts as not given and becomes full volume.
                    group.Volume = c.par_f3 < 0.01f ? 1.0f : c.par_f3;
                    mAmbientSoundGroups.push_back(group);
                    break;
                }
                case AT_TruncateAlpha: {
                    // The record must exist, since the index is used directly below. par_i1 of 1
                    // stores an animation as the companion and any other value a static object;
                    // the other companion pointer is not cleared.
                    const int index = FindObjectIndex(c.par1);
                    if (index < 0)
                        break;
                    // Looked up before the record is taken: a lookup never changes the records.
                    if (c.par_i1 == 1)
                        mRenderObjects[index].CompanionAnim = GetPointObject<CMaxAnim>(c.par2);
                    else
                        mRenderObjects[index].CompanionStatic =
                            GetPointObject<qmxgame::CStaticObject3D>(c.par2);
                    break;
                }
                case AT_Dialog:  // the panel's personage dialog: nothing without a panel
                    if (GamePanel != nullptr)
                        GamePanel->StartDialog(c.par1);
                    break;
                default:
                    break;
            }
            break;

        case AV_Run:
            // Passes the run type along, because sounds depend on it and nested actions must run
            // in the same way as this one.
            RunCommand(command, type);
            break;

        case AV_Stop:
            StopCommand(command, type);
            break;

        case AV_Cursor:  // the cursor item and cursor type belong to the game panel
            if (GamePanel == nullptr)
                break;
            // An empty item name and the word "Clear", in any letter case, both hand the cursor's
            // item back; they belong to different types and are not interchangeable.
            if (c.type == AT_Predmet) {
                if (qmxcore::EqualNoCase(c.par1, L"Clear"))
                    GamePanel->ReturnCursorItem(c.par_i1);
            } else if (c.type == AT_SetType) {
                GamePanel->SetCursorByType(c.par1, nullptr, nullptr);
            } else if (c.type == AT_SetPredmet) {
                if (c.par1.empty())
                    GamePanel->ReturnCursorItem(c.par_i1);
                else
                    GamePanel->SetCursorItem(c.par1, nullptr);
            }
            break;

        case AV_Sinhronize:
            if (c.type == AT_ParticleEffect)
                if (auto* effect = GetPointObject<ParticleEngine::CParticleEffect>(c.par1))
                    effect->SetSinhronizeUpdateRender(c.par_i1 != 0);
            break;

        case AV_LoadTexture:
            if (c.type == AT_Obj)
                if (qmxgame::CBaseObject* object = GetObject(c.par1))
                    object->Load(2u);
            break;

        // AV_Close is accepted and does nothing, like any verb without a row of its own.
        case AV_Close:
        default:
            break;
    }
    return 1;
}

// Handles the AV_Run verb by object type. The delay was settled by ExecuteCommand, so everything
// here acts at once. Many rows look the object up by class and are skipped when the lookup gives
// null.
void CBaseBack::RunCommand(SActionCommand& c, int type) {
    CBaseEpisod* const episod = mEpisod;
    switch (c.type) {
        case AT_MiniGame:
            // The pointer is replaced before it is checked, so an unknown name leaves the scene
            // with no mini game instead of the previous one.
            mMiniGame = FindMiniGame(c.par1);
            if (mMiniGame != nullptr) {
                mMiniGame->Load(3);
                // The cursor's item is handed back before the window mode is pushed.
                if (GamePanel != nullptr)
                    GamePanel->ReturnCursorItem(1);
                // Overlay fade-in, the window, overlay fade-out.
                const bool overlay = mMiniGame->UsesBackOverlay();
                if (overlay)
                    PushMode(9);
                PushMode(1);
                if (overlay)
                    PushMode(10);
            }
            break;
        case AT_End:
            // Same scene, region, own scene order as elsewhere, but with the scene in par1 and the
            // region in par2, because the command needs no object name.
            if (!c.par1.empty()) {
                if (episod != nullptr)
                    episod->DecEndCount(c.par1, c.par2);
            } else if (!c.par2.empty()) {
                DecEndCountInRegion(c.par2);
            } else {
                DecEndCount();
            }
            break;
        case AT_Beg:
            // Addressed exactly like the end count above; keep the two rows alike.
            if (!c.par1.empty()) {
                if (episod != nullptr)
                    episod->DecBegCount(c.par1, c.par2);
            } else if (!c.par2.empty()) {
                DecBegCountInRegion(c.par2);
            } else {
                DecBegCount();
            }
            break;
        case AT_Pause:
            // The time comes in thousandths: 1500 gives 1.5. The cast before the division keeps
            // the fraction. The action is stored before the mode is pushed, so it is there when
            // the mode begins.
            mPendingActions.emplace_back(c.par1, static_cast<float>(c.par_i1) / 1000.0f);
            PushMode(3);
            break;
        case AT_CameraMove:
            // Queues the move first and pushes mode 2 after it, because EnterCameraMoveMode reads
            // the front of the queue and leaves the mode at once if it finds none.
            if (qmxcore::EqualNoCase(c.par1, L"start")) {
                SCameraMove move;
                move.Kind = L"start";
                move.EndAction = c.par3;
                move.Target = c.par2;
                // A zero means "not given" for all three numbers: zoom and frame scale become 2.0
                // and speed 1.0. Negative values pass through and are dealt with by ZoomTo.
                move.Zoom = c.par_f1 == 0.0f ? 2.0f : c.par_f1;
                move.FrameScale = c.par_f2 == 0.0f ? 2.0f : c.par_f2;
                move.Speed = c.par_f3 == 0.0f ? 1.0f : c.par_f3;
                move.HideFrame = c.par_i1;
                mCameraMoves.push_back(move);
                PushMode(2);
            } else if (qmxcore::EqualNoCase(c.par1, L"end")) {
                // An "end" carries only its closing action; ZoomOut takes everything else from the
                // zoom in progress.
                SCameraMove move;
                move.Kind = L"end";
                move.EndAction = c.par3;
                mCameraMoves.push_back(move);
                PushMode(2);
            } else if (qmxcore::EqualNoCase(c.par1, L"end2")) {
                // Every zoom ends at once.
                CancelZoom();
            }
            break;
        // Goes through the episode even when scene and region are empty, so a scene without an
        // episode runs nothing. The AT_ActionE row has its own fallbacks.
        case AT_Action:
            if (episod != nullptr)
                episod->RunBackAction(c.par2, c.par3, c.par1, type, nullptr, -1);
            break;
        // Without a scene name the action runs in the named region, or in this scene when that is
        // empty too. A null pattern marks it as a real run, so the recursion check in
        // RunActionWith applies to it.
        case AT_ActionE:
            if (!c.par2.empty()) {
                if (episod != nullptr)
                    episod->RunBackActionE(c.par2, c.par3, c.par1, type, nullptr, -1);
            } else if (!c.par3.empty()) {
                RunActionEInRegion(c.par3, c.par1, type, nullptr, -1);
            } else {
                RunActionE(c.par1, type, nullptr, -1);
            }
            break;
        case AT_Path:
            StartPathObject(c.par1, c.par2, c.par_i1);
            break;
        case AT_Particle:
            if (auto* particles = GetPointObject<qmxgame::CParticleSystem>(c.par1)) {
                // Switched visible before it starts, so playing a hidden effect also shows it.
                SetObjectVisibleFlag(c.par1, 1);
                particles->Play(c.par_i1);
            }
            break;
        case AT_MoveTexture:
            if (auto* effect = GetPointObject<CROMoveTexture>(c.par1))
                effect->Play(c.par_i1);
            break;
        case AT_AnimModelLoop:
            if (auto* effect = GetPointObject<CROAnimModelLoop>(c.par1))
                effect->Play(c.par_i1);
            break;
        case AT_Rolik:
            if (episod != nullptr)
                episod->StartRolik(c.par1, c.par_i1, c.par_i2);
            break;
        case AT_Animation:
            if (auto* animation = GetPointObject<CAnimObject3D>(c.par1)) {
                SetObjectVisibleFlag(c.par1, 1);
                // par_i1 picks the way of playing. A number outside 0 to 4 still makes the object
                // visible but starts nothing.
                switch (c.par_i1) {
                    case 0:
                        animation->Play();
                        break;
                    case 1:
                        animation->PlayOnce();
                        break;
                    case 2:
                        animation->PlayLoop();
                        break;
                    case 3:
                        animation->PlayBlend();
                        break;
                    case 4:
                        animation->PlayBlendLoop();
                        break;
                    default:
                        break;
                }
            }
            break;
        case AT_AmbientSound:
            // A flush run carries out commands without their sounds, or everything it catches up
            // on would be heard at once. The same test guards the sound and AT_Musik rows.
            if (!action_runner::IsFlushRun(type))
                PlayAmbientSound(c.par1, PercentVolume(c.par_i1), c.par_f1, c.par_i2, c.par_f2,
                                 c.par_f3);
            break;
        case AT_Sound:
            // The last argument is on only for exactly 1; other values, 2 for example, count as
            // off.
            if (!action_runner::IsFlushRun(type))
                PlaySound(c.par1, PercentVolume(c.par_i1), c.par_f1, c.par_i2 == 1 ? 1 : 0);
            break;
        case AT_Musik:
            if (!action_runner::IsFlushRun(type))
                PlayMusik(c.par1, PercentVolume(c.par_i1), c.par_f1, c.par_i2, c.par_f2, c.par_f3);
            break;
        case AT_VideoObj:
            if (auto* video = GetPointObject<qmxgame::CVideoObject3D>(c.par1)) {
                SetObjectVisibleFlag(c.par1, 1);
                // 0 plays once and 1 loops, both from the beginning; any other value only makes
                // the object visible.
                if (c.par_i1 == 0)
                    video->Play(0.0f);
                else if (c.par_i1 == 1)
                    video->PlayLoop(0.0f);
            }
            break;
        case AT_MaxAnim:
            if (auto* animation = GetPointObject<CMaxAnim>(c.par1)) {
                // The model is optional and must be set before playing. With par2 empty the
                // animation keeps the model it already has.
                if (!c.par2.empty())
                    animation->SetModel(GetPointObject<qmxgame::CBaseGeometryObject>(c.par2));
                animation->PlayAnim(c.par_i1);
            }
            break;
        case AT_ParticleEffect:
            if (auto* effect = GetPointObject<ParticleEngine::CParticleEffect>(c.par1))
                effect->Start(c.par_i1);
            break;
        case AT_AnimationList:
            if (auto* list = GetPointObject<CROModelAnimatoinList>(c.par1))
                list->PlayClickAnim();
            break;
        // Unlike the sound rows there is no flush test, so the episode's music changes even when
        // the scene is only catching up.
        case AT_Music:
            // Needs the episode like every episode row (not every scene has one).
            if (episod != nullptr)
                episod->PlayMusic(c.par1, 0);
            break;
        case AT_FrameAnim:
            if (auto* frames = GetPointObject<CSimpleFrameAnim>(c.par1)) {
                // Six ways of playing, numbered differently from the AT_Animation row: looping is
                // 2 or 5 here. This row also leaves the object's visibility alone, so a hidden one
                // has to be shown by a separate command.
                switch (c.par_i1) {
                    case 0:
                        frames->PlayFromStart();
                        break;
                    case 1:
                        frames->PlayBackFromEnd();
                        break;
                    case 2:
                        frames->PlayLoopNow();
                        break;
                    case 3:
                        frames->PlayLoopUpDown();
                        break;
                    case 4:
                        frames->Play();
                        break;
                    case 5:
                        frames->PlayLoop();
                        break;
                    default:
                        break;
                }
            }
            break;
        case AT_MoveSpline:
            if (auto* spline = GetPointObject<CROMoveSpline>(c.par1)) {
                // Same rule as for AT_MaxAnim: the model goes in before the start, and an empty
                // par2 leaves the present one.
                if (!c.par2.empty())
                    spline->SetModel(GetPointObject<qmxgame::CBaseGeometryObject>(c.par2));
                spline->Play(c.par_i1);
            }
            break;
        case AT_GlobalAmbientSound:
            // par2 empty changes the volume for this scene; otherwise the episode does it with
            // par2 passed on. The volume is par_f1 as it stands, not a percentage.
            if (c.par2.empty())
                SetGlobalAmbientVolume(c.par1, c.par_f1);
            else if (episod != nullptr)
                episod->SetGlobalAmbientVolume(c.par1, c.par_f1, c.par2);
            break;
        case AT_BackMainMenu:
            // The game leaves for the main menu between frames.
            RequestedState = kScreenMainMenu;
            break;
        case AT_Struya:
            // The scene's reset switches a stream off on every entry: the story turns it on
            // again, growing from nothing (par_i1 0) or at once in a later state, and running
            // until stopped.
            if (auto* stream = GetPointObject<CStruya>(c.par1))
                stream->SetState(1, c.par_i1, c.par_i2);
            break;
        case AT_MolniiElektr:
            // Likewise the discharges: the reset stops them, the story starts them.
            if (auto* sparks = GetPointObject<CMolniiElektr>(c.par1))
                sparks->Start(c.par_i1 != 0);
            break;
        case AT_Dialog:  // the panel's personage dialog: nothing without a panel
            if (GamePanel != nullptr)
                GamePanel->StopDialog();
            break;
        default:
            break;
    }
}

// Handles the AV_Stop verb and mirrors RunCommand where a type can be stopped. The run type
// matters here only for the sound rows; most object rows hand par_i1 to the object's own stop
// method.
void CBaseBack::StopCommand(SActionCommand& c, int type) {
    CBaseEpisod* const episod = mEpisod;
    switch (c.type) {
        case AT_MiniGame:
            // Only the player's skip timer is cleared; mMiniGame and the modes stay untouched.
            CurrentUser.SkipTimer = 0.0f;
            break;
        case AT_Path:
            StopPathGroups(c.par1, c.par_i1);
            break;
        case AT_Particle:
            if (auto* object = GetPointObject<qmxgame::CParticleSystem>(c.par1))
                object->Stop(c.par_i1);
            break;
        case AT_MoveTexture:
            if (auto* object = GetPointObject<CROMoveTexture>(c.par1))
                object->Stop(c.par_i1);
            break;
        case AT_AnimModelLoop:
            if (auto* object = GetPointObject<CROAnimModelLoop>(c.par1))
                object->Stop(c.par_i1);
            break;
        case AT_AnimationList:
            if (auto* object = GetPointObject<CROModelAnimatoinList>(c.par1))
                object->Stop(c.par_i1);
            break;
        case AT_ParticleEffect:
            if (auto* object = GetPointObject<ParticleEngine::CParticleEffect>(c.par1))
                object->Stop(c.par_i1);
            break;
        case AT_MoveSpline:
            if (auto* object = GetPointObject<CROMoveSpline>(c.par1))
                object->Stop(c.par_i1);
            break;
        case AT_Animation:
            if (auto* object = GetPointObject<CAnimObject3D>(c.par1)) {
                // Stopping also raises the visible flag, so a stop command on a hidden animation
                // brings it on screen. The video row does the same, while the effect rows leave
                // visibility alone.
                SetObjectVisibleFlag(c.par1, 1);
                object->Stop(c.par_i1);
            }
            break;
        case AT_VideoObj:
            if (auto* object = GetPointObject<qmxgame::CVideoObject3D>(c.par1)) {
                SetObjectVisibleFlag(c.par1, 1);
                object->Stop(c.par_i1);
            }
            break;
        case AT_FrameAnim:
            if (auto* frames = GetPointObject<CSimpleFrameAnim>(c.par1))
                frames->StopAnim(c.par_i1);
            break;
        case AT_MaxAnim:
            // This stop takes no argument, so par_i1 has no effect in this row.
            if (auto* animation = GetPointObject<CMaxAnim>(c.par1))
                animation->StopAnim();
            break;
        case AT_Struya:
            if (auto* stream = GetPointObject<CStruya>(c.par1))
                stream->Stop(c.par_i1);
            break;
        case AT_MolniiElektr:
            if (auto* sparks = GetPointObject<CMolniiElektr>(c.par1))
                sparks->Stop(c.par_i1);
            break;
        case AT_AmbientSound:
            // Stops are skipped in a flush run just as starts are, which keeps the pair balanced:
            // a flush neither begins nor ends a sound. par_f1 is passed on with the name.
            if (!action_runner::IsFlushRun(type))
                StopAmbientSound(c.par1, c.par_f1);
            break;
        case AT_Musik:
            if (!action_runner::IsFlushRun(type))
                StopMusik(c.par1, c.par_f1);
            break;
        case AT_Sound:
            // Goes straight to the sound system, so both the game core and its sound system have
            // to be there; the order of the tests keeps the second from being asked of a null
            // core.
            if (!action_runner::IsFlushRun(type) && mGameCore != nullptr &&
                mGameCore->GetSoundSystem() != nullptr)
                mGameCore->GetSoundSystem()->Stop(c.par1, c.par_f1);
            break;
        case AT_Music:
            // No flush test here either, matching the AT_Music row of RunCommand.
            if (episod != nullptr)
                episod->StopMusic(c.par_f1, 1);
            break;
        case AT_Morf:
            // A scroll is collected once: the first time its number joins the player's list,
            // the panel counts it and the scroll window flies it towards the panel.
            if (auto* object = GetObject(c.par1);
                object != nullptr && !Contains(CurrentUser.Scrolls, c.par_i1)) {
                // The number is stored before the panel and window are checked, so a scroll counts
                // as collected even when neither exists to show it.
                CurrentUser.Scrolls.push_back(c.par_i1);
                if (GamePanel != nullptr)
                    GamePanel->AddCollectible();
                if (DataWindow != nullptr) {
                    const auto* geometry = dynamic_cast<qmxgame::CBaseGeometryObject*>(object);
                    // An object without geometry starts the flight from the zero position instead
                    // of cancelling it.
                    const qmxmath::Vec3 at =
                        geometry != nullptr ? geometry->GetPosition3D() : qmxmath::Vec3{};
                    DataWindow->Show(at.x, at.y, at.z, 1, c.par_i1);
                }
            }
            break;
        case AT_GlobalAmbientSound:
            // Chooses between this scene and the episode by par2, in the same way as the volume
            // row of RunCommand, so a sound set through one is removed through the same one.
            if (c.par2.empty())
                RemoveGlobalAmbient(c.par1);
            else if (episod != nullptr)
                episod->RemoveGlobalAmbient(c.par1, c.par2);
            break;
        case AT_Dialog:  // the panel's personage dialog: nothing without a panel
            if (GamePanel != nullptr)
                GamePanel->StopDialog();
            break;
        default:
            break;
    }
}
