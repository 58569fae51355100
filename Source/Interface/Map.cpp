// The map window: the map picture over the scene, the marks of the opened locations, the
// name plate of the one under the cursor, the check box of the action marks, and the clicks
// that close it or travel.
#include "Interface/Map.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "Interface/CountText.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/ModelOrNull.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Utils/Utils.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"

// Shows a chart of locations that fades in and out, and turns a click on one into a travel that
// starts later. Open refreshes the locations and starts the fade, which repeated calls of
// UpdateFade then advance. mState ties the parts together: 1 while fading in, 0 when the map takes
// input, -1 from Close onwards. A click on a location leaves its action in mPendingAction and
// closes the map; RunPendingAction then hands the action to the episode given to Open. ApplyFade
// passes the fade on to Render through mAlphaFactor.
CMap* Map = nullptr;

namespace {

constexpr int kMapClickedBit = 0x10;
constexpr int kMapHintClosedBit = 0x80;

// The labels that fade with the window; the name plate's "LLocation" fades on its own.
constexpr const wchar_t* kLabelNames[] = {
    L"L_tekushayaLokaciya",   L"L_LokaciyaDeistviya",  L"L_tekushayaLokaciyaCE",
    L"L_LokaciyaDeistviyaCE", L"L_ostalsyaMorf",       L"L_counterText",
    L"L_counterCifra",        L"L_PokazivatDeystviya", L"L_PokazivatDeystviyaCE",
    L"L_PokazivatMorf",
};
// Indexes into mLabels, which LoadProperty fills in the order of kLabelNames. A name moved in one
// list has to move in the other, or Render draws the wrong text: kCounterCifra is 6, the place of
// "L_counterCifra".
enum ELabel {
    kTekushaya,
    kDeistviya,
    kTekushayaCE,
    kDeistviyaCE,
    kOstalsyaMorf,
    kCounterText,
    kCounterCifra,
    kPokazivat,
    kPokazivatCE,
    kPokazivatMorf,
};

// The caller owns the effect. A failed load deletes the new object and gives null, so the users of
// the result test for null.
ParticleEngine::CParticleEffect* LoadEffectOrNull(qmxgame::CGameCore* core, const wchar_t* path) {
    auto* effect = new ParticleEngine::CParticleEffect(core);
    if (effect->LoadEffect(path, 0, nullptr, 11) == 0) {
        delete effect;
        return nullptr;
    }
    return effect;
}

// The legend's sparkle plays at a fixed point of the window; the legend's picture puts its
// dot of the places to act there.
constexpr qmxmath::Vec3 kLegendSparkleAt{77.0f, 0.0f, -272.0f};

void RenderIf(qmxgame::CBaseObject* object) {
    if (object != nullptr) {
        object->Render();
    }
}

// Moves the model before drawing it, so one model can stand at several places in a frame, as the
// marks do in RenderMarks.
void RenderAt(qmxgame::CStaticObject3D* model, const qmxmath::Vec3& position) {
    if (model != nullptr) {
        model->SetPosition3D(position);
        model->Render();
    }
}

}  // namespace

CMap::CMap(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent) : CGUIForm(gameCore, parent) {}

CMap::~CMap() {
    DeleteOwned();
}

// Frees what LoadProperty created, but not the child controls, which belong to the form. The list
// holds the addresses of the members, so that the members themselves are cleared and not copies:
// LoadProperty, Release and the destructor may run this one after another.
void CMap::DeleteOwned() {
    for (qmxgame::CStaticObject3D** model :
         {&mBack, &mWsBack, &mBonusBack, &mBonusWsBack, &mZnachki, &mNameRight, &mNameLeft,
          &mAlphaRight, &mAlphaLeft, &mNameBack, &mMarkOrange, &mMarkGreen, &mMarkOrange2,
          &mMarkGrey, &mGalka, &mBonusGalka, &mBackModel}) {
        DeleteAndClear(*model);
    }
    DeleteAndClear(mCheck);
    DeleteAndClear(mBonusCheck);
    DeleteAndClear(mBackArea);
    DeleteAndClear(mLegend);
    DeleteAndClear(mCandles);
    // The entries stay in mLocations without their objects, so code that uses Trigger, Picture or
    // Effect has to test them first.
    for (SMapLocation& loc : mLocations) {
        loc.Trigger.reset();
        loc.Picture.reset();
        loc.Effect.reset();
    }
}

int CMap::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra) {
    mState = 0;
    mFade = 0.0f;
    // The base class loads the form first; the GetChild calls below look up the controls of that
    // form.
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mBClose = GetChild(L"BClose");
    mLLocation = GetChild(L"LLocation");
    for (int i = 0; i < kLabelCount; ++i) {
        mLabels[i] = GetChild(kLabelNames[i]);
    }
    // The pattern has to be taken from the label here, before Open writes a finished count over
    // the label's text.
    mCounterPattern = CountPattern(
        mLabels[kCounterCifra] != nullptr ? mLabels[kCounterCifra]->GetText() : L"", L"%i/33");
    // A repeated load drops the objects of the one before; otherwise they would leak when the
    // pointers below are overwritten.
    DeleteOwned();
    qmxgame::CGameCore* core = mGameCore;
    using qmxgame::CStaticObject3D;
    using qmxgame::CTriangleObject3D;
    const wchar_t* main = L"V_map.QMXM";
    const wchar_t* bonus = L"V_mapCE.QMXM";
    mBack = LoadOrNull<CStaticObject3D>(core, main, L"S_Back", flags);
    mWsBack = LoadOrNull<CStaticObject3D>(core, main, L"WS_Back", flags);
    mBonusBack = LoadOrNull<CStaticObject3D>(core, bonus, L"S_Back", flags);
    mBonusWsBack = LoadOrNull<CStaticObject3D>(core, bonus, L"WS_Back", flags);
    mBonusGalka = LoadOrNull<CStaticObject3D>(core, bonus, L"Galka_deystviya", flags | 8);
    mBonusCheck =
        LoadOrNull<CTriangleObject3D>(core, L"V_mapCE.QMXT", L"PokazivatDeystviya_T", flags | 8);
    mZnachki = LoadOrNull<CStaticObject3D>(core, main, L"Znachki", flags);
    mMarkOrange = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_orange", flags);
    mMarkGreen = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_green", flags);
    mMarkOrange2 = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_orange2", flags);
    mMarkGrey = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_grey", flags);
    mGalka = LoadOrNull<CStaticObject3D>(core, main, L"Galka_deystviya", flags | 8);
    mCheck = LoadOrNull<CTriangleObject3D>(core, L"V_map.QMXT", L"PokazivatDeystviya_T", flags | 8);
    mBackArea = LoadOrNull<CTriangleObject3D>(core, L"V_map.QMXT", L"TPO_mapBack", flags | 8);
    mBackModel = LoadOrNull<CStaticObject3D>(core, main, L"PO_mapBack", flags);
    mNameRight = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_name_right", flags);
    mNameLeft = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_name_left", flags);
    mAlphaRight = LoadOrNull<CStaticObject3D>(core, main, L"Alpha_sprava", flags);
    mAlphaLeft = LoadOrNull<CStaticObject3D>(core, main, L"Alpha_sleva", flags);
    mNameBack = LoadOrNull<CStaticObject3D>(core, main, L"Lokaciya_name_back", flags);
    mLegend = LoadEffectOrNull(core, L"Data\\Particles\\V_mapDeystviya");
    if (mLegend != nullptr) {
        mLegend->SetPosition3D(kLegendSparkleAt);
    }
    mCandles = LoadEffectOrNull(core, L"Data\\Particles\\V_mapSvechi");
    ReadLocations(element, true, flags);
    return result;
}

bool CMap::OnBonusMap() const {
    return CurrentUser.GamePart == 2;
}

// Both maps switch the same setting, MapShowActions, but each has its own hit area, so the cursor
// is tested against the one of the map on screen.
qmxgame::CTriangleObject3D* CMap::GetCheckBox() const {
    return OnBonusMap() ? mBonusCheck : mCheck;
}

void CMap::PlaySound(const wchar_t* name) {
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr) {
        mGameCore->GetSoundSystem()->Play(name, 0.0f, 1);
    }
}

// Prepares the window while it is still invisible. The episode is kept for RunPendingAction, so it
// must still exist when that is called.
void CMap::Open(CBaseEpisod* episod) {
    PlaySound(L"I_Perehod_na_kartu");
    mOpenedBy = episod;
    for (SMapLocation& loc : mLocations) {
        // -1 stands for the full hover delay: at 5 per second the value needs 0.2 s to reach 0,
        // where the name plate starts to appear.
        loc.Hover = -1.0f;
    }
    mPendingAction.clear();
    // The first map explains itself once per profile, until the story was completed.
    if (CurrentUser.CasualHints != 0 && HintMenu != nullptr && CurrentUser.MapHintState <= 1 &&
        CurrentUser.Completions == 0) {
        // With 2 stored, the test for MapHintState <= 1 above fails at the next opening.
        CurrentUser.MapHintState = 2;
        HintMenu->SetCurrentHint(L"HintMap2");
        // The arrow hangs over a fixed point of the chart, 255 below its centre: the demo
        // draws the place a new player meets first there.
        HintMenu->Show(qmxmath::Vec3{0.0f, 0.0f, -255.0f}, 1, 1, 0, 0.0f, 2.0f, 1, 8);
    }
    UpdateLocations(episod);
    if (mLabels[kCounterCifra] != nullptr) {
        mLabels[kCounterCifra]->SetText(FillCount(mCounterPattern, CurrentUser.GhostCount));
    }
    mFade = 0.0f;
    mState = 1;
    // A step of zero time sets the alpha of 0 on the models and labels at once. Without it, a
    // Render before the first timed step would still use the alpha of the last visit.
    UpdateFade(0.0f);
}

// Starts the fade-out from the present mFade and drops the arrow. The resources stay loaded until
// UpdateFade has taken the fade below 0.
void CMap::Close() {
    mArrowState = 0;
    mArrowDelay = 0.0f;
    mArrowPosition = qmxmath::Vec3{};
    if (GamePanel != nullptr) {
        GamePanel->StopHintEffects();
    }
    PlaySound(L"I_Zakrytie_karty");
    mState = -1;
}

// Returns 1 when a step takes the fade past its end, 0 otherwise. Fading in lasts about 0.25 s,
// fading out from full about 0.5 s. With dt 0.1 the fade-in goes 0.4, 0.8, 1.2; the last is cut to
// 1 and sets mState to 0, which opens the map to input.
int CMap::UpdateFade(float dt) {
    if (mState >= 1) {
        mFade += 4.0f * dt;
        if (mFade > 1.0f) {
            mFade = 1.0f;
            mState = 0;
            ApplyFade(1.0f);
            return 1;
        }
        ApplyFade(1.0f);
    } else if (mState <= -1) {
        mFade -= 2.0f * dt;
        if (mFade < 0.0f) {
            mFade = 0.0f;
            // The zero alpha is applied before the resources go, so that Render stops at its alpha
            // test instead of drawing unloaded models. mState stays -1, which keeps Update from
            // taking input until the next Open.
            ApplyFade(1.0f);
            UnLoad(2);
            return 1;
        }
        ApplyFade(1.0f);
    }
    if (mLegend != nullptr) {
        mLegend->Update(2.0f * dt, nullptr);
    }
    if (mCandles != nullptr) {
        mCandles->Update(dt, nullptr);
    }
    return 0;
}

// The back, ends and text of the name plate are left out of the lists: RenderNamePlate sets their
// alpha from mAlphaFactor and the hover value of the location.
void CMap::ApplyFade(float factor) {
    const float alpha = mFade * factor;
    mAlphaFactor = alpha;
    for (qmxgame::CBaseObject* object : std::initializer_list<qmxgame::CBaseObject*>{
             mBClose, mBack, mWsBack, mBonusBack, mBonusWsBack, mZnachki, mMarkOrange, mMarkGreen,
             mMarkOrange2, mMarkGrey, mGalka, mBonusGalka, mLegend, mCandles}) {
        if (object != nullptr) {
            object->SetAlpha(alpha);
        }
    }
    for (qmxgame::CGUIBaseObject* label : mLabels) {
        if (label != nullptr) {
            label->SetAlpha(alpha);
        }
    }
    for (SMapLocation& loc : mLocations) {
        if (loc.InMap != 0 && loc.Effect) {
            loc.Effect->SetAlpha(alpha);
        }
    }
}

// A missing area or cursor counts as a miss, so callers can pass the result of GetCheckBox
// untested.
bool CMap::CursorHits(const qmxgame::CTriangleObject3D* area, qmxgame::CMouseCursor* cursor) const {
    if (area == nullptr || cursor == nullptr) {
        return false;
    }
    qmxmath::Vec3 point;
    cursor->GetPosition3D(point, 1);
    return area->PickOrthoPointY(point);
}

// Returns 1 when a click has started to close the map. The order decides who gets the click: the
// hint, the check box, the back area, the locations, then the close button; whichever closes the
// map ends the update. An open hint shuts out the last three, while the check box still works.
int CMap::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mLegend != nullptr) {
        mLegend->Update(2.0f * dt, nullptr);
    }
    if (mCandles != nullptr) {
        mCandles->Update(dt, nullptr);
    }
    if (mState != 0) {
        return 0;
    }
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    const auto button = [input](int state) {
        return input != nullptr && input->IsButton(0, state);
    };

    bool hintOpen = false;
    if (HintMenu != nullptr) {
        const int result = HintMenu->Update(dt, cursor);
        // The hint can go in two ways: it reports its own closing through this bit, or the release
        // below hides it. Either way a set check in it turns the casual hints off.
        if ((result & kMapHintClosedBit) != 0 && HintMenu->GetCheck() != 0) {
            CurrentUser.CasualHints = 0;
        }
        if (HintMenu->IsShown() != 0) {
            hintOpen = true;
            // Any release takes the hint away, and the map answers that release too.
            if (button(4)) {
                if (HintMenu->GetCheck() != 0) {
                    CurrentUser.CasualHints = 0;
                }
                HintMenu->Hide(1, 0.0f);
                hintOpen = false;
            }
        }
    }

    // ResetArrowTarget sets state 1. The panel is given the arrow after more than 0.01 s of
    // updates with the fade finished, and state 2 keeps it from being started again.
    if (mArrowState == 1) {
        mArrowDelay += dt;
        if (mArrowDelay > 0.01f) {
            mArrowState = 2;
            if (GamePanel != nullptr) {
                GamePanel->ShowHintAt(mArrowPosition, nullptr, 0);
            }
        }
    }

    if (cursor != nullptr && button(1) && CursorHits(GetCheckBox(), cursor)) {
        // Kept in CurrentUser and not in the window, so the choice outlasts this visit to the map.
        CurrentUser.MapShowActions = CurrentUser.MapShowActions != 0 ? 0 : 1;
    }

    if (mBackArea != nullptr && cursor != nullptr && GamePanel != nullptr && !hintOpen) {
        // Reset first and set again below while the cursor is over the back area, so the portal
        // cursor goes as soon as the cursor leaves it.
        GamePanel->SetCursorByType(L"", nullptr, nullptr);
        // Where the game panel covers the back area, the panel goes first: no portal cursor and no
        // closing there.
        if (CursorHits(mBackArea, cursor) && !GamePanel->IsCursorOverPanel(cursor, 0)) {
            GamePanel->SetCursorByType(L"portal", mBackModel, mBackArea);
            if (button(1)) {
                // The portal cursor has to go now: after Close, Update returns before it reaches
                // the reset above.
                GamePanel->SetCursorByType(L"", nullptr, nullptr);
                Close();
                return 1;
            }
        }
    }

    if (UpdateLocationClicks(dt, cursor, hintOpen) != 0) {
        return 1;
    }

    if (mBClose != nullptr && !hintOpen) {
        mBClose->Update(dt, cursor);
        if ((mBClose->GetEvent() & kMapClickedBit) != 0) {
            Close();
            mBClose->ClearState();
            return 1;
        }
    }
    return 0;
}

// Moves the hover values and handles a release over a location; returns 1 if that closed the map.
// Hover runs from -1 to 1.01: below 0 it is a delay, above that the opacity of the name plate. An
// open hint freezes it, though the effects go on moving.
int CMap::UpdateLocationClicks(float dt, qmxgame::CMouseCursor* cursor, bool hintOpen) {
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    for (SMapLocation& loc : mLocations) {
        if (loc.InMap == 0 || loc.Known == 0 || loc.Shown == 0) {
            continue;
        }
        if ((loc.HasActions != 0 || loc.Current != 0) && loc.Effect) {
            loc.Effect->Update(dt, nullptr);
        }
        if (!loc.Trigger || cursor == nullptr || hintOpen) {
            continue;
        }
        if (CursorHits(loc.Trigger.get(), cursor)) {
            const float old = loc.Hover;
            // With dt 0.06 the value climbs by 0.3: -0.7, -0.4, -0.1, 0.2. The sound plays in the
            // fourth step, which crosses 0, so a cursor that merely passes over a location stays
            // silent.
            loc.Hover += 5.0f * dt;
            if (old < 0.0f && loc.Hover >= 0.0f && dt != 0.0f) {
                PlaySound(L"I_Poyavlenie_hinta_D");
            }
            loc.Hover = std::min(loc.Hover, 1.01f);
            // An AtionBackOpen of fewer than two characters counts as no destination, and a
            // release there does nothing.
            if (input != nullptr && input->IsButton(0, 4) && loc.AtionBackOpen.size() > 1) {
                // The current location only closes the map: the player is already there.
                if (loc.Current == 0) {
                    // Stored instead of run here, so the map starts to close before the travel
                    // begins.
                    mPendingAction = L"a_open_back_" + loc.AtionBackOpen;
                    PlaySound(L"I_Perehod_na_bek");
                }
                Close();
                return 1;
            }
        } else {
            // Leaving goes twice as fast: a full plate is gone in about 0.1 s, and another 0.1 s
            // brings back the whole delay.
            loc.Hover = std::max(loc.Hover - 10.0f * dt, -1.0f);
        }
    }
    return 0;
}

// Returns 1 if an action was handed to the episode, 0 if there was none. Open clears the action
// too, so a chosen travel has to be run before the map is opened again.
int CMap::RunPendingAction() {
    if (mOpenedBy == nullptr || mPendingAction.size() < 2) {
        return 0;
    }
    // Cleared first: the travel may open the map again.
    const std::wstring action = mPendingAction;
    mPendingAction.clear();
    mOpenedBy->RunAction(action, 0, nullptr, -1);
    return 1;
}

// Aims the arrow at the location with the index mTargetLocation and restarts its delay; Update
// shows it later. With an index out of range, or a location without a hit area, the arrow goes to
// the origin.
void CMap::ResetArrowTarget() {
    mArrowState = 1;
    mArrowDelay = 0.0f;
    mArrowPosition = qmxmath::Vec3{};
    if (mTargetLocation >= 0 && mTargetLocation < static_cast<int>(mLocations.size()) &&
        mLocations[mTargetLocation].Trigger) {
        mArrowPosition = mLocations[mTargetLocation].Trigger->GetPosition3D();
    }
}

// The order of the calls is the layering: the marks come after the picture and labels, the name
// plates after the marks, and the hint and arrow last.
int CMap::Render() {
    const float alpha = mAlphaFactor;
    if (alpha < 0.01f) {
        return 0;
    }
    const bool bonus = OnBonusMap();
    const bool showActions = CurrentUser.MapShowActions != 0;
    RenderIf(bonus ? mBonusBack : mBack);
    RenderIf(bonus ? mBonusWsBack : mWsBack);
    RenderIf(mZnachki);
    RenderIf(mLegend);
    RenderIf(mCandles);
    if (!bonus) {
        for (int label : {kTekushaya, kDeistviya, kOstalsyaMorf, kPokazivat, kPokazivatMorf}) {
            RenderIf(mLabels[label]);
        }
        if (showActions) {
            RenderIf(mGalka);
        }
        RenderIf(mLabels[kCounterText]);
        RenderIf(mLabels[kCounterCifra]);
    } else {
        RenderIf(mLabels[kTekushayaCE]);
        RenderIf(mLabels[kDeistviyaCE]);
        if (showActions) {
            RenderIf(mBonusGalka);
        }
        RenderIf(mLabels[kPokazivatCE]);
    }
    RenderMarks();
    RenderIf(mBClose);
    for (SMapLocation& loc : mLocations) {
        // Known need not be tested here: UpdateLocationClicks raises Hover for known locations
        // only, and Open sets it back to -1.
        if (loc.InMap != 0 && loc.Shown != 0 && loc.Hover > 0.01f) {
            RenderNamePlate(loc);
        }
    }
    if (HintMenu != nullptr) {
        HintMenu->Render();
    }
    if (mArrowState != 0 && GamePanel != nullptr) {
        GamePanel->RenderHintEffects(qmxmath::Mat4::Identity());
    }
    return 0;
}

// Works in two passes, so that the grey mark of one location cannot cover the coloured mark of a
// neighbour drawn before it.
void CMap::RenderMarks() {
    const bool showActions = CurrentUser.MapShowActions != 0;
    for (const SMapLocation& loc : mLocations) {
        if (loc.InMap != 0 && loc.Shown != 0 && loc.Known != 0 && loc.Trigger) {
            RenderAt(mMarkGrey, loc.Trigger->GetPosition3D());
        }
    }
    for (SMapLocation& loc : mLocations) {
        if (loc.InMap == 0 || loc.Shown == 0) {
            continue;
        }
        const bool actions = loc.HasActions != 0;
        const bool current = loc.Current != 0;
        // Without its hit area a location has no place on the map for a mark.
        if (loc.Trigger) {
            const qmxmath::Vec3 at = loc.Trigger->GetPosition3D();
            // With the actions shown, a location that has some gets the orange mark, the current
            // one without any the green, and the current one with some both orange models. With
            // them hidden, the current location is green and the others keep the grey of the first
            // pass.
            if (actions && !current && showActions) {
                RenderAt(mMarkOrange, at);
            }
            if (current && (!actions || !showActions)) {
                RenderAt(mMarkGreen, at);
            }
            if (current && actions && showActions) {
                RenderAt(mMarkOrange, at);
                RenderAt(mMarkOrange2, at);
            }
        }
        if ((actions || current) && showActions && loc.Effect) {
            loc.Effect->Render();
        }
    }
}

// Builds the plate around its text: p is the centre, and half the text width places the masks and
// the ends on both sides.
void CMap::RenderNamePlate(SMapLocation& loc) {
    const float alpha = mAlphaFactor;
    if (loc.Picture) {
        loc.Picture->SetScaleX(1.0f);
        loc.Picture->SetScaleZ(1.0f);
        loc.Picture->SetAlpha(loc.Hover * alpha);
        loc.Picture->Render();
    }
    const float a = std::min(loc.Hover, 1.0f) * alpha;
    qmxmath::Vec3 p = loc.Trigger ? loc.Trigger->GetPosition3D() : qmxmath::Vec3{};
    // Z grows upwards on the chart, so the plate sits 45 units above the mark.
    p.z += 45.0f;
    float half = 0.0f;
    if (mLLocation != nullptr) {
        // Laid out again only when another location's plate is drawn.
        if (mLLocation->GetText() != loc.DisplayName) {
            mLLocation->SetText(loc.DisplayName);
        }
        mLLocation->SetAlpha(a);
        // Measured after SetText, since the width depends on the text. Without the label, half
        // stays 0.
        half = mLLocation->GetTextLenght3D() / 2.0f;
    }
    // A plate that would leave the screen ends 500 units from the centre instead.
    if (p.x + half > 512.0f) {
        // With p.x 450 and half 100 the right end would lie at 550, past 512; p.x becomes 400 and
        // the end 500. The left side mirrors this.
        p.x = 500.0f - half;
    }
    if (p.x - half < -512.0f) {
        p.x = half - 500.0f;
    }
    if (mLLocation != nullptr) {
        mLLocation->SetPosition3D(p);
    }
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render != nullptr) {
        // Depth is on for the masks and the back, which is drawn after them and 10 units away in
        // Y, so it is tested against them. It goes off again before the ends and the text.
        render->SetZEnable(1);
    }
    for (auto [mask, dx] : {std::pair{mAlphaRight, half}, std::pair{mAlphaLeft, -half}}) {
        if (mask != nullptr) {
            mask->SetPosition3D({p.x + dx, p.y + 10.0f, p.z});
            mask->RenderTruncateTexture();
        }
    }
    if (mNameBack != nullptr) {
        mNameBack->SetAlpha(a);
        RenderAt(mNameBack, p);
    }
    if (render != nullptr) {
        render->SetZEnable(0);
    }
    // The ends sit 3 units further in than the masks: with half 100 they are at 97 and -97 from
    // the centre.
    for (auto [end, dx] :
         {std::pair{mNameRight, half - 3.0f}, std::pair{mNameLeft, -half + 3.0f}}) {
        if (end != nullptr) {
            end->SetAlpha(a);
            RenderAt(end, {p.x + dx, p.y + 10.0f, p.z});
        }
    }
    RenderIf(mLLocation);
}

// The location names live in mLocations and not in child controls, so the base class does not
// renew them. RenderNamePlate notices a changed name by comparing it with the label's text.
void CMap::ReLoadTexts() {
    CGUIForm::ReLoadTexts();
    ReadDisplayNames();
}

// Passes the flags on to the models and effects but keeps the objects, unlike DeleteOwned, so the
// pointers stay valid for the next Open. UpdateFade calls this at the end of the fade-out.
int CMap::UnLoad(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model :
         {mBack, mWsBack, mBonusBack, mBonusWsBack, mZnachki, mMarkOrange, mMarkGreen, mMarkOrange2,
          mMarkGrey, mGalka, mBonusGalka, mBackModel, mNameRight, mNameLeft, mAlphaRight,
          mAlphaLeft, mNameBack}) {
        if (model != nullptr) {
            model->UnLoad(flags);
        }
    }
    for (SMapLocation& loc : mLocations) {
        if (loc.Picture) {
            loc.Picture->UnLoad(flags);
        }
        if (loc.Effect) {
            loc.Effect->UnLoad(flags);
        }
    }
    for (ParticleEngine::CParticleEffect* effect : {mLegend, mCandles}) {
        if (effect != nullptr) {
            effect->UnLoad(flags);
        }
    }
    return CGUIForm::UnLoad(flags);
}

int CMap::Release() {
    DeleteOwned();
    // The children go with the form.
    mBClose = nullptr;
    mLLocation = nullptr;
    for (qmxgame::CGUIBaseObject*& label : mLabels) {
        label = nullptr;
    }
    return CGUIForm::Release();
}
