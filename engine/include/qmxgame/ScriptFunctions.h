#pragma once
// The game core's command registry: windows register free functions by name, and a
// control whose layout names a command runs it when clicked. Names ignore case.
#include <functional>
#include <map>
#include <string>

#include "qmxcore/WideText.h"

namespace qmxgame {

class CGUIBaseObject;

// What a control hands to its command: itself (a property viewer hands the row), and two
// values (a list box: its event and the item index; -1 for no item).
struct SCommandEvent {
    CGUIBaseObject* sender = nullptr;
    int value1 = 0;
    int value2 = 0;
};

class CScriptFunctions {
public:
    using TCommand = std::function<void(const SCommandEvent&)>;

    // A later registration of the same name replaces the earlier one (a window made
    // again registers its commands again). False for an empty name or function.
    bool AddCommand(const std::wstring& name, void (*function)());
    bool AddCommand(const std::wstring& name, void (*function)(int value1, int value2));
    bool AddCommand(const std::wstring& name, void (*function)(CGUIBaseObject* sender));
    bool AddCommand(const std::wstring& name, TCommand function);
    bool RemoveCommand(const std::wstring& name);
    bool HasCommand(const std::wstring& name) const;
    // False when no command has that name.
    bool RunCommand(const std::wstring& name, const SCommandEvent& event) const;
    size_t GetCount() const { return mCommands.size(); }
    void Release() { mCommands.clear(); }

private:
    std::map<std::wstring, TCommand, qmxcore::LessNoCase> mCommands;
};

}  // namespace qmxgame
