#pragma once
// The configuration's <DefaultInit> elements of its Fonts and Text parts, handed whole to
// the engine: the font and text objects created later take their defaults from them.
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

// Keeps a copy of the element (null forgets the previous one).
void LoadDefaultInitFont(const TiXmlElement* element);
void LoadDefaultInitText(const TiXmlElement* element);
// The kept copies; null when the configuration had none.
const TiXmlElement* GetDefaultInitFont();
const TiXmlElement* GetDefaultInitText();

}  // namespace qmxgame
