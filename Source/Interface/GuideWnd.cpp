#include "Interface/GuideWnd.h"

CGuideWnd* GuideWnd = nullptr;

CGuideWnd::CGuideWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CGuideWnd::~CGuideWnd() = default;

// The guide loads hidden: while it is visible the game's update goes to it instead of the
// story.
int CGuideWnd::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                            int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    SetVisible(0);
    return result;
}

void CGuideWnd::Show(int /*fromGame*/) {
    SetVisible(1);
}

void CGuideWnd::Hide() {
    SetVisible(0);
}
