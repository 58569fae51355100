#pragma once
// Readers the effects share for their property elements.
#include "qmxmath/Vec3.h"

class TiXmlElement;

// The attributes x, y and z of the element (each 0 when absent or malformed); (0, 0, 0)
// without the element.
qmxmath::Vec3 ReadVec3Attributes(const TiXmlElement* element);
