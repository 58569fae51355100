// What waits for the hidden-object lines: each records its call for tests (GetRecordedCalls,
// once switched on) and answers as if nothing was there.
#include "Logic/BaseEpisod.h"
#include "qmxcore/Format.h"

void CBaseEpisod::ClearHiddenHogPieces(const std::wstring& name, std::vector<SHogListEntry> lines) {
    RecordCall(
        qmxcore::FormatWide(L"ClearHiddenHogPieces %s %d", name, static_cast<int>(lines.size())));
}

int CBaseEpisod::GetHogList(std::vector<SHogListEntry>& /*lines*/, const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"GetHogList %s", name));
    return 0;
}
