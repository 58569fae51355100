/*
 * Keeps a table of named commands and runs them with an event. The overloads for plain function
 * pointers wrap the pointer in a lambda that picks out the event fields it needs, then pass it to
 * the TCommand overload, which does the storing.
 */
#include "qmxgame/ScriptFunctions.h"

namespace qmxgame {

bool CScriptFunctions::AddCommand(const std::wstring& name, void (*function)()) {
    // The null test must come before the wrapping: a lambda around a null pointer is itself a
    // non-empty TCommand and would be stored.
    if (!function) {
        return false;
    }
    return AddCommand(name, [function](const SCommandEvent&) { function(); });
}

bool CScriptFunctions::AddCommand(const std::wstring& name, void (*function)(int, int)) {
    if (!function) {
        return false;
    }
    return AddCommand(
        name, [function](const SCommandEvent& event) { function(event.value1, event.value2); });
}

bool CScriptFunctions::AddCommand(const std::wstring& name,
                                  void (*function)(CGUIBaseObject* sender)) {
    if (!function) {
        return false;
    }
    return AddCommand(name, [function](const SCommandEvent& event) { function(event.sender); });
}

bool CScriptFunctions::AddCommand(const std::wstring& name, TCommand function) {
    if (name.empty() || !function) {
        return false;
    }
    // Registering a name again replaces the earlier command.
    mCommands[name] = std::move(function);
    return true;
}

bool CScriptFunctions::RemoveCommand(const std::wstring& name) {
    return mCommands.erase(name) > 0;
}

bool CScriptFunctions::HasCommand(const std::wstring& name) const {
    return mCommands.find(name) != mCommands.end();
}

// Returns whether the name was found, not whether the command succeeded.
bool CScriptFunctions::RunCommand(const std::wstring& name, const SCommandEvent& event) const {
    auto found = mCommands.find(name);
    if (found == mCommands.end()) {
        return false;
    }
    // A copy: the command may register or remove commands while it runs.
    TCommand command = found->second;
    command(event);
    return true;
}

}  // namespace qmxgame
