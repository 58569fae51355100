// The mini-game window's frame: its dimming model, button form, hint and fades.
#include "MiniGame/BaseMiniGame.h"

#include <iterator>

#include "Interface/HintMenu.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"

namespace {

constexpr char kBaseMiniGameSource[] = "Source/MiniGame/BaseMiniGame";

// The button layouts by ButtonsType.
constexpr const wchar_t* kButtonForms[] = {
    L"Data\\MiniGame\\MGButtons_v_01.xml", L"Data\\MiniGame\\MGButtons_v_02.xml",
    L"Data\\MiniGame\\MGButtons_v_03.xml", L"Data\\MiniGame\\MGButtons_v_04.xml",
    L"Data\\MiniGame\\MGButtons_v_05.xml"};

}  // namespace

// The address of the pointer is registered, not its value, so LoadAll and ReleaseAll reach the
// model that LoadWindow creates later.
CBaseMiniGame::CBaseMiniGame(qmxgame::CGameCore* gameCore) : qmxgame::CBaseObject(gameCore) {
    Models.Add(&FrameModel);
}

// Models knows nothing of the button form, so the form is released and deleted by hand here, while
// the frame model goes with ReleaseAll.
CBaseMiniGame::~CBaseMiniGame() {
    if (ButtonForm != nullptr) {
        ButtonForm->Release();
        delete ButtonForm;
        ButtonForm = nullptr;
    }
    Models.ReleaseAll();
}

// Reaches the registered models only; the button form is loaded by LoadWindow.
int CBaseMiniGame::Load(uint32_t flags) {
    LoadFlags = static_cast<int32_t>(flags);
    return Models.LoadAll(flags) ? 1 : 0;
}

int CBaseMiniGame::Render() {
    return 0;
}

int CBaseMiniGame::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}

// The form object itself stays allocated after this; the destructor deletes it.
int CBaseMiniGame::Release() {
    if (ButtonForm != nullptr)
        ButtonForm->Release();
    return 0;
}

int CBaseMiniGame::UnLoad(uint32_t /*flags*/) {
    return 1;
}

bool CBaseMiniGame::UsesBackOverlay() {
    return true;
}

bool CBaseMiniGame::IsComplete() {
    return false;
}

bool CBaseMiniGame::StopsAmbientSounds() {
    return false;
}

bool CBaseMiniGame::IsBusy() {
    return false;
}

int CBaseMiniGame::Start() {
    return 0;
}

void CBaseMiniGame::ReLoadTexts() {
    if (ButtonForm != nullptr)
        ButtonForm->ReLoadTexts();
}

// ButtonsType is a zero-based index into kButtonForms: 2 loads MGButtons_v_03.xml, while -1 or 5
// is logged and no window is created. The result is 0 in both cases, so it does not tell a caller
// whether the window exists.
int CBaseMiniGame::Init(uint32_t /*options*/) {
    if (ButtonsType >= 0 && ButtonsType < static_cast<int32_t>(std::size(kButtonForms))) {
        LoadWindow(kButtonForms[ButtonsType]);
    } else {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseMiniGameSource, __LINE__,
                            L"Undefined buttons type. Invalid variable \"ButtonsType\" value in "
                            L"CBaseMiniGame::Init(DWORD InitOptions)!");
    }
    return 0;
}

// Only a missing frame model makes this fail. A form that is null or does not load is logged and
// the window goes on without buttons, which is why the other methods test ButtonForm before using
// it.
int CBaseMiniGame::LoadWindow(const wchar_t* formPath) {
    FrameModel = new qmxgame::CStaticObject3D(mGameCore);
    if (FrameModel->LoadModel(L"minigame_window.QMXM", L"Alpha_ekran", ModelFlags | 8, 0) == 0) {
        delete FrameModel;
        FrameModel = nullptr;
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseMiniGameSource, __LINE__,
                            L"minigame fail load model %s", L"Alpha_ekran");
        return kEFail;
    }
    FrameModel->AddPositionY3D(250.0f);
    if (formPath != nullptr) {
        ButtonForm = new qmxgame::CGUIForm(mGameCore, nullptr);
        if (ButtonForm->Load(formPath, 3, 0) < 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kBaseMiniGameSource, __LINE__,
                                L"Load custom MiniGameMenu");
            delete ButtonForm;
            ButtonForm = nullptr;
        } else {
            ButtonForm->AddPosition3D({0.0f, 300.0f, 0.0f});
            ButtonForm->SetWorldMatrix3D(qmxmath::Mat4());
        }
    } else {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseMiniGameSource, __LINE__,
                            L"MiniGame XML is NULL!");
    }
    if (ButtonForm == nullptr)
        return 0;
    // These pointers are looked up in the form, so they are usable only as long as ButtonForm
    // lives.
    BClose = ButtonForm->GetChild(L"BClose");
    BSkip = ButtonForm->GetChild(L"BSkip");
    BHint = ButtonForm->GetChild(L"BHint");
    return 0;
}

// A window named Lake gets the key Lake_Hint_01.
std::wstring CBaseMiniGame::FirstHintKey() const {
    // A string, not a fixed buffer: a long window name must not overrun the key.
    return GetName() + L"_Hint_01";
}

void CBaseMiniGame::ShowWindowHint(const std::wstring& key) {
    if (HintMenuMiniGame == nullptr)
        return;
    HintMenuMiniGame->SetCurrentHint(key);
    HintMenuMiniGame->Show({0.0f, 360.0f, 0.0f}, 1, 0, 0, 0, 2.0f, 1, 4);
}

// FadeState 0 opens the window by lowering Alpha to 0, 1 is at rest, and 2 closes it by raising
// Alpha to 1. Alpha changes by dt itself, so a full fade lasts one unit of dt: from 1 with steps
// of 0.25, the fourth call ends the opening and shows the first hint.
int CBaseMiniGame::UpdateWindow(float dt, qmxgame::CMouseCursor* cursor) {
    if (FadeState == 0) {
        if (Alpha > 0.0f)
            Alpha -= dt;
        if (Alpha <= 0.0f) {
            FadeState = 1;
            ShowWindowHint(FirstHintKey());
        }
    } else if (FadeState == 2) {
        // It may pass 1 in the last step.
        if (Alpha < 1.0f)
            Alpha += dt;
        if (Alpha >= 1.0f)
            FadeState = 1;
    }
    if (FrameModel != nullptr)
        FrameModel->SetAlpha(Alpha);
    if (ButtonForm != nullptr)
        ButtonForm->Update(dt, cursor);
    if (HintMenuMiniGame != nullptr) {
        const int state = HintMenuMiniGame->Update(dt, cursor);
        // Both bits have to be set in the same result before the casual hints are turned off.
        if ((state & 0x80) != 0 && (state & 0x20) != 0)
            CurrentUser.CasualHints = 0;
    }
    // Read after the form's Update above, which is given the cursor for this call.
    if (BHint != nullptr && HintEnabled != 0 && (BHint->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0)
        ShowWindowHint(FirstHintKey());
    return 0;
}

// With depth turned off the order of drawing decides what lies on top, so the frame model comes
// last and its fade covers the buttons and the hint.
int CBaseMiniGame::RenderWindow() {
    if (qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr)
        render->SetZEnable(0);
    if (ButtonForm != nullptr)
        ButtonForm->Render();
    if (HintMenuMiniGame != nullptr)
        HintMenuMiniGame->Render();
    if (FrameModel != nullptr)
        FrameModel->Render();
    return 0;
}

void CBaseMiniGame::HideHint() {
    if (HintMenuMiniGame == nullptr)
        return;
    // The check mark is read before the menu is hidden, and a set mark turns the casual hints off
    // for the current user.
    if (HintMenuMiniGame->GetCheck() != 0)
        CurrentUser.CasualHints = 0;
    HintMenuMiniGame->Hide(1, 0.0f);
}

// FadeState is also 1 while the window is simply open, so Closed is needed to tell the end of the
// closing fade from that.
bool CBaseMiniGame::IsClosed() const {
    return Closed != 0 && FadeState == 1;
}

// Closing only starts here; UpdateWindow must go on running until IsClosed turns true. If the
// window is still opening, Alpha turns back from the value it has reached.
void CBaseMiniGame::Close() {
    HideHint();
    Closed = 1;
    FadeState = 2;
}
