// Operations the commands reach whose behaviour is not built yet: each records its call
// (while a test has recording on), so the command interpreter's dispatch can be checked,
// and does nothing else.
#include "Levels/BaseBack.h"
#include "qmxcore/Format.h"

CBaseMiniGame* CBaseBack::FindMiniGame(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"FindMiniGame(%s)", name.c_str()));
    return nullptr;
}
