// What the per-scene classes build on: the tutorial hint window and the test of an
// action name against an object. (the drawing hook is in BaseBackRender.cpp)
#include <array>

#include "Levels/BaseBack.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseObject.h"

bool CBaseBack::IsObjectActionName(const std::wstring& action, const std::wstring& kind,
                                   const std::wstring& prefix, const std::wstring& name,
                                   const std::wstring& triangleName) const {
    static constexpr std::array<const wchar_t*, 3> kVerbs = {L"mm_", L"mc_", L"del_"};
    const auto matchesAny = [&](const std::wstring& suffix) {
        for (const wchar_t* verb : kVerbs)
            if (qmxcore::EqualNoCase(action, verb + suffix))
                return true;
        return false;
    };
    if (!triangleName.empty() && matchesAny(triangleName))
        return true;
    if (!kind.empty() && matchesAny(kind))
        return true;
    if (!prefix.empty() && matchesAny(prefix))
        return true;
    if (!prefix.empty() && !name.empty()) {
        const std::wstring object = prefix + L"_" + name;
        if (matchesAny(object) || qmxcore::EqualNoCase(action, L"del_" + object + L"_kus"))
            return true;
    }
    return false;
}

void CBaseBack::OnItemUsed(const std::wstring& /*item*/) {}

void CBaseBack::OnStateChanged() {}
