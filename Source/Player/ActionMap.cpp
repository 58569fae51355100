/*
 * Saves, restores and queries maps of named actions. Only the key, Name and Ref of an action reach
 * the stream, so commands have to come from elsewhere, and MergeActionCounters then copies saved
 * Ref values onto actions that already exist. The two searches read action names as a prefix
 * followed by parts joined with underscores.
 */
#include "Player/ActionMap.h"

#include <string_view>
#include <vector>

#include "Player/ProfileFields.h"
#include "Utils/Utils.h"
#include "qmxcore/WideText.h"

bool SaveActionStates(qmxcore::CBinaryWriter& out, const TActionMap& actions) {
    WriteListCount(out, actions.size());
    for (const auto& [key, action] : actions) {
        WriteTextField(out, key, kNameFieldBytes);
        WriteTextField(out, action.Name, kNameFieldBytes);
        out.WriteInt32(action.Ref);
    }
    return true;
}

bool LoadActionStates(qmxcore::CBinaryReader& in, TActionMap& actions) {
    actions.clear();
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring key;
        SAction action;
        action.Ret = 1;
        if (!ReadTextField(in, key, kNameFieldBytes) ||
            !ReadTextField(in, action.Name, kNameFieldBytes) || !in.ReadInt32(action.Ref))
            return false;
        // The first of two equal keys wins. A failed read above leaves the entries loaded so far
        // in actions.
        actions.try_emplace(std::move(key), std::move(action));
    }
    return true;
}

void MergeActionCounters(TActionMap& actions, const TActionMap& saved) {
    for (auto& [key, action] : actions) {
        const auto it = saved.find(key);
        // Saved actions that are not in the map are ignored, and actions without a saved entry
        // keep their Ref.
        if (it != saved.end())
            action.Ref = it->second.Ref;
    }
}

namespace {

bool StartsWithNoCase(const std::wstring& name, const std::wstring& prefix) {
    return name.size() >= prefix.size() &&
           qmxcore::EqualNoCase(std::wstring_view(name).substr(0, prefix.size()), prefix);
}

}  // namespace

bool HasActionForPart(const TActionMap& actions, const std::wstring& prefix, const wchar_t* part) {
    for (const auto& entry : actions) {
        const std::wstring& name = entry.first;
        if (!StartsWithNoCase(name, prefix))
            continue;
        if (part == nullptr)
            return true;
        const std::wstring_view what(part);
        // Only the first occurrence counts: "monkey_key" does not answer for "key".
        const size_t pos = name.find(what, prefix.size());
        // With an empty prefix pos can be 0, and name[pos - 1] below needs a character before it.
        if (pos == std::wstring::npos || pos == 0)
            continue;
        const size_t end = pos + what.size();
        // For prefix "use" and part "key", use_key_door has pos 4 and end 7, with underscores on
        // both sides.
        if (name[pos - 1] == L'_' && (end == name.size() || name[end] == L'_'))
            return true;
    }
    return false;
}

bool FindPartnerPart(const TActionMap& actions, const std::wstring& prefix,
                     const std::wstring& name, std::wstring& partner) {
    partner.clear();
    std::vector<std::wstring> tokens;
    for (const auto& entry : actions) {
        const std::wstring& action = entry.first;
        if (!StartsWithNoCase(action, prefix))
            continue;
        const size_t bar = action.find(L'_', prefix.size());
        if (bar == std::wstring::npos)
            continue;
        // use_key_door leaves key and door: asked for either, the other is the partner. Names with
        // one or three parts are passed over.
        SplitText(action.substr(bar + 1), L"_", tokens);
        if (tokens.size() != 2)
            continue;
        if (tokens[0] == name) {
            partner = tokens[1];
            return true;
        }
        if (tokens[1] == name) {
            partner = tokens[0];
            return true;
        }
    }
    return false;
}
