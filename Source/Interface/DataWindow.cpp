#include "Interface/DataWindow.h"

CDataWindow* DataWindow = nullptr;

CDataWindow::CDataWindow(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CDataWindow::~CDataWindow() = default;

void CDataWindow::Show(const qmxmath::Vec3& /*position*/, int /*centred*/, int /*index*/) {}
void CDataWindow::Hide() {}
