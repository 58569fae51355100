// The effects' shared element readers.
#include <gtest/gtest.h>

#include <string>

#include "Objects/EffectXml.h"
#include "qmxxml/XmlUpper.h"

namespace effect_xml_test {

// Upper and lower case names both work. In the last row a word, a number too large for a float and
// "nan" are all read as 0, so no infinite or undefined value reaches an effect.
TEST(ReadVec3AttributesTest, TakesXYAndZEachZeroWhenAbsent) {
    const struct {
        const char* xml;
        qmxmath::Vec3 expected;
    } cases[] = {
        {R"(<Dir x="1.5" y="-2" z="3"/>)", {1.5f, -2.0f, 3.0f}},
        {R"(<Dir X="4" Z="6"/>)", {4.0f, 0.0f, 6.0f}},
        {R"(<Dir y="2"/>)", {0.0f, 2.0f, 0.0f}},
        {R"(<Dir x="wind" y="1e99" z="nan"/>)", {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument document;
        const std::string xml = c.xml;
        ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        EXPECT_EQ(ReadVec3Attributes(document.RootElement()), c.expected);
    }
    // A missing element reads as zero, so a caller may pass on a failed look-up.
    EXPECT_EQ(ReadVec3Attributes(nullptr), (qmxmath::Vec3{0.0f, 0.0f, 0.0f})) << "no element";
}

}  // namespace effect_xml_test
