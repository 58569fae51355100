// The main menu's loading, its commands and the pop-ups it passes its input to. The intro and
// the drawing are in MainMenuIntro.cpp and MainMenuRender.cpp.
#include "Interface/MainMenu.h"

#include <algorithm>

#include "Game.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/MenuWindowTools.h"
#include "Interface/PlayMenu.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "StaticObjects.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxxml/XmlUpper.h"

CMainMenu* MainMenu = nullptr;

namespace {

constexpr const wchar_t* kModelFile = L"V_MM.qmxm";
constexpr const wchar_t* kAnimFile = L"Data\\Interface\\main_menu_anim.xml";
// Load passes these flags to everything it loads and ignores the ones its caller gives.
constexpr uint32_t kInterfaceFlags = 11;

// By EMainMenuModel: the start-screen logo and the menu logo are one model loaded twice.
constexpr const wchar_t* kModelNames[kMmModelCount] = {
    L"S_MM_Back", L"WS_MM_Back",      L"S_startscreen",       L"WS_startscreen",
    L"S_logo2CE", L"S_loader_karkas", L"Alpha_loader_shkala", L"S_loader_shkala",
    L"S_logo2CE", L"S_logo2BlikCE",   L"S_textClick",         L"S_cepi1",
    L"S_cepi2"};

constexpr const wchar_t* kAmbientPaths[kMmAmbientCount] = {L"Data\\Particles\\V_MM_svechi",
                                                           L"Data\\Particles\\V_MM_bliki",
                                                           L"Data\\Particles\\V_MM_iskri"};

constexpr const wchar_t* kButtonEffectPaths[kMmButtonEffectCount] = {
    L"Data\\Particles\\V_MM_playButton", L"Data\\Particles\\V_MM_optionsButton",
    L"Data\\Particles\\V_MM_exitButton", L"Data\\Particles\\V_MM_changePlayerButton"};

// The controls whose place follows the wide-screen offset, in the order of their base places.
constexpr const wchar_t* kPlacedControls[CMainMenu::kPlacedControlCount] = {
    L"Panel",          L"B_play",   L"B_options",   L"B_quit",
    L"B_changePlayer", L"B_extras", L"B_moregames", L"NameUser"};

// Menu commands are plain functions with no object of their own, so they reach the menu through
// the global and do nothing while it is null.
void MainBCPlay() {
    if (MainMenu != nullptr)
        MainMenu->OnPlay();
}
void MainBCOptions() {
    if (MainMenu != nullptr)
        MainMenu->OnOptions();
}
void MainBCExit() {
    if (MainMenu != nullptr)
        MainMenu->OnExit();
}
void MainBCChange() {
    if (MainMenu != nullptr)
        MainMenu->OnChangePlayer();
}
void MainBCExtras() {
    if (MainMenu != nullptr)
        MainMenu->OnExtras();
}
void MainBCGuide() {
    if (MainMenu != nullptr)
        MainMenu->OnGuide();
}
// Its window is not part of this game; the button stays hidden and disabled.
void MainBCMoreGames() {}

// The caller owns the effect. A failed load gives null, which the users of the effect slots test
// for, so one missing effect does not stop the menu.
ParticleEngine::CParticleEffect* LoadMenuEffect(qmxgame::CGameCore* core, const wchar_t* path) {
    auto* effect = new ParticleEngine::CParticleEffect(core);
    if (effect->LoadEffect(path, 1, nullptr, kInterfaceFlags) == 0) {
        delete effect;
        return nullptr;
    }
    return effect;
}

template <class T>
void DeleteAll(T& objects) {
    // The reference to the pointer makes the null land in the array itself, so a later pass
    // deletes nothing twice.
    for (auto*& object : objects) {
        delete object;
        object = nullptr;
    }
}

}  // namespace

// The commands are registered here, so their names are known before Load reads the form.
CMainMenu::CMainMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {
    AddMenuCommand(gameCore, L"MainBCExit", MainBCExit);
    AddMenuCommand(gameCore, L"MainBCChange", MainBCChange);
    AddMenuCommand(gameCore, L"MainBCPlay", MainBCPlay);
    AddMenuCommand(gameCore, L"MainBCOptions", MainBCOptions);
    AddMenuCommand(gameCore, L"MainBCExtras", MainBCExtras);
    AddMenuCommand(gameCore, L"MainBCMoreGames", MainBCMoreGames);
    AddMenuCommand(gameCore, L"MainBCGuide", MainBCGuide);
}

CMainMenu::~CMainMenu() {
    ReleaseEffects();
}

// Returns the form's own result when all goes well, 1 when the animation file or its Objects
// element cannot be had, and 0 when the line texture is missing. A negative form result ends the
// load before any model or effect is made.
int CMainMenu::Load(const wchar_t* path, uint32_t /*flags*/, int extra) {
    // A second load starts from nothing: the controls come back at their base places.
    ReleaseEffects();
    // ReInit moves things by the change in offset. If the old offset of, say, -96 were kept, the
    // change would come out as 0 and the newly loaded controls would stay unmoved.
    mWideOffset = mPreviousWideOffset = 0.0f;
    const int result = CGUIForm::Load(path, kInterfaceFlags, extra);
    if (result < 0)
        return result;
    qmxgame::CGameCore* core = GetGameCore();

    mVideo = new qmxgame::CVideoObject3D(core);
    // The video is optional: a clip that cannot be created leaves mVideo null and the load goes
    // on.
    if (mVideo->CreateClip(1280, 960, L"V_MM", L"V_MM.ogv", kInterfaceFlags) == 0) {
        delete mVideo;
        mVideo = nullptr;
    } else {
        mVideo->SetRender2D(0);
    }
    LoadModels();

    int status = result;
    const qmxfile::CFileSystem* files = core != nullptr ? core->GetFileSystem() : nullptr;
    // The document owns the element found below, so it has to live until the animation has been
    // read from it.
    TiXmlDocument document;
    const bool read = files != nullptr && files->FileExist(kAnimFile) &&
                      qmxxml::LoadDocument(document, kAnimFile, *files);
    TiXmlElement* objects = read ? qmxxml::FirstChildElementUpper(&document, "Objects") : nullptr;
    if (objects == nullptr) {
        // The menu runs without its living back; the chains, prompt and line go with it.
        DeleteModel(kMmChain1);
        DeleteModel(kMmChain2);
        DeleteModel(kMmPrompt);
        status = 1;
    } else {
        LoadMainMenuAnim(core, objects, kModelFile, kInterfaceFlags, mAnim);
        for (int i = 0; i < kMmAmbientCount; ++i)
            mAmbient[i] = LoadMenuEffect(core, kAmbientPaths[i]);
        status = LoadButtonEffects() != 0 ? result : 0;
    }
    // Runs last, so that the button effects, chains and rays just loaded are shifted together with
    // the controls.
    ReInit();
    return status;
}

// Fills the model slots by index. A model that fails to load leaves its slot null and the rest
// still load, so each use of a slot has to test it.
void CMainMenu::LoadModels() {
    for (int i = 0; i < kMmModelCount; ++i) {
        // Emptied before loading, so a failure cannot leave an earlier model in the slot.
        DeleteModel(static_cast<EMainMenuModel>(i));
        auto* model = new qmxgame::CStaticObject3D(GetGameCore());
        if (model->LoadModel(kModelFile, kModelNames[i], kInterfaceFlags, 0) == 0) {
            delete model;
            continue;
        }
        mModels[i] = model;
    }
    if (qmxgame::CStaticObject3D* glint = mModels[kMmLogoGlint]) {
        glint->SetRender2D(0);
        qmxcore::CRenderSystem* render = GetGameCore()->GetRenderSystem();
        const int seting =
            render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA");
        qmxcore::CMesh* mesh = glint->GetMesh();
        // A negative id means the renderer gave no such seting; the loop then never runs and the
        // mesh keeps its own.
        for (int i = 0; seting >= 0 && i < mesh->GetSubMeshCount(); ++i)
            mesh->SetRenderSeting(i, seting);
    }
    if (mModels[kMmPrompt] != nullptr)
        mModels[kMmPrompt]->SetRender2D(0);
    CheckStartScreenCover();
}

// 0 when the logo's line texture is missing: the button effects are left out then.
int CMainMenu::LoadButtonEffects() {
    // Needs LoadModels to have run, since the line texture is hung on the glint's mesh.
    qmxcore::CRenderSystem* render = GetGameCore()->GetRenderSystem();
    if (render->LoadTexture(L"MM_Start_Screenline.tga", mLineTexture) < 0 ||
        mLineTexture == nullptr) {
        // Nulled on either kind of failure, so ReleaseEffects does not hand back a texture that
        // was never obtained.
        mLineTexture = nullptr;
        LogMenuError("Source/Interface/MainMenu", __LINE__, L"Start_Screen_line.tga");
        return 0;
    }
    // The glint's second stage draws the line: the mesh holds it so every draw binds it.
    if (qmxgame::CStaticObject3D* glint = mModels[kMmLogoGlint]) {
        qmxcore::CMesh* mesh = glint->GetMesh();
        for (int i = 0; i < mesh->GetSubMeshCount(); ++i)
            mesh->SetTexture(i, 1, mLineTexture);
    }
    for (int i = 0; i < kMmButtonEffectCount; ++i)
        mButtonEffects[i] = LoadMenuEffect(GetGameCore(), kButtonEffectPaths[i]);
    return 1;
}

void CMainMenu::DeleteModel(EMainMenuModel which) {
    delete mModels[which];
    mModels[which] = nullptr;
}

int CMainMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                            int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // The children can be looked up only after the form has read its properties. Index i here is
    // the index in kPlacedControls, so the two must keep the same order; a control that is absent
    // leaves its base place as it was.
    for (int i = 0; i < kPlacedControlCount; ++i)
        if (qmxgame::CGUIBaseObject* control = GetChild(kPlacedControls[i]))
            mBasePositions[i] = control->GetPosition3D();
    if (qmxgame::CGUIBaseObject* guide = GetChild(L"B_guide")) {
        guide->SetVisible(0);
        guide->SetEnable(0);
    }
    return result;
}

// Shifts the placed controls, button effects, chains and rays to suit the height shown. It can be
// called any number of times, because it applies only the difference from the last offset.
int CMainMenu::ReInit() {
    // A menu that never loaded has no core to measure against and nothing placed to move.
    qmxgame::CGameCore* core = GetGameCore();
    qmxcore::CRenderSystem* render = core != nullptr ? core->GetRenderSystem() : nullptr;
    if (render == nullptr)
        return CGUIForm::ReInit();
    // Height is capped at 960. A height of 768 gives offset 0, 864 gives -48, and 960 or more
    // gives -96.
    const float height = std::min(960.0f, render->GetWideKoefY() * render->Get2DHeight());
    mWideOffset = (height - 768.0f) * -0.5f;
    // Going from a height of 960 back to 768 gives 0 - (-96) = 96, which undoes the earlier shift
    // exactly.
    const float move = mWideOffset - mPreviousWideOffset;
    mPreviousWideOffset = mWideOffset;
    // The same move goes to everything listed here; an object left out would drift away from the
    // buttons when the height changes.
    if (move != 0.0f) {
        for (const wchar_t* name : kPlacedControls)
            if (qmxgame::CGUIBaseObject* control = GetChild(name))
                control->AddPositionZ3D(move);
        for (ParticleEngine::CParticleEffect* effect : mButtonEffects)
            if (effect != nullptr)
                effect->AddPositionZ3D(move);
        for (EMainMenuModel chain : {kMmChain1, kMmChain2})
            if (mModels[chain] != nullptr)
                mModels[chain]->AddPositionZ3D(move);
        for (CROLuchi* rays : mAnim.Luchi)
            if (rays != nullptr)
                rays->AddPositionZ3D(move);
    }
    return CGUIForm::ReInit();
}

// The form reloads its texts first, so the player's name is written last and is not overwritten by
// them.
void CMainMenu::ReLoadTexts() {
    CGUIForm::ReLoadTexts();
    RefreshUserName();
}

// Passes the flags on to the objects but keeps them in their slots; ReleaseEffects is what deletes
// them.
int CMainMenu::UnLoad(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->UnLoad(flags);
    for (CROListopad* leaves : mAnim.Listopad)
        if (leaves != nullptr)
            leaves->UnLoad(flags);
    for (CROLuchi* rays : mAnim.Luchi)
        if (rays != nullptr)
            rays->UnLoad(flags);
    for (ParticleEngine::CParticleEffect* effect : mAmbient)
        if (effect != nullptr)
            effect->UnLoad(flags);
    return CGUIForm::UnLoad(flags);
}

// Called by the destructor, Release and the start of Load. All pointers are nulled, so repeated
// calls find nothing left to free.
void CMainMenu::ReleaseEffects() {
    DeleteAll(mModels);
    delete mVideo;
    mVideo = nullptr;
    DeleteAll(mAmbient);
    DeleteAll(mButtonEffects);
    mAnim.Clear();
    // The glint's mesh holds this texture too, so it goes back to the renderer only after the
    // models have been deleted above.
    if (mLineTexture != nullptr && GetGameCore() != nullptr &&
        GetGameCore()->GetRenderSystem() != nullptr)
        GetGameCore()->GetRenderSystem()->ReleaseTexture(mLineTexture);
    mLineTexture = nullptr;
}

int CMainMenu::Release() {
    ReleaseEffects();
    return CGUIForm::Release();
}

void CMainMenu::RefreshUserName() {
    if (qmxgame::CGUIBaseObject* name = GetChild(L"NameUser"))
        name->SetText(CurrentUser.Name);
    // The greeting makes sense only with a name, so it is hidden while the current user has none.
    if (qmxgame::CGUIBaseObject* greeting = GetChild(L"Privet"))
        greeting->SetVisible(CurrentUser.Name.empty() ? 0 : 1);
}

// The commands that leave the menu call this first and only then set the next screen or the quit
// request.
void CMainMenu::Hide() {
    ClearState();
}

// A player with a name goes on to the play menu; without one, the screen for entering the first
// name is requested instead.
void CMainMenu::OnPlay() {
    Hide();
    if (!CurrentUser.Name.empty()) {
        if (PlayMenu != nullptr)
            PlayMenu->Show();
    } else {
        RequestedState = kScreenUserNameFirst;
    }
}

void CMainMenu::OnOptions() {
    Hide();
    // Records the main menu as the screen to return to, next to the request for the options.
    ReturnState = kScreenMainMenu;
    RequestedState = kScreenOptions;
}

void CMainMenu::OnExit() {
    Hide();
    QuitRequest = 2;
}

// With a named user the user menu is requested; without one, the name screen for the case of no
// profile.
void CMainMenu::OnChangePlayer() {
    Hide();
    RequestedState = !CurrentUser.Name.empty() ? kScreenUserMenu : kScreenUserNameNoProfile;
}

// Unlike the other commands, this one does not hide the main menu before showing its window.
void CMainMenu::OnExtras() {
    if (ExtrasMenuExt != nullptr)
        ExtrasMenuExt->Show(0);
}

// Its button is hidden and disabled at load; opening an address is the platform's, and this
// build has no such service yet, so an address is only logged.
void CMainMenu::OnGuide() {
    // With no address set there is nothing to report, so the log stays free of a pointless
    // warning.
    if (ConfigApp.IsGuideUrlEmpty())
        return;
    qmxcore::InitError(L"Guide address %s not opened", ConfigApp.GetGuideUrl().c_str());
    qmxcore::ErrorAddFileAndLine("Source/Interface/MainMenu", __LINE__);
    qmxcore::AddDebugWarning();
}
