#include "Interface/SelectDifficulty.h"

CSelectDifficultyMenu* SelectDifficultyMenu = nullptr;

CSelectDifficultyMenu::CSelectDifficultyMenu(qmxgame::CGameCore* gameCore,
                                             qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CSelectDifficultyMenu::~CSelectDifficultyMenu() = default;

void CSelectDifficultyMenu::UpdateAnimation(float /*dt*/) {}
void CSelectDifficultyMenu::Show() {}
void CSelectDifficultyMenu::Hide() {}
