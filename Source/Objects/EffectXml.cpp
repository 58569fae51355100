#include "Objects/EffectXml.h"

#include "qmxxml/XmlUpper.h"

qmxmath::Vec3 ReadVec3Attributes(const TiXmlElement* element) {
    if (element == nullptr)
        return {};
    return {qmxxml::GetAttributeFloat(element, "x", 0.0f),
            qmxxml::GetAttributeFloat(element, "y", 0.0f),
            qmxxml::GetAttributeFloat(element, "z", 0.0f)};
}
