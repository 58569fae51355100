/*
 * Shows a notice that names a profile and waits for its OK button. Update polls that button itself
 * instead of registering a command for it, and closing only hides the window without requesting
 * another screen.
 */
#include "Interface/UserDestroyMenu.h"

#include "Interface/MenuWindowTools.h"

CUserDestroyMenu* UserDestroyMenu = nullptr;

CUserDestroyMenu::CUserDestroyMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::ProfileNotice) {}

CUserDestroyMenu::~CUserDestroyMenu() = default;

int CUserDestroyMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                   int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mOk = GetChild(L"BOk");
    mFrame.StartHidden();
    return result;
}

int CUserDestroyMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    if (UpdateClicked(mOk, dt, cursor)) {
        Hide();
    }
    return 0;
}

void CUserDestroyMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CUserDestroyMenu::Show(const std::wstring& fileName) {
    SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
    mFrame.Show();
    if (qmxgame::CGUIBaseObject* name = GetChild(L"Name")) {
        // Cuts at the first dot: "Anna.usr" gives "Anna", while "a.b.usr" gives just "a". Without
        // a dot find returns npos, and substr keeps the whole name.
        name->SetText(fileName.substr(0, fileName.find(L'.')));
    }
}

void CUserDestroyMenu::Hide() {
    mFrame.Hide();
}
