#include "Interface/GuideWnd.h"

CGuideWnd* GuideWnd = nullptr;

CGuideWnd::CGuideWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CGuideWnd::~CGuideWnd() = default;

void CGuideWnd::Show(int /*fromGame*/) {}
void CGuideWnd::Hide() {}
