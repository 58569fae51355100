// The conditions of the episode's branches, tested against the backs' objects, the task
// states of the store, the player's inventory and the game panel's cursor. A pair the
// table does not know holds.
#include <string>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"

namespace {

// With no panel the test holds. An empty name, or "Empty" in any letter case, asks for a free
// cursor; other names are matched by IsCursorItem.
bool CursorHolds(const std::wstring& item) {
    if (GamePanel == nullptr)
        return true;
    if (!item.empty() && !qmxcore::EqualNoCase(item, L"Empty"))
        return GamePanel->IsCursorItem(item);
    return GamePanel->IsCursorEmpty();
}

}  // namespace

// The verb picks the group of tests and the type picks the test within it. Object tests take par2
// as the back, par3 as the region and par1 as the object; task tests take par1 and par2 in that
// order.
bool CBaseEpisod::CheckCondition(const SActionCondition& condition, const SAction& action) {
    const std::wstring& par1 = condition.par1;
    const std::wstring& par2 = condition.par2;
    const std::wstring& par3 = condition.par3;
    const int32_t type = condition.type;

    switch (condition.verb) {
        case CV_Visible:
        case CV_NoVisible: {
            bool holds = false;
            // A type without a test returns true before the inversion below, so CV_Visible and
            // CV_NoVisible both hold for it. The open and delete cases work the same way.
            if (type == CT_ObjTri)
                holds = IsObjTriVisible(par2, par3, par1);
            else if (type == CT_Obj)
                holds = IsObjVisible(par2, par3, par1);
            else if (type == CT_Sadanie_simple)
                holds = IsSimpleObjectVisible(par1, par2);
            else if (type == CT_Sadanie_complex)
                holds = IsComplexObjectVisible(par1, par2);
            else
                return true;
            // The comparison turns the answer round for the No verb. For a visible object
            // CV_Visible gives true != false, which holds, and CV_NoVisible gives true != true,
            // which fails.
            return holds != (condition.verb == CV_NoVisible);
        }
        case CV_Open:
        case CV_NoOpen: {
            bool holds = false;
            if (type == CT_Sadanie_simple)
                holds = IsSimpleObjectOpen(par1, par2);
            else if (type == CT_Sadanie_complex)
                holds = IsComplexObjectOpen(par1, par2);
            else
                return true;
            return holds != (condition.verb == CV_NoOpen);
        }
        case CV_Delete:
        case CV_NoDelete: {
            bool holds = false;
            if (type == CT_Sadanie_simple)
                holds = IsSimpleObjectDeleted(par1, par2);
            else if (type == CT_Sadanie_complex)
                holds = IsComplexObjectDeleted(par1, par2);
            else
                return true;
            return holds != (condition.verb == CV_NoDelete);
        }
        case CV_Exist:
        case CV_NoExist:
            if (type != CT_Predmet)
                return true;
            return CurrentUser.HasInventoryItem(par1) != (condition.verb == CV_NoExist);
        case CV_CountRestKus:
            if (type != CT_Sadanie_complex)
                return true;
            return CheckComplexRestCount(par1, par2, condition.par_i1);
        case CV_Cursor:
            // A type other than CT_Predmet holds without asking the cursor.
            return type != CT_Predmet || CursorHolds(par1);
        case CV_Update:
        case CV_NoUpdate:
            if (type != CT_Obj)
                return true;
            return IsObjUpdate(par2, par3, par1) != (condition.verb == CV_NoUpdate);
        case CV_RefQual:
        case CV_RefNoQual:
            // The one case that needs the action itself as well as the condition.
            return CheckRefCondition(condition, action);
        default:
            return true;
    }
}

// A back that is unnamed or not found counts as not updated, so for it CV_Update fails and
// CV_NoUpdate holds.
bool CBaseEpisod::IsObjUpdate(const std::wstring& back, const std::wstring& region,
                              const std::wstring& object) {
    CBaseBack* found = back.empty() ? nullptr : FindBack(back);
    return found != nullptr && found->IsObjUpdateInRegion(region, object);
}

bool CBaseEpisod::IsObjVisible(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object) {
    // An empty name skips the search. Without a back the object counts as not visible, which makes
    // CV_NoVisible hold.
    CBaseBack* found = back.empty() ? nullptr : FindBack(back);
    return found != nullptr && found->IsObjVisibleInRegion(region, object);
}

bool CBaseEpisod::IsObjTriVisible(const std::wstring& back, const std::wstring& region,
                                  const std::wstring& object) {
    CBaseBack* found = back.empty() ? nullptr : FindBack(back);
    return found != nullptr && found->IsObjTriVisibleInRegion(region, object);
}
