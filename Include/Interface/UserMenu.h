#pragma once
// The list of player profiles (screen 5): pick the current player, create or delete one.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

namespace qmxgame {
class CGUIListBox;
}

class CUserMenu : public qmxgame::CGUIForm {
public:
    CUserMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    // Fills the list from the player list and selects the current player.
    virtual void Refresh();
    virtual void Hide();

    qmxgame::CGUIListBox* GetList() const { return mList; }
    const CMenuFrame& GetFrame() const { return mFrame; }

    // The commands of the window's buttons and list.
    static void OnOk();
    static void OnCancel();
    static void OnCreate();
    static void OnDelete();
    static void OnListDelete(int event, int index);

private:
    // Item 0 becomes the current player; false when its profile does not load.
    bool TakeFirstProfile();
    // With an empty list: no current player, and the name entry follows.
    void LeaveWithoutProfiles();
    int ItemCount() const;

    CMenuFrame mFrame;
    qmxgame::CGUIListBox* mList = nullptr;
};

extern CUserMenu* UserMenu;
