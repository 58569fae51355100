#pragma once
// The item pop-up of the game panel: a close look at an item before it goes to the
// inventory. Loaded with the panel; what it shows and does comes with its own work.
#include <string>

#include "qmxgame/GUIForm.h"

class CPredmetMenu : public qmxgame::CGUIForm {
public:
    CPredmetMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CPredmetMenu() override;

    int Load(const wchar_t* path, uint32_t flags, int extra) override;
    using CGUIForm::Load;

    // The item to show and whether it replaces one on the scene.
    void SetPredmet(const std::wstring& name, bool replace);
    const std::wstring& GetPredmet() const { return mPredmet; }

private:
    std::wstring mPredmet;
    bool mReplace = false;
};
