// Operations the commands reach whose behaviour is not built yet: each records its call
// (while a test has recording on), so the command interpreter's dispatch can be checked,
// and does nothing else.
#include "Levels/BaseBack.h"
#include "qmxcore/Format.h"

void CBaseBack::FinishPathGroups(int runEndActions) {
    RecordCall(qmxcore::FormatWide(L"FinishPathGroups(%d)", runEndActions));
}

void CBaseBack::StartPathObject(const std::wstring& name, const std::wstring& group, int param) {
    RecordCall(
        qmxcore::FormatWide(L"StartPathObject(%s, %s, %d)", name.c_str(), group.c_str(), param));
}

void CBaseBack::StopPathGroups(const std::wstring& name, int runEndAction) {
    RecordCall(qmxcore::FormatWide(L"StopPathGroups(%s, %d)", name.c_str(), runEndAction));
}

CBaseMiniGame* CBaseBack::FindMiniGame(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"FindMiniGame(%s)", name.c_str()));
    return nullptr;
}
