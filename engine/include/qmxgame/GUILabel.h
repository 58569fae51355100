#pragma once
// A text of the form, from its key or set by the window, in the label's rectangle with
// the label's font, colour, alignment and wrapping; an optional picture behind it.
#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUILabel : public CGUIBaseObject {
public:
    using CGUIBaseObject::CGUIBaseObject;
};

}  // namespace qmxgame
