/*
 * Fills the menu's moving decorations from the children of an XML element: Puh goes to the
 * Listopad slots and Blick to the Luchi slots, compared without regard to case. LoadMainMenuAnim
 * empties the struct first, then LoadInto gives each matching element the next slot of its kind.
 * The struct owns the effects and deletes them in Clear.
 */
#include "Interface/MainMenuAnim.h"

#include <string_view>

#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace {

// Every element takes its slot, so a later element keeps its place when one before it fails.
template <class TEffect, size_t N>
void LoadInto(qmxgame::CGameCore* core, const TiXmlElement* element, const wchar_t* modelFile,
              uint32_t flags, std::array<TEffect*, N>& slots, int& used, const wchar_t* what) {
    // Elements beyond the array's size are logged and skipped, so nothing is written past its end.
    if (used >= static_cast<int>(N)) {
        qmxcore::InitError(L"main_menu_anim.xml: more than %d %s elements, the rest skipped",
                           static_cast<int>(N), what);
        qmxcore::ErrorAddFileAndLine(__FILE__, __LINE__);
        qmxcore::AddDebugWarning();
        ++used;
        return;
    }
    // The slot is taken before anything can fail: if the second of three elements fails, slots 0
    // and 2 are filled and 1 stays null.
    const int slot = used++;
    TiXmlElement* properties =
        qmxxml::FirstChildElementUpper(const_cast<TiXmlElement*>(element), "Properties");
    if (properties == nullptr)
        return;
    auto* effect = new TEffect(core);
    if (effect->Load(properties, modelFile, flags, 0) < 0) {
        delete effect;
        return;
    }
    slots[slot] = effect;
}

}  // namespace

SMainMenuAnim::~SMainMenuAnim() {
    Clear();
}

void SMainMenuAnim::Clear() {
    for (CROListopad*& leaves : Listopad) {
        delete leaves;
        leaves = nullptr;
    }
    for (CROLuchi*& rays : Luchi) {
        delete rays;
        rays = nullptr;
    }
}

// Counts loaded effects, not slots taken, so gaps left by failed elements are passed over.
int SMainMenuAnim::CountListopad() const {
    int count = 0;
    for (const CROListopad* leaves : Listopad)
        count += leaves != nullptr ? 1 : 0;
    return count;
}

int SMainMenuAnim::CountLuchi() const {
    int count = 0;
    for (const CROLuchi* rays : Luchi)
        count += rays != nullptr ? 1 : 0;
    return count;
}

void LoadMainMenuAnim(qmxgame::CGameCore* core, const TiXmlElement* objects,
                      const wchar_t* modelFile, uint32_t flags, SMainMenuAnim& anim) {
    // Frees the effects of an earlier load, whose pointers would otherwise be overwritten.
    anim.Clear();
    if (objects == nullptr)
        return;
    // Each kind has its own counter, so mixing the two in the XML does not shift their slots.
    int leaves = 0;
    int rays = 0;
    for (const TiXmlElement* element = objects->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        const char* name = element->Value();
        if (name == nullptr)
            continue;
        if (qmxcore::EqualNoCase(std::string_view(name), "Puh"))
            LoadInto(core, element, modelFile, flags, anim.Listopad, leaves, L"Puh");
        else if (qmxcore::EqualNoCase(std::string_view(name), "Blick"))
            LoadInto(core, element, modelFile, flags, anim.Luchi, rays, L"Blick");
    }
}
