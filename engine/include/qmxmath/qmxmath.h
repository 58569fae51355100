#pragma once
// Everything of qmxmath in one include.
#include "qmxmath/AABBox3.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/MathConstants.h"
#include "qmxmath/Rect2.h"
#include "qmxmath/Vec2.h"
#include "qmxmath/Vec3.h"
#include "qmxmath/Vec4.h"
