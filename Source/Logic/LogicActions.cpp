// Action lists of the episode files in their XML form.
#include "Logic/ActionBinary.h"
#include "Logic/Logic.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace {

constexpr const char* kLogicActionsSource = "Source/Logic/Logic";

void LogActionError(int line, const wchar_t* format, const std::wstring& a = std::wstring(),
                    const std::wstring& b = std::wstring()) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kLogicActionsSource, line, format, a.c_str(),
                        b.c_str());
}

bool IsActionTag(const TiXmlElement* element, const char* tag) {
    return qmxcore::EqualNoCase(std::string_view(element->Value()), std::string_view(tag));
}

std::wstring TagOf(const TiXmlElement* element) {
    return qmxxml::ValueUnicode(element->Value());
}

}  // namespace

// Builds one record from the attributes of the element and appends it to commands. A missing or
// unknown Type is logged and adds nothing, so one bad command does not stop its neighbours from
// loading. The verb is stored as given; checking it is up to the caller.
void CLogic::ReadCommand(const TiXmlElement* element, int verb, const std::wstring& file,
                         std::vector<SActionCommand>& commands) {
    using namespace qmxxml;
    if (!HasAttribute(element, "Type")) {
        LogActionError(__LINE__, L"No find Type action");
        return;
    }
    const std::wstring typeWord = GetAttributeText(element, "Type");
    const int type = GetActionType(typeWord.c_str());
    if (type == kNoKeyword) {
        LogActionError(__LINE__, L"Invalid action type = %s file %s", typeWord, file);
        return;
    }
    SActionCommand command;
    command.Reset();
    command.verb = verb;
    command.type = type;
    command.par1 = GetAttributeText(element, "par1");
    command.par2 = GetAttributeText(element, "par2");
    command.par3 = GetAttributeText(element, "par3");
    command.par4 = GetAttributeText(element, "par4");
    command.par_i1 = GetAttributeInt(element, "par_i1", 0);
    command.par_i2 = GetAttributeInt(element, "par_i2", 0);
    command.par_i3 = GetAttributeInt(element, "par_i3", 0);
    command.par_i4 = GetAttributeInt(element, "par_i4", 0);
    command.par_f1 = GetAttributeFloat(element, "par_f1", 0.0f);
    command.par_f2 = GetAttributeFloat(element, "par_f2", 0.0f);
    command.par_f3 = GetAttributeFloat(element, "par_f3", 0.0f);
    command.time = GetAttributeFloat(element, "time", 0.0f);
    // The start is corrected before the width is worked out, because the subtraction below uses
    // it.
    if (command.time < 0.0f)
        command.time = 0.0f;
    // The file gives the end of the random range; the record keeps its width.
    const float end = GetAttributeFloat(element, "time2", 0.0f);
    // With time 2 and time2 5 the stored width is 3. An absent or zero time2 gives width 0, which
    // means no random part.
    command.time2 = end > 0.0f ? end - command.time : 0.0f;
    command.key_tips = GetAttributeText(element, "key_tips");
    commands.push_back(std::move(command));
}

// Turns one "if" element into a branch. Children tagged Actions supply the commands, several such
// blocks adding to one list in file order, and each other child is read as a condition.
void CLogic::ReadBranch(const TiXmlElement* element, const std::wstring& file, SAction& action) {
    using namespace qmxxml;
    SActionBranch branch;
    branch.Ret = GetAttributeInt(element, "Ret", 0);
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (IsActionTag(child, "Actions")) {
            // Tags here are not checked: an unknown verb is kept as "no keyword".
            for (const TiXmlElement* c = child->FirstChildElement(); c != nullptr;
                 c = c->NextSiblingElement())
                ReadCommand(c, GetActionVerb(TagOf(c).c_str()), file, branch.Commands);
            continue;
        }
        SActionCondition condition;
        condition.verb = GetConditionVerb(TagOf(child).c_str());
        // Type is optional for a condition, unlike for a command: without it the condition keeps
        // the type it was constructed with.
        if (HasAttribute(child, "Type")) {
            const std::wstring typeWord = GetAttributeText(child, "Type");
            condition.type = GetConditionType(typeWord.c_str());
            if (condition.type == kNoKeyword) {
                LogActionError(__LINE__, L"Invalid action if type = %s file %s", typeWord, file);
                // Just this condition is left out. With a second, valid one the branch is still
                // stored and tests that one alone; with no other it ends up without conditions and
                // is dropped below.
                continue;
            }
        }
        condition.par1 = GetAttributeText(child, "par1");
        condition.par2 = GetAttributeText(child, "par2");
        condition.par3 = GetAttributeText(child, "par3");
        condition.par4 = GetAttributeText(child, "par4");
        condition.par_i1 = GetAttributeInt(child, "par_i1", 0);
        branch.Conditions.push_back(std::move(condition));
    }
    // A branch that tests nothing would always be taken: it is dropped with its commands.
    if (!branch.Conditions.empty())
        action.Branches.push_back(std::move(branch));
}

// Reads the Actions list under an element into a map. With clear set the map is emptied even when
// the element is null or has no list; an included episode file passes false so that its actions
// join those already read.
void CLogic::LoadSadanieActions(const TiXmlElement* element, TActionMap& actions,
                                const std::wstring& file, bool clear,
                                TFileActionNames* fileActions) {
    using namespace qmxxml;
    if (clear)
        actions.clear();
    if (element == nullptr)
        return;
    const TiXmlElement* list = FirstChildElementUpper(element, "Actions");
    if (list == nullptr)
        return;
    for (const TiXmlElement* a = IterateChildrenElementUpper(list, "Action", nullptr); a != nullptr;
         a = IterateChildrenElementUpper(list, "Action", a)) {
        if (!HasAttribute(a, "Name")) {
            LogActionError(__LINE__, L"LoadSadanieActions. No find attribute Name for teg Action.");
            continue;
        }
        SAction action;
        action.Name = GetAttributeText(a, "Name");
        // Ref is at least 1: an absent attribute, 0 and -3 all give 1. Ret is taken as written and
        // defaults to 1 here, while a branch defaults to 0.
        action.Ref = GetAttributeInt(a, "Ref", 1);
        if (action.Ref < 1)
            action.Ref = 1;
        action.Ret = GetAttributeInt(a, "Ret", 1);
        for (const TiXmlElement* c = a->FirstChildElement(); c != nullptr;
             c = c->NextSiblingElement()) {
            // The tag is tried as a verb first, then as "if". Anything else is logged and skipped,
            // and the rest of the action still loads.
            const int verb = GetActionVerb(TagOf(c).c_str());
            if (verb != kNoKeyword)
                ReadCommand(c, verb, file, action.Commands);
            else if (IsActionTag(c, "if"))
                ReadBranch(c, file, action);
            else
                LogActionError(__LINE__, L"Invalid action name");
        }
        // An action refused here is not listed under its file either.
        if (!IsActionWorthStoring(action))
            continue;
        // Copied first, because the action is moved into the map on the next line and the name is
        // needed again after that.
        const std::wstring name = action.Name;
        actions.emplace(name, std::move(action));  // an earlier action of the name stays
        // The name is listed even when the map refused the action as a duplicate. If a.xml and
        // b.xml both define "open", the map holds the one read first, but both files list the
        // name.
        if (fileActions != nullptr)
            (*fileActions)[file].push_back(name);
    }
}
