// XML loading through our additions: parse arbitrary bytes, then walk the tree with the
// case-insensitive lookups and typed reads the game's loaders use.
#include <cstddef>
#include <cstdint>

#include "qmxxml/XmlUpper.h"

namespace {

void Walk(const TiXmlNode* node, int depth) {
    if (!node || depth > 64)
        return;
    for (const TiXmlElement* child = qmxxml::IterateChildrenElementUpper(node, "path", nullptr);
         child; child = qmxxml::IterateChildrenElementUpper(node, "PATH", child)) {
        qmxxml::GetAttributeText(child, "value");
    }
    for (const TiXmlElement* element = node->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        qmxxml::FindUpper(element, "NAME");
        qmxxml::GetAttributeInt(element, "skip", 0);
        qmxxml::GetAttributeFloat(element, "TimePlus", 0.5f);
        qmxxml::ValueUnicode(element->GetText());
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            qmxxml::ValueUnicode(a);
        Walk(element, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument document;
    if (qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz"))
        Walk(&document, 0);
    return 0;
}
