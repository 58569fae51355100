// The net shed's demo data: its committed twin is what the writer makes from the XML now,
// and the twin and the XML give the same scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "Levels/BackTwin.h"
#include "Levels/BaseBack.h"
#include "qmxcore/WideText.h"

namespace {

const std::wstring kShedPath = L"Data\\Regions\\Region_NetShed.xml";

TEST(NetShedData, CommittedTwinIsWhatTheWriterMakesAndReadsAsTheXml) {
    testing_support::SceneTestData data;
    std::vector<uint8_t> bytes;
    std::wstring problem;
    ASSERT_TRUE(BuildBackTwin(&data.core, kShedPath, bytes, problem)) << qmxcore::ToUtf8(problem);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              data.temp.Read("Data/Regions/Region_NetShed.dat"))
        << "run: build/debug/tools/backtwin/back_twin_writer .";

    CBaseBack fromXml(&data.core);
    ASSERT_EQ(fromXml.LoadLogicXml(kShedPath), 1);
    AllLoadedFromXml = 1;
    CBaseBack fromTwin(&data.core);
    ASSERT_EQ(fromTwin.Init(kShedPath), 1);
    EXPECT_EQ(AllLoadedFromXml, 0) << "the twin was read";
    EXPECT_EQ(fromTwin.GetNameIndex(), fromXml.GetNameIndex());
    EXPECT_EQ(fromTwin.GetTriangleIndex(), fromXml.GetTriangleIndex());
    EXPECT_EQ(fromTwin.GetSimpleLogic(), fromXml.GetSimpleLogic());
    EXPECT_EQ(fromTwin.GetSimpleLogic().at(L"mouse").front().Name, L"fishing_net");
    EXPECT_EQ(fromTwin.GetSimpleLogic().at(L"find").front().Name, L"oil_can");
}

}  // namespace
