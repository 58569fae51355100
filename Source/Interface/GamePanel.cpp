/*
 * Runs the panel at the bottom of the game screen: its buttons, models, effects, item rows and
 * pop-up, their layout and the switch between modes. Load builds the parts and ends in ReInit,
 * which shifts them to the current screen edges; Start then fills the inventory for a level, and
 * SetMode chooses what the panel shows. A model that fails to load becomes null and the layout
 * skips it, so only the form or the pop-up can make Load fail. Release frees some parts, while
 * others last until the next Load or the destructor.
 */
#include "Interface/GamePanel.h"

#include <algorithm>
#include <cwchar>

#include "Interface/CountText.h"
#include "Interface/DialogTimeline.h"
#include "Interface/Dnevnik.h"
#include "Interface/InterfaceEdges.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "StaticObjects.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxgame/TriangleObject3D.h"

extern SUserInfo CurrentUser;

CGamePanel* GamePanel = nullptr;
qmxgame::CDialogManager* GamePanelDialogs = nullptr;

namespace {

constexpr const char* kGamePanelSource = "Source/Interface/GamePanel";
// The standard Windows E_FAIL code. As an int it is negative, so it meets the same "< 0" test that
// Load applies to its own calls.
constexpr int kFail = static_cast<int>(0x80004005u);
constexpr const wchar_t* kPanelModels = L"V_GP.qmxm";
constexpr size_t kMaxRecordedCalls = 256;

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing.
// Load and the destructor rely on this for members that may or may not be set.
void Delete(qmxgame::CStaticObject3D*& model) {
    delete model;
    model = nullptr;
}

// A relative move that accepts null, so the layout can list every part without asking which ones
// were loaded. Being relative, calling it twice moves the object twice.
template <class T>
void MoveZ(T* object, float dz) {
    if (object != nullptr) {
        object->AddPositionZ3D(dz);
    }
}

}  // namespace

// Frees only the models. The item stays in its row with its name and state, ready to be filled
// again.
void SPanelItem::DropModels() {
    delete model;
    model = nullptr;
    delete smallModel;
    smallModel = nullptr;
}

CGamePanel::CGamePanel(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {
    // Every place in the three rows gets an item here and keeps it until the destructor. The row
    // counts say how many are in use, which is why Start and SetMode can dereference entries
    // without a null test.
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        for (SPanelItem*& item : *row) {
            item = new SPanelItem();
        }
    }
    mLevelParticles = new qmxgame::CParticleSystem(gameCore);
    mLevelParticles->Init(0);
    mRegionParticles = new qmxgame::CParticleSystem(gameCore);
    mRegionParticles->Init(0);
    mLevelSparkles = new qmxgame::CParticleSystem(gameCore);
    mLevelSparkles->Init(1000);
    mRegionSparkles = new qmxgame::CParticleSystem(gameCore);
    mRegionSparkles->Init(1000);
}

CGamePanel::~CGamePanel() {
    delete mLevelParticles;
    delete mRegionParticles;
    delete mLevelSparkles;
    delete mRegionSparkles;
    delete mPredmetMenu;
    for (ParticleEngine::CParticleEffect*& effect : mPanelEffects) {
        delete effect;
        effect = nullptr;
    }
    Delete(mDiaryGlow);
    Delete(mTopBar);
    Delete(mBottomBar);
    delete mDialog;
    mDialog = nullptr;
    // Must come before the items are deleted, since ReleaseModels walks the three rows to drop
    // their models.
    Release();
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        for (SPanelItem*& item : *row) {
            item->DropModels();
            delete item;
            item = nullptr;
        }
    }
    for (qmxgame::CStaticObject3D*& frame : mDiaryFrames) {
        Delete(frame);
    }
    for (qmxgame::CStaticObject3D*& frame : mScrollFrames) {
        Delete(frame);
    }
}

void CGamePanel::LogError(int line, const wchar_t* format, const wchar_t* arg) const {
    qmxcore::InitError(format, arg);
    qmxcore::ErrorAddFileAndLine(kGamePanelSource, line);
    qmxcore::AddDebugError();
}

// Clears the list when switching either on or off, so a recording starts empty. At most
// kMaxRecordedCalls entries is the limit handed over.
void CGamePanel::SetCallRecording(bool on) {
    mCalls.SetOn(on, kMaxRecordedCalls);
    mCalls.Clear();
}

void CGamePanel::Record(const std::wstring& call) {
    mCalls.Add(call);
}

// --- loading ---

int CGamePanel::Load(const wchar_t* path, uint32_t flags, int extra) {
    // Frees the previous load first. LoadModels, LoadHitAreas and the hint effects assign new
    // objects over their pointers without deleting, which leaks unless Release has emptied them
    // before.
    Release();
    if (CGUIForm::Load(path, flags, extra) < 0) {
        LogError(__LINE__, L"Init form game panel");
        return kFail;
    }
    // The children exist only once the form has loaded, and ReInit at the end moves them through
    // the pointers cached here.
    CacheChildren();
    LoadModels();
    delete mPredmetMenu;
    mPredmetMenu = new CPredmetMenu(mGameCore, nullptr);
    if (mPredmetMenu->Load(L"Data\\Interface\\PredmetMenu.xml", 3, 0) < 0) {
        LogError(__LINE__, L"Load predmet menu.");
        return kFail;
    }
    // With a step of 82 from -246, seven slots lie at -246, -164, -82, 0, 82, 164 and 246, centred
    // on the screen. Start uses the same seven when it picks the first visible item.
    mFirstSlot = {-246.0f, 0.0f, -340.0f};
    mSlotStep = 82.0f;
    for (int i = 0; i < kDiaryFrames; ++i) {
        wchar_t name[32];
        // Numbers start at 1 and are padded to two digits: i = 0 gives O_DnevnikAnim_01.
        std::swprintf(name, 32, L"O_DnevnikAnim_%.2d", i + 1);
        Delete(mDiaryFrames[i]);
        mDiaryFrames[i] = new qmxgame::CStaticObject3D(mGameCore);
        // A frame that fails to load becomes a null entry, so the array keeps its numbering and
        // the layout passes over the gap.
        if (mDiaryFrames[i]->LoadModel(kPanelModels, name, 11, 0) == 0) {
            Delete(mDiaryFrames[i]);
        }
    }
    for (int i = 0; i < kScrollFrames; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"O_svitok_%.2d", i + 1);
        Delete(mScrollFrames[i]);
        mScrollFrames[i] = new qmxgame::CStaticObject3D(mGameCore);
        if (mScrollFrames[i]->LoadModel(kPanelModels, name, 11, 0) == 0) {
            Delete(mScrollFrames[i]);
        }
    }
    Delete(mDiaryGlow);
    mDiaryGlow = new qmxgame::CStaticObject3D(mGameCore);
    if (mDiaryGlow->LoadModel(kPanelModels, L"B_dnevnikClose_sel", 11, 0) == 0) {
        Delete(mDiaryGlow);
    }
    LoadHitAreas();
    mHogLines.clear();
    for (int i = 1; i <= 8; ++i) {
        wchar_t name[16];
        std::swprintf(name, 16, L"L_Hog_L%i", i);
        SHogLine line;
        line.label = GetChild(name);
        mHogLines.push_back(line);
    }
    mLMoveText = GetChild(L"L_MoveText");
    // Overwrites the pointer without freeing it, so the member must be null on entry. The line
    // logged is the one inside this lambda for every overlay; the message tells them apart.
    auto loadOverlay = [this](qmxgame::CStaticObject3D*& model, const wchar_t* file,
                              const wchar_t* name, const wchar_t* message) {
        model = new qmxgame::CStaticObject3D(mGameCore);
        if (model->LoadModel(file, name, 11, 0) == 0) {
            LogError(__LINE__, L"%s", message);
            Delete(model);
        }
    };
    loadOverlay(mMorphIn, L"morfing_effect.qmxm", L"A_morfEffectOverlay", L"Load MMorphIn");
    loadOverlay(mMorphOut, L"morfing_effect.qmxm", L"A_morfEffectOverlay", L"Load MMorphOut");
    for (qmxgame::CStaticObject3D* morph : {mMorphIn, mMorphOut}) {
        if (morph != nullptr) {
            morph->SetRender2D(0);
        }
    }
    loadOverlay(mGhostWindow, L"ghost_window.qmxm", L"ghost_window_back",
                L"Load ghost_window_back");
    mGhostClose = new qmxgame::CTriangleObject3D(mGameCore);
    if (mGhostClose->LoadModel(L"ghost_window.qmxt", L"Close_window_T", 9, 0) == 0) {
        LogError(__LINE__, L"Load T ghost_window_back");
        delete mGhostClose;
        mGhostClose = nullptr;
    }
    // Release does not free the two bars, unlike the overlays above, so a repeated Load has to do
    // it here.
    Delete(mTopBar);
    Delete(mBottomBar);
    loadOverlay(mTopBar, L"Rolik_interface.qmxm", L"Rolik_interface_01", L"Load TopBlackLine");
    loadOverlay(mBottomBar, L"Rolik_interface.qmxm", L"Rolik_interface_02",
                L"Load BottomBlackLine");
    // The bars start 29 units apart from their modelled places, the top one higher and the bottom
    // one lower. ReInit later adds the screen edge offset to this.
    MoveZ(mTopBar, 29.0f);
    MoveZ(mBottomBar, -29.0f);
    LoadEffects();
    LoadTextures();
    mPoloskaHog = new qmxgame::CStaticObject3D(mGameCore);
    if (mPoloskaHog->LoadModel(L"V_GP.QMXM", L"poloska_hog", 11, 0) == 0) {
        Delete(mPoloskaHog);
    } else {
        mPoloskaHog->SetRender2D(0);
    }
    // The new children and models sit on the base layout: lay them out from there.
    mBottom = mLeft = 0.0f;
    ReInit();
    return 0;
}

void CGamePanel::CacheChildren() {
    mLGhost = GetChild(L"LGhost");
    mLGhost2 = GetChild(L"LGhost2");
    mGhostPattern = CountPattern(mLGhost != nullptr ? mLGhost->GetText() : L"", L"%i/15");
    mPodlojkaNiz = GetChild(L"gp_podlojka_niz");
    mPodlojka = GetChild(L"gp_podlojka");
    mPodlojka2 = GetChild(L"gp_podlojka2");
    mLeftSide = GetChild(L"gp_left_side");
    mRightSide = GetChild(L"gp_right_side");
    mVerh = GetChild(L"gp_verh");
    mBDnevnik = GetChild(L"BDnevnik");
    mBMap = GetChild(L"BMap");
    mBDnevnikClose = GetChild(L"BDnevnikClose");
    mBRight = GetChild(L"BRight");
    mBLeft = GetChild(L"BLeft");
    mBMenu = GetChild(L"BMenu");
    mBHint = GetChild(L"BHint");
    mBSkip = GetChild(L"BSkip");
    mBSkipDialog = GetChild(L"BSkipDialog");
    mLOstalos = GetChild(L"LOstalos");
    mLOstalosUse = GetChild(L"LOstalosUse");
    mLInventory = GetChild(L"LInventory");
    mLTipsMiniGame = GetChild(L"LTipsMiniGame");
    mLTextMiniGame = GetChild(L"LTextMiniGame");
    mLTextDialog = GetChild(L"LTextDialog");
    // Stays null when the guide is off; the lists in SetMode and MoveBottomParts that name this
    // button allow for that.
    mBStrategy = ConfigApp.IsGuideOn() != 0 ? GetChild(L"BStrategy") : nullptr;
    mBSvitok = GetChild(L"B_svitok");
    mBSvitokClose = GetChild(L"B_svitokClose");
    // Taken while the labels still hold the text they were loaded with. ReLoadTexts takes both
    // again for the same reason.
    mOstalosTemplate = mLOstalos != nullptr ? mLOstalos->GetText() : std::wstring();
    mOstalosUseTemplate = mLOstalosUse != nullptr ? mLOstalosUse->GetText() : std::wstring();
}

void CGamePanel::LoadModels() {
    // One table row per model, with a pointer to the member that receives it, so a new button
    // model needs only another row here, plus its place in MoveBottomParts and ReleaseModels.
    struct SButtonModel {
        qmxgame::CStaticObject3D* CGamePanel::*field;
        const wchar_t* name;
        float depth;
        bool in3D;
    };
    static constexpr SButtonModel kButtons[] = {
        {&CGamePanel::mHintDis, L"B_hint_dis", 800.0f, false},
        {&CGamePanel::mHintDef, L"B_hint_def", 800.0f, false},
        {&CGamePanel::mAlphaHint, L"Alpha_hint", 805.0f, true},
        {&CGamePanel::mSkipDis, L"B_skip_dis", 900.0f, false},
        {&CGamePanel::mSkipDef, L"B_skip_def", 900.0f, false},
        {&CGamePanel::mAlphaSkip, L"Alpha_skip", 905.0f, true},
    };
    for (const SButtonModel& button : kButtons) {
        qmxgame::CStaticObject3D*& model = this->*button.field;
        model = new qmxgame::CStaticObject3D(mGameCore);
        if (model->LoadModel(kPanelModels, button.name, 11, 0) == 0) {
            Delete(model);
            continue;
        }
        model->SetPositionY3D(button.depth);
        if (button.in3D) {
            model->SetRender2D(0);
        }
    }
    mAlphaEkran = new qmxgame::CStaticObject3D(mGameCore);
    if (mAlphaEkran->LoadModel(kPanelModels, L"Alpha_ekran", 11, 0) == 0) {
        LogError(__LINE__, L"Load game panel Alpha_ekran");
        Delete(mAlphaEkran);
    } else {
        // The fader quads of the logic and the two kinds of scene: the same plane.
        for (qmxgame::CStaticObject3D*& copy : mAlphaEkranCopies) {
            copy = new qmxgame::CStaticObject3D(mGameCore);
            copy->LoadModel(kPanelModels, L"Alpha_ekran", 11, 0);
        }
    }
    mDirka = new qmxgame::CStaticObject3D(mGameCore);
    if (mDirka->LoadModel(kPanelModels, L"Dirka", 11, 0) == 0) {
        LogError(__LINE__, L"Load game panel Dirka");
        Delete(mDirka);
    }
}

void CGamePanel::LoadHitAreas() {
    static constexpr const wchar_t* kNames[] = {L"Kursor_panel_02_T", L"Kursor_panel_03_T",
                                                L"Kursor_panel_01left_T",
                                                L"Kursor_panel_01right_T"};
    static constexpr const wchar_t* kMessages[] = {
        L"Load game panel Kursor_panel_T", L"Load game panel Kursor_panel_T",
        L"Load game panel TPanelButtonLeft", L"Load game panel TPanelButtonRight"};
    // The order matters to the other methods: 0 and 1 are the bar, tested only on request, and 2
    // and 3 are the left and right corners. Only the bar areas have their loaded position
    // remembered, because ReInit places them afresh instead of shifting them.
    for (size_t i = 0; i < mHitAreas.size(); ++i) {
        mHitAreas[i] = new qmxgame::CTriangleObject3D(mGameCore);
        if (mHitAreas[i]->LoadModel(L"V_GP.qmxt", kNames[i], 9, 0) == 0) {
            LogError(__LINE__, L"%s", kMessages[i]);
            delete mHitAreas[i];
            mHitAreas[i] = nullptr;
        } else if (i < mBarRest.size()) {
            mBarRest[i] = mHitAreas[i]->GetPosition3D();
        }
    }
}

void CGamePanel::LoadEffects() {
    auto load = [this](const wchar_t* path) -> ParticleEngine::CParticleEffect* {
        auto* effect = new ParticleEngine::CParticleEffect(mGameCore);
        if (effect->LoadEffect(path, 0, nullptr, 11) == 0) {
            delete effect;
            return nullptr;
        }
        return effect;
    };
    for (ParticleEngine::CParticleEffect*& effect : mHintEffects) {
        effect = load(L"Data\\Particles\\HINT");
    }
    // The position in this table is the effect's identity. The index lists below and the one in
    // ReInit must be changed together with it.
    static constexpr const wchar_t* kPanel[kPanelEffects] = {
        L"Data\\Particles\\V_GP_dnevnikEffect",    L"Data\\Particles\\V_GP_hintEffect",
        L"Data\\Particles\\V_GP_hintEffect",       L"Data\\Particles\\V_GP_hintVspishka",
        L"Data\\Particles\\V_GP_effectSvechiHint", L"Data\\Particles\\V_GP_effectSvechiPoBokam",
        L"Data\\Particles\\V_GP_glazaVspishka",    L"Data\\Particles\\V_GP_svechiHintOff"};
    for (int i = 0; i < kPanelEffects; ++i) {
        // Release leaves these effects alone, so the old one is freed here; the hint effects above
        // were already freed by ReleaseModels.
        delete mPanelEffects[i];
        mPanelEffects[i] = load(kPanel[i]);
    }
    // The flash and the candles going out wait for their moment.
    for (int stopped : {3, 7}) {
        if (mPanelEffects[stopped] != nullptr) {
            mPanelEffects[stopped]->Stop(0);
        }
    }
    // The second hint glow, the hint candles and the eye flash fade in when needed.
    for (int faded : {2, 4, 6}) {
        if (mPanelEffects[faded] != nullptr) {
            mPanelEffects[faded]->SetAlpha(0.0f);
        }
    }
}

void CGamePanel::LoadTextures() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr) {
        return;
    }
    if (render->LoadTexture(L"Strelki_system.tga", mArrowsSystem) < 0) {
        LogError(__LINE__, L"%s", L"Strelki_system.tga");
    }
    if (render->LoadTexture(L"Strelki.tga", mArrows) < 0) {
        LogError(__LINE__, L"%s", L"Strelki.tga");
    }
}

// --- layout ---

int CGamePanel::ReInit() {
    const int result = CGUIForm::ReInit();
    if (mPredmetMenu != nullptr) {
        mPredmetMenu->ReInit();
    }
    const SInterfaceEdges edges =
        ComputeInterfaceEdges(mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr);
    // The previous edge is kept because most parts are moved by the difference. If the bottom goes
    // from 0 to -20 and then to -50, the moves are -20 and -30, which add up to the full -50.
    // Calling this again with unchanged edges moves nothing.
    mPrevBottom = mBottom;
    mBottom = edges.bottom;
    mPrevLeft = mLeft;
    mLeft = edges.left;
    mHintStart.z = mBottom - 354.0f;
    for (int bar : {0, 1}) {
        if (mHitAreas[bar] != nullptr) {
            // Set from the remembered position each time, so the bar areas do not depend on
            // earlier moves, unlike the parts shifted by MoveBottomParts.
            mHitAreas[bar]->SetPosition3D(mBarRest[bar] + qmxmath::Vec3{0.0f, 0.0f, mBottom});
        }
    }
    // Closed: the panel waits below the screen until the cursor comes near.
    mSlidePosition = mBottom - 90.0f;
    MoveBottomParts(mBottom - mPrevBottom);
    // The top edge moves the other way.
    const float top = mPrevBottom - mBottom;
    // With the bottom going from 0 to -20 this is +20, so the upper parts rise as the lower ones
    // sink.
    MoveZ(mTopBar, top);
    MoveZ(mBSkipDialog, top);
    MoveZ(GamePanelDialogs, top);
    for (SHogLine& line : mHogLines) {
        if (line.label != nullptr) {
            line.label->ReInit();
        }
    }
    // Leaves out 3 and 7, the two effects LoadEffects stopped to wait for their moment.
    for (int cleared : {0, 1, 2, 4, 5, 6}) {
        if (mPanelEffects[cleared] != nullptr) {
            mPanelEffects[cleared]->Clear();
        }
    }
    return result;
}

// Shifts everything tied to the lower edge by the same amount. A part added to the bottom of the
// panel has to be listed here, or it stays behind when the screen edges change. The two bar areas
// are absent because ReInit places them itself.
void CGamePanel::MoveBottomParts(float dz) {
    if (dz == 0.0f) {
        return;
    }
    MoveZ(mLeftSide, dz);
    MoveZ(mRightSide, dz);
    MoveZ(mHitAreas[2], dz);
    MoveZ(mHitAreas[3], dz);
    MoveZ(mLTextDialog, dz);
    for (ParticleEngine::CParticleEffect* effect : mPanelEffects) {
        MoveZ(effect, dz);
    }
    for (qmxgame::CGUIBaseObject* button :
         {mBDnevnik, mBMap, mBDnevnikClose, mBMenu, mBHint, mBSkip, mBStrategy, mBSvitok,
          mBSvitokClose, mBRight, mBLeft}) {
        MoveZ(button, dz);
    }
    for (qmxgame::CStaticObject3D* model :
         {mHintDis, mHintDef, mAlphaHint, mSkipDis, mSkipDef, mAlphaSkip, mDiaryGlow, mBottomBar}) {
        MoveZ(model, dz);
    }
    for (qmxgame::CStaticObject3D* frame : mDiaryFrames) {
        MoveZ(frame, dz);
    }
    for (qmxgame::CStaticObject3D* frame : mScrollFrames) {
        MoveZ(frame, dz);
    }
}

// --- modes and level start ---

void CGamePanel::SetMode(const std::wstring& mode, const std::wstring& text) {
    mSideButtonsHidden = false;
    // The row is updated only in its own mode: a row item still sinking is done now.
    if (mode != L"hpush") {
        bool done = false;
        // State 2 is an item still sinking and 3 one that is done. The count is shown once after
        // the loop, however many items were finished.
        for (int i = 0; i < mHogItemCount; ++i) {
            if (mHogItems[i]->state == 2) {
                mHogItems[i]->state = 3;
                mHogItems[i]->DropModels();
                done = true;
            }
        }
        if (done) {
            ShowHogCount();
        }
    }
    // Has to look at mMode before the chain below overwrites it. Going from dialog2 to dialog2
    // thus sends the bars out and then calls StartCinemaBars again.
    if (mMode == GPM_DIALOG2) {
        // The cinematic bars slide out.
        mBarsDirection = -1;
        mBarsTime = 0.001f;
    }
    // A name that matches none of the branches leaves mMode as it was, though the side buttons are
    // still shown and the recharge is refreshed.
    if (mode == L"push") {
        mMode = GPM_PUSH;
    } else if (mode == L"hog") {
        mMode = GPM_HOG;
        mInventoryBlend = 0.0f;
    } else if (mode == L"minigame" || mode == L"minigame_extr") {
        CurrentUser.SkipTimer = 0.0f;
        mMode = GPM_MINIGAME;
        // The puzzle's texts take the strip at once: the inventory's label stays off them.
        mInventoryBlend = 0.0f;
        // The key is kept, not just the text, so that ReLoadTexts can look the text up again.
        mMiniGameKey.Set(L"k_minigame", text);
        if (mLTextMiniGame != nullptr) {
            qmxgame::CTextManager* texts = GetTextManager();
            mLTextMiniGame->SetText(texts != nullptr ? texts->GetText(mMiniGameKey)
                                                     : std::wstring());
        }
        mSideButtonsHidden = mode == L"minigame_extr";
    } else if (mode == L"dialog") {
        mMode = GPM_DIALOG;
    } else if (mode == L"hpush") {
        mMode = GPM_HPUSH;
        mInventoryBlend = 0.0f;
        mHogItemCount = 0;
    } else if (mode == L"hog2") {
        mMode = GPM_HOG2;
        // An empty text means the list already in use, so the mode can be entered again without
        // naming it.
        SetHogList(text.empty() ? mHogListName : text);
        mInventoryBlend = 0.0f;
    } else if (mode == L"dialog2") {
        mMode = GPM_DIALOG2;
        StartCinemaBars();
    }
    // Runs for every mode, so leaving minigame_extr brings the buttons back. The hint button is
    // not in the list and keeps its own visibility.
    for (qmxgame::CGUIBaseObject* button :
         {mBSvitokClose, mBSvitok, mBStrategy, mBMenu, mBSkip, mBMap, mBDnevnik}) {
        if (button != nullptr) {
            button->SetVisible(mSideButtonsHidden ? 0 : 1);
        }
    }
    UpdateRecharge(0.0f);
}

// Prepares the panel for a level: push mode, an empty cursor, the user's saved inventory and no
// effects or dialog left from before. The counts are zeroed before the items are added, so nothing
// from the last level remains in the rows.
void CGamePanel::Start() {
    SetRechargeTimes();
    SetMode(L"push", L"");
    UpdateRecharge(0.0f);
    UpdateItems(0.0f, nullptr);
    mCursorModel = nullptr;
    mCursorFromPanel = 0;
    mCursorItemName.clear();
    for (auto* row : {&mHogItems, &mHog2Items}) {
        for (SPanelItem* item : *row) {
            item->DropModels();
        }
    }
    mInventoryCount = mHogItemCount = mHog2ItemCount = 0;
    for (const SInventoryItem& entry : CurrentUser.Inventory) {
        AddItem(entry.Name, L"start", 0, entry.Count);
    }
    // Shows the newest items: with 10 in the inventory the first visible is 3, so 3 to 9 fill the
    // seven slots. With seven or fewer it is 0.
    mFirstVisible = std::max(0, mInventoryCount - 7);
    ScrollInventory(mFirstVisible);
    // Start, target and position are all set to the slot, so the items stand in place at once
    // instead of flying in. This comes after ScrollInventory, which receives the new first index.
    for (int i = 0; i < mInventoryCount; ++i) {
        SPanelItem& item = *mInventory[i];
        item.start = item.target = item.position = item.slot;
        item.state = 1;
        item.time = 0.0f;
    }
    mReturning = nullptr;
    mHogListName.clear();
    mMovingTexts.clear();
    UpdateRecharge(0.0f);
    for (SHintFlight& flight : mHintFlights) {
        flight.active = 0;
    }
    StopHintEffects();
    mHintOnItem = 0;
    mHintOnItemTime = 0.0f;
    mMorphActive = 0;
    mMorphTime = 0.0f;
    mGhostTime = 0.0f;
    mInventoryBlend = 1.0f;
    if (Dnevnik != nullptr) {
        Dnevnik->SetOpenProgress(0.0f);
    }
    delete mDialog;
    mDialog = nullptr;
    if (mLTextDialog != nullptr) {
        mLTextDialog->SetText(L"");
    }
}

// The episode is only borrowed: the panel never deletes it. While it is null, ShowPredmetMenu
// refuses to open.
void CGamePanel::SetEpisode(CBaseEpisod* episod) {
    ClearState();
    mEpisod = episod;
    mGhostActive = 0;
}

// Only the counts go to zero. The items keep their models until they are dropped by Start, a mode
// change or ReleaseModels.
void CGamePanel::ClearItems() {
    ClearState();
    mInventoryCount = mHogItemCount = mHog2ItemCount = 0;
}

// --- release ---

void CGamePanel::ReleaseModels() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    // The scene that lent the attached object may be gone: only our reference goes.
    mAttached = nullptr;
    // Textures are given back through the render system, so without one no release is attempted,
    // while the arrow pointers are cleared either way.
    if (render != nullptr) {
        if (mAttachedTexture != nullptr) {
            render->ReleaseTexture(mAttachedTexture);
        }
        if (mArrowsSystem != nullptr) {
            render->ReleaseTexture(mArrowsSystem);
        }
        if (mArrows != nullptr) {
            render->ReleaseTexture(mArrows);
        }
    }
    mArrowsSystem = mArrows = nullptr;
    Delete(mAlphaEkran);
    for (qmxgame::CStaticObject3D*& copy : mAlphaEkranCopies) {
        Delete(copy);
    }
    Delete(mDirka);
    for (qmxgame::CStaticObject3D** model :
         {&mHintDis, &mHintDef, &mAlphaHint, &mSkipDis, &mSkipDef, &mAlphaSkip}) {
        Delete(*model);
    }
    // The items themselves stay, because the panel can be loaded again after a release. The null
    // test serves entries the destructor may have cleared.
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        for (SPanelItem* item : *row) {
            if (item != nullptr) {
                item->DropModels();
            }
        }
    }
    for (qmxgame::CTriangleObject3D*& area : mHitAreas) {
        delete area;
        area = nullptr;
    }
    Delete(mMorphIn);
    Delete(mMorphOut);
    Delete(mGhostWindow);
    delete mGhostClose;
    mGhostClose = nullptr;
    for (ParticleEngine::CParticleEffect*& effect : mHintEffects) {
        delete effect;
        effect = nullptr;
    }
    Delete(mPoloskaHog);
}

// Diary and scroll frames, the diary glow, the cinematic bars, the panel effects and the pop-up
// are not freed here. Load replaces them itself and the destructor deletes them.
int CGamePanel::Release() {
    ReleaseModels();
    return CGUIForm::Release();
}

namespace {
// The item's display text from the logic's item table; empty without one.
std::wstring PanelTextOf(const std::wstring& item) {
    if (Logic == nullptr) {
        return std::wstring();
    }
    // Uses find, so asking about an unknown item does not add an empty entry to the logic's table.
    const auto entry = Logic->PushPredmets.find(item);
    return entry != Logic->PushPredmets.end() ? entry->second.TextPanel : std::wstring();
}
}  // namespace

void CGamePanel::ReLoadTexts() {
    CGUIForm::ReLoadTexts();
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        // Only the entries in use are refreshed; those beyond the count may still carry the name
        // of an earlier item.
        const int count = RowCount(*row);
        for (int i = 0; i < count; ++i) {
            (*row)[i]->panelText = PanelTextOf((*row)[i]->name);
        }
    }
    // Read straight after the form has reloaded its labels and before ShowHogCount at the end.
    mOstalosTemplate = mLOstalos != nullptr ? mLOstalos->GetText() : std::wstring();
    mOstalosUseTemplate = mLOstalosUse != nullptr ? mLOstalosUse->GetText() : std::wstring();
    if (mPredmetMenu != nullptr) {
        mPredmetMenu->ReLoadTexts();
    }
    if (mDialog != nullptr) {
        mDialog->ReLoadTexts();
        // Only dialog mode puts the line back on the strip; in other modes the dialog merely
        // reloads its own texts.
        if (mMode == GPM_DIALOG && mLTextDialog != nullptr) {
            mLTextDialog->SetText(mDialog->GetCurrentText());
        }
    }
    if (mMode == GPM_MINIGAME && mLTextMiniGame != nullptr) {
        qmxgame::CTextManager* texts = GetTextManager();
        mLTextMiniGame->SetText(texts != nullptr ? texts->GetText(mMiniGameKey) : std::wstring());
    }
    if (!mHogListName.empty()) {
        SetHogList(mHogListName);
    }
    ShowHogCount();
}

// --- what the panel lends ---

qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran() {
    // The panel keeps ownership of the models lent here and below. Release deletes them, so a
    // borrower has to ask again after a new Load, and gets null when the model did not load.
    return mAlphaEkran;
}
qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran2() {
    return mAlphaEkranCopies[0];
}
qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran3() {
    return mAlphaEkranCopies[1];
}
qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran4() {
    return mAlphaEkranCopies[2];
}
qmxgame::CStaticObject3D* CGamePanel::GetDirka() {
    return mDirka;
}
// The particle systems are made in the constructor and deleted in the destructor, so unlike the
// lent models they survive Release and Load.
qmxgame::CParticleSystem* CGamePanel::GetLevelParticles() {
    return mLevelParticles;
}
qmxgame::CParticleSystem* CGamePanel::GetRegionParticles() {
    return mRegionParticles;
}
qmxgame::CParticleSystem* CGamePanel::GetLevelSparkles() {
    return mLevelSparkles;
}
qmxgame::CParticleSystem* CGamePanel::GetRegionSparkles() {
    return mRegionSparkles;
}

// With includeBar at 0 the two bar areas are ignored, while the corners, the open ghost window and
// the buttons still count. A null cursor is over nothing.
bool CGamePanel::IsCursorOverPanel(qmxgame::CMouseCursor* cursor, int includeBar) {
    if (cursor == nullptr) {
        return false;
    }
    qmxmath::Vec3 point;
    cursor->GetPosition3D(point, 1);
    auto hits = [&point](const qmxgame::CTriangleObject3D* area) {
        return area != nullptr && area->PickOrthoPointY(point);
    };
    if (includeBar != 0 && (hits(mHitAreas[0]) || hits(mHitAreas[1]))) {
        return true;
    }
    if (hits(mHitAreas[2]) || hits(mHitAreas[3])) {
        return true;
    }
    // The area stays loaded while the window is closed, so the flag keeps it from catching the
    // cursor then.
    if (mGhostActive != 0 && hits(mGhostClose)) {
        return true;
    }
    // A button standing out of the corner boxes (the map's) is the panel's too: a press on it
    // opens its window and never reaches the scene below.
    return IsCursorOnButton(cursor);
}

bool CGamePanel::IsCursorOnButton(qmxgame::CMouseCursor* cursor) const {
    if (cursor == nullptr || mGameCore == nullptr || mGameCore->GetRenderSystem() == nullptr) {
        return false;
    }
    const qmxcore::CRenderSystem* render = mGameCore->GetRenderSystem();
    const qmxmath::Vec2 at = cursor->GetPosition2D();
    // Moves the origin from the upper left corner to the centre and turns the vertical axis
    // upward. On a 1024 by 768 screen the corner (0, 0) becomes (-512, 384) and (512, 384) becomes
    // (0, 0).
    const float x = at.x - render->Get2DWidth() * 0.5f;
    const float z = render->Get2DHeight() * 0.5f - at.y;
    for (const qmxgame::CGUIBaseObject* button :
         {mBMap, mBMenu, mBHint, mBDnevnik, mBSvitok, mBSkip}) {
        if (button == nullptr || button->GetVisible() == 0) {
            continue;
        }
        const qmxmath::Rect2 r = button->GetRectRender2D(1, 1);
        // The smaller and larger values are sorted out here, so the test holds whichever corner
        // the rectangle names first. Its edges count as inside.
        if (std::min(r.x0, r.x1) <= x && x <= std::max(r.x0, r.x1) && std::min(r.y0, r.y1) <= z &&
            z <= std::max(r.y0, r.y1)) {
            return true;
        }
    }
    return false;
}

// --- the pop-up ---

bool CGamePanel::ShowPredmetMenu(const std::wstring& item) {
    // Needs both the pop-up and an episode, since the episode decides whether the item is a
    // replaced one. False without either.
    if (mPredmetMenu == nullptr || mEpisod == nullptr) {
        return false;
    }
    return mPredmetMenu->SetPredmet(item, mEpisod->IsReplacePredmet(item));
}
int CGamePanel::UpdatePredmetMenu(float dt, qmxgame::CMouseCursor* cursor) {
    if (mPredmetMenu == nullptr) {
        // Tells the caller that there is no pop-up to update; otherwise the pop-up's own result is
        // passed on.
        return -2;
    }
    return mPredmetMenu->Update(dt, cursor);
}
void CGamePanel::RenderPredmetMenu() {
    if (mPredmetMenu != nullptr) {
        mPredmetMenu->Render();
    }
}

// --- the cursor item ---

std::wstring CGamePanel::GetCursorItemName() const {
    return mCursorItemName;
}
bool CGamePanel::IsCursorEmpty() const {
    return mCursorItemName.empty();
}
// Asking for an empty name gives false even when the cursor is empty; IsCursorEmpty answers that
// question.
bool CGamePanel::IsCursorItem(const std::wstring& name) const {
    return !mCursorItemName.empty() && mCursorItemName == name;
}
// A name alone is not enough: the cursor may carry an item whose model is null.
bool CGamePanel::HasCursorItemObject() const {
    return !mCursorItemName.empty() && mCursorModel != nullptr;
}
