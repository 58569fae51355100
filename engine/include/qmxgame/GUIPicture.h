#pragma once
// A picture of the form (a background, a logo, a thumbnail): its model, nothing else.
// It still reports the cursor's events, for windows that poll a picture.
#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUIPicture : public CGUIBaseObject {
public:
    using CGUIBaseObject::CGUIBaseObject;
};

}  // namespace qmxgame
