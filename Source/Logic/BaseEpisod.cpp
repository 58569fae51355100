// Neutral answers of every episode operation: nothing is done and nothing is found.
#include "Logic/BaseEpisod.h"

int CBaseEpisod::QueryNothing(int /*value*/) {
    return 0;
}

void CBaseEpisod::OnComplexObjectActive(const std::wstring& /*name*/) {}

bool CBaseEpisod::OnPickComplexPiece(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                     int /*piece*/) {
    return false;
}
