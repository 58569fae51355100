// Task commands of the episode: tips, deletions and counters in the store and the backs.
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"

void CBaseEpisod::SetSimpleObjectTips(const std::wstring& prefix, const std::wstring& name,
                                      const std::wstring& textKey) {
    CurrentUser.LogicSaveInfo.SetSimpleTips(prefix, name, textKey);
}

void CBaseEpisod::SetComplexObjectTips(const std::wstring& prefix, const std::wstring& name,
                                       const std::wstring& textKey) {
    CurrentUser.LogicSaveInfo.SetComplexTips(prefix, name, textKey);
}

void CBaseEpisod::SetComplexPieceTips(const std::wstring& prefix, const std::wstring& name,
                                      int piece, const std::wstring& textKey) {
    CurrentUser.LogicSaveInfo.SetKusokText(prefix, name, piece, textKey);
}

void CBaseEpisod::DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name) {
    SetStateChanged();
    CurrentUser.LogicSaveInfo.SetSimpleState(prefix, name, 3);
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->DeleteSimpleObject(prefix, name);
}

void CBaseEpisod::DeleteComplexObject(const std::wstring& prefix, const std::wstring& name) {
    SetStateChanged();
    CurrentUser.LogicSaveInfo.RemoveComplex(prefix, name);
    SComplexSaveInfo entry;
    entry.Name = name;
    entry.State = 3;
    CurrentUser.LogicSaveInfo.SetComplex(prefix, entry);
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->DeleteComplexObject(prefix, name);
}

void CBaseEpisod::DecBegCount(const std::wstring& back, const std::wstring& name) {
    CBaseBack* found = FindBack(back);
    if (found != nullptr)
        found->DecBegCountInRegion(name);
}

void CBaseEpisod::DecEndCount(const std::wstring& back, const std::wstring& name) {
    CBaseBack* found = FindBack(back);
    if (found != nullptr)
        found->DecEndCountInRegion(name);
}

bool CBaseEpisod::SetSimpleObjectDeleted(const std::wstring& prefix, const std::wstring& name,
                                         qmxgame::CBaseObject* /*object*/) {
    SetStateChanged();
    return CurrentUser.LogicSaveInfo.SetSimpleState(prefix, name, 3);
}
