/*
 * Feeds small XML layouts from string literals to ReadGUILayout and checks the plain form
 * description it fills in. A case calls Read, which parses the text and hands back a fresh
 * SGUIFormInfo by value, so no layout carries over from one case to the next. The core log is
 * shared, which is why the size-limit case empties it before reading. Between them the cases cover
 * attribute mapping, the origin shift, the replacement of bad values and the cap on the number of
 * controls.
 */
#include "qmxgame/GUILayout.h"

#include <gtest/gtest.h>

#include "qmxcore/DebugLog.h"
#include "qmxxml/XmlUpper.h"

namespace {

// The document is local and gone when the form comes back, so the checks see just what the reader
// stored in the form. EXPECT is used since the ASSERT macros cannot return from a function with a
// result; a failed parse is therefore recorded and the read still runs.
qmxgame::SGUIFormInfo Read(const std::string& xml) {
    TiXmlDocument document;
    EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"layout"));
    qmxgame::SGUIFormInfo form;
    qmxgame::ReadGUILayout(document.RootElement(), L"layout", form);
    return form;
}

}  // namespace

TEST(GUILayout, ReadsFormAndControlsInFileOrder) {
    qmxgame::SGUIFormInfo form = Read(
        "<Menu Name='M' FileModel='Data\\Interface\\m.qmxm' FileTriangle='t.qmxt'"
        " KeyText='k_menu' Font='Main' FontHeight='24' X='4' Z='-8'>"
        " <Pages><Button Name='NotMine'/></Pages>"
        " <BUTTON Name='BOk' X='10' z='-20' Width='100' Height='40' Model='b_ok'"
        "  ModelOver='b_ok_o' modeldown='b_ok_d' Triangle='t_ok' Command='MenuOk'"
        "  NameText='t_ok' Color='FF102030' Enable='0'/>"
        " <Label Name='LTitle' KeyText='k_other' NameText='t_title' Align='4' Wrap='1'/>"
        " <Unknown Name='x'/>"
        " <ListBox Name='List' RowHeight='30' ColorSelect='00FF00'/>"
        " <EditBox Name='Edit' MaxLength='12'/>"
        " <Slider Name='S' Value='0.25' ModelButton='knob'/>"
        " <CheckBox Name='C' Check='1' ModelCheck='tick'/>"
        " <ProgressBar Name='P' Progress='2.5' ModelFill='fill'/>"
        " <MessageBox Name='Box' Margin='10'><Label Name='Text'/><Button Name='BOk'/>"
        "  <MessageBox Name='Nested'/></MessageBox>"
        " <Picture Name='Back' Model='back' Visible='0'/>"
        "</Menu>");
    EXPECT_EQ(form.name, L"M");
    EXPECT_EQ(form.fileModel, L"Data\\Interface\\m.qmxm");
    EXPECT_EQ(form.keyText, L"k_menu");
    EXPECT_EQ(form.font.name, L"Main");
    EXPECT_EQ(form.font.height, 24);
    EXPECT_FLOAT_EQ(form.z, -8.0f);
    // Of the eleven elements under Menu, Pages and Unknown give no control, and the button inside
    // Pages is not picked up, which leaves nine. The check is fatal because the lines below index
    // up to controls[8].
    ASSERT_EQ(form.controls.size(), 9u);
    const qmxgame::SGUIControlInfo& ok = form.controls[0];
    EXPECT_EQ(ok.kind, qmxgame::EGUIControlKind::Button);
    EXPECT_EQ(ok.name, L"BOk");
    EXPECT_FLOAT_EQ(ok.z, -20.0f);
    EXPECT_FLOAT_EQ(ok.width, 100.0f);
    // Models are keyed by what follows "Model" in the attribute name, in lower case: Model gives
    // the empty key, ModelOver gives "over", and modeldown gives "down" although it is written in
    // another case.
    EXPECT_EQ(ok.models.at(L""), L"b_ok");
    EXPECT_EQ(ok.models.at(L"over"), L"b_ok_o");
    EXPECT_EQ(ok.models.at(L"down"), L"b_ok_d");
    EXPECT_EQ(ok.triangle, L"t_ok");
    EXPECT_EQ(ok.command, L"MenuOk");
    EXPECT_EQ(ok.textKey, L"t_ok");
    EXPECT_EQ(ok.color, 0xFF102030u);
    EXPECT_EQ(ok.enable, 0);
    // The button has no Align, so 5 is the default; the label below sets 4 itself.
    EXPECT_EQ(ok.align, 5u);
    // The label names its own KeyText, so its section is k_other and not the form's k_menu.
    EXPECT_EQ(form.controls[1].textSection, L"k_other");
    EXPECT_EQ(form.controls[1].align, 4u);
    EXPECT_EQ(form.controls[1].wrap, 1);
    EXPECT_EQ(form.controls[2].kind, qmxgame::EGUIControlKind::ListBox);
    // Six digits carry no alpha, so 00FF00 is read as opaque, while the button's eight digits are
    // taken as they stand.
    EXPECT_EQ(form.controls[2].colorSelect, 0xFF00FF00u);
    EXPECT_EQ(form.controls[3].maxLength, 12);
    // Slider, check box and progress bar share the value field: Value 0.25 stays as it is and
    // Check 1 becomes 1.0.
    EXPECT_FLOAT_EQ(form.controls[4].value, 0.25f);
    EXPECT_FLOAT_EQ(form.controls[5].value, 1.0f);
    EXPECT_FLOAT_EQ(form.controls[6].value, 1.0f) << "progress is clamped to 1";
    const qmxgame::SGUIControlInfo& box = form.controls[7];
    EXPECT_EQ(box.kind, qmxgame::EGUIControlKind::MessageBox);
    ASSERT_EQ(box.children.size(), 2u) << "message boxes do not nest";
    EXPECT_EQ(box.children[0].name, L"Text");
    EXPECT_EQ(form.controls[8].visible, 0);
}

// The form's origin moves every control by as much, pictures and texts alike; without it
// the controls stand where their own X and Z say.
TEST(GUILayout, TheFormsOriginMovesEveryControl) {
    struct SCase {
        const char* origin;
        float x, z;
    };
    // An origin of -4 turns 10 into 6 and -20 into -24. An origin that is not a number shifts
    // nothing, just as a missing one does.
    for (const SCase& c :
         {SCase{"", 10.0f, -20.0f}, SCase{" OriginX='-4' OriginZ='-4'", 6.0f, -24.0f},
          SCase{" OriginX='bad'", 10.0f, -20.0f}}) {
        SCOPED_TRACE(c.origin);
        const qmxgame::SGUIFormInfo form =
            Read(std::string("<Menu X='4' Z='4'") + c.origin +
                 "><Button Name='B' X='10' Z='-20' Model='b'/><Label Name='L' X='10' Z='-20'/>"
                 "<MessageBox Name='Box'><Label Name='Text' X='1' Z='2'/></MessageBox></Menu>");
        EXPECT_FLOAT_EQ(form.x, 4.0f) << "the form's own place stays";
        ASSERT_EQ(form.controls.size(), 3u);
        // The first two controls are the button and the label; the third is the box, whose inner
        // label is checked separately below.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(form.controls[size_t(i)].x, c.x);
            EXPECT_FLOAT_EQ(form.controls[size_t(i)].z, c.z);
        }
        ASSERT_EQ(form.controls[2].children.size(), 1u);
        EXPECT_FLOAT_EQ(form.controls[2].children[0].x, 1.0f) << "a box's parts are its own";
    }
}

TEST(GUILayout, BadValuesTakeDefaults) {
    struct Case {
        const char* attributes;
        float x;
        float width;
        uint32_t color;
        int maxLength;
    };
    // Row one has words and negative numbers, which become 0 or, for the colour, opaque white. Row
    // two has numbers that are too large, cut to 100000 and 4096. Row three has nan and inf, which
    // must not get through as floats, and a colour of nine digits, one too many, beside a valid
    // MaxLength that is kept.
    const Case cases[] = {
        {"X='abc' Width='-5' Color='red' MaxLength='-3'", 0.0f, 0.0f, 0xFFFFFFFF, 0},
        {"X='1e30' Width='1e30' Color='' MaxLength='99999999'", 100000.0f, 100000.0f, 0xFFFFFFFF,
         4096},
        {"X='nan' Width='inf' Color='FF0000001' MaxLength='7'", 0.0f, 0.0f, 0xFFFFFFFF, 7},
    };
    for (const Case& c : cases) {
        qmxgame::SGUIFormInfo form =
            Read(std::string("<F><EditBox Name='E' ") + c.attributes + "/></F>");
        ASSERT_EQ(form.controls.size(), 1u) << c.attributes;
        EXPECT_FLOAT_EQ(form.controls[0].x, c.x) << c.attributes;
        EXPECT_FLOAT_EQ(form.controls[0].width, c.width) << c.attributes;
        EXPECT_EQ(form.controls[0].color, c.color) << c.attributes;
        EXPECT_EQ(form.controls[0].maxLength, c.maxLength) << c.attributes;
    }
}

TEST(GUILayout, HugeFormsAreCutWithAWarning) {
    std::string xml = "<F>";
    // 1100 labels are 76 over the cap, so both the cut and its warning must show.
    for (int i = 0; i < 1100; ++i) {
        xml += "<Label/>";
    }
    xml += "</F>";
    // Cleared first, so that the warning found below can come from this read alone.
    qmxcore::CoreLog().ClearEntries();
    qmxgame::SGUIFormInfo form = Read(xml);
    EXPECT_EQ(form.controls.size(), 1024u);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"more than 1024 controls"));
}
