#pragma once
// A button: a picture per state (normal, "Over", "Down", "Disable"; a missing one shows
// the normal picture), an optional caption, and the command it runs when clicked while
// enabled.
#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUIButton : public CGUIBaseObject {
public:
    using CGUIBaseObject::CGUIBaseObject;
    int RenderAlways() override;

protected:
    // The picture for the state the button is in.
    CStaticObject3D* StateModel() const;
};

}  // namespace qmxgame
