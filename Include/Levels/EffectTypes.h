#pragma once
// The keyword table of a scene's effects file: which class each `Type` makes, how the
// record is flagged, whether the effect names scene models it draws itself, and what is
// logged when its Load fails. Built once; a test may register a type of its own.
#include <functional>
#include <string>
#include <vector>

namespace qmxgame {
class CBaseObject;
class CGameCore;
}  // namespace qmxgame

struct SEffectType {
    const wchar_t* Keyword = L"";
    std::function<qmxgame::CBaseObject*(qmxgame::CGameCore*)> Create;
    // Null unless the effect draws scene models itself; fills the names of those models.
    std::function<void(qmxgame::CBaseObject*, std::vector<std::wstring>&)> ModelNames;
    const wchar_t* FailureMessage = L"";
    // 0 for the effects that leave the record's static model be made (DEREVO,
    // MOLNII_ELEKTR).
    int ClearsCreateStatic = 1;
    int Render2D = 0;
    int Video = 0;
};

class CEffectTypes {
public:
    // The type of a keyword (any letter case); null when the table lacks it.
    const SEffectType* Find(const std::wstring& keyword) const;
    // A later entry of a keyword already listed replaces it.
    void Register(SEffectType type);
    const std::vector<SEffectType>& Types() const { return mTypes; }

private:
    std::vector<SEffectType> mTypes;
};

// The table of the game's effect types, built at first use.
CEffectTypes& EffectTypes();
