// Operations the commands reach whose behaviour is not built yet: each records its call
// (while a test has recording on), so the command interpreter's dispatch can be checked,
// and does nothing else.
#include "Levels/BaseBack.h"
#include "qmxcore/Format.h"

void CBaseBack::ShowTipText(const std::wstring& key) {
    RecordCall(qmxcore::FormatWide(L"ShowTipText(%s)", key.c_str()));
}

void CBaseBack::ShowTip(const std::wstring& key, const std::wstring& section,
                        const wchar_t* dialogName) {
    RecordCall(qmxcore::FormatWide(L"ShowTip(%s, %s, %s)", key.c_str(), section.c_str(),
                                   dialogName != nullptr ? dialogName : L"null"));
}

void CBaseBack::ShowLogicTip(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"ShowLogicTip(%s)", name.c_str()));
}

void CBaseBack::PointHintAt(int record, int a, int b) {
    RecordCall(qmxcore::FormatWide(L"PointHintAt(%d, %d, %d)", record, a, b));
}

CBaseMiniGame* CBaseBack::FindMiniGame(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"FindMiniGame(%s)", name.c_str()));
    return nullptr;
}
