/*
 * Holds one private copy each of the default font and default text elements, null until loaded.
 */
#include "qmxgame/DefaultInit.h"

#include <memory>

namespace qmxgame {

namespace {

std::unique_ptr<TiXmlElement>& FontDefaults() {
    static std::unique_ptr<TiXmlElement> element;
    return element;
}

std::unique_ptr<TiXmlElement>& TextDefaults() {
    static std::unique_ptr<TiXmlElement> element;
    return element;
}

void Keep(std::unique_ptr<TiXmlElement>& slot, const TiXmlElement* element) {
    // Clones the element so the source document may go away. The reset deletes the former copy,
    // which ends pointers handed out earlier; a null element empties the slot.
    slot.reset(element ? static_cast<TiXmlElement*>(element->Clone()) : nullptr);
}

}  // namespace

void LoadDefaultInitFont(const TiXmlElement* element) {
    Keep(FontDefaults(), element);
}
void LoadDefaultInitText(const TiXmlElement* element) {
    Keep(TextDefaults(), element);
}
const TiXmlElement* GetDefaultInitFont() {
    return FontDefaults().get();
}
const TiXmlElement* GetDefaultInitText() {
    return TextDefaults().get();
}

}  // namespace qmxgame
