#pragma once
// The choice of the casual or the expert game, asked of a new player early in the first level.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CSelectDifficultyMenu : public qmxgame::CGUIForm {
public:
    CSelectDifficultyMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CSelectDifficultyMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

    static void OnCasual();
    static void OnExpert();

private:
    CMenuFrame mFrame;
};

extern CSelectDifficultyMenu* SelectDifficultyMenu;
