// The swaying tree: what moves it and what cannot, gusts, a push's rise and end, damping on the
// ancestors' speeds, branch look-up, the fixed draw order and the messages of a bad tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/Derevo.h"
#include "SkyEffectsFixture.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Texture.h"

namespace derevo_test {

using qmxmath::Mat4;
using qmxmath::Vec3;
using sky_effects_test::SkyEffectsTest;
using testing_support::LogCount;

// The trunk with a near branch (and its tip) and a far branch; `koef` on every branch.
std::string TreeBranches(const std::string& koef) {
    // An empty `koef` leaves the attribute out altogether, so the branches take their default,
    // which the tests use as full elasticity.
    const std::string k = koef.empty() ? "" : " KoefUprugosti=\"" + koef + "\"";
    return R"(<Korni><Koren NameModel="Trunk")" + k + R"(><Child NameModel="Branch_Near")" + k +
           R"(><Child NameModel="Branch_Tip")" + k + R"(/></Child><Child NameModel="Branch_Far")" +
           k + R"(/></Koren></Korni>)";
}

// Gusts of 2 seconds with a gap of 0.5, so a new one comes while the last is still blowing. Equal
// limits take chance out of the timing and the strength.
constexpr const char* kGusts =
    R"(<Veter MinDTime="0.5" MaxDTime="0.5" MinTimeSila="2" MaxTimeSila="2" MinSila="0.01" )"
    R"(MaxSila="0.01"><Dir x="1"/></Veter>)";
// A steady pull along x, without gusts.
constexpr const char* kPull = R"(<SilaPrit Value="0.5"><Dir x="1"/></SilaPrit>)";

class DerevoTest : public SkyEffectsTest {
protected:
    std::unique_ptr<CDerevo> Tree(const std::string& koef, const std::string& more,
                                  const std::string& attributes = R"(KoefSopr="0.001")") {
        // -1 is not a success value, so the check below passes only if the load wrote 0.
        int result = -1;
        auto tree = LoadEffect<CDerevo>(attributes, TreeBranches(koef) + more, &result);
        EXPECT_EQ(result, 0);
        return tree;
    }
    // Copies the matrices in draw order. That order is fixed at load, so two snapshots of one
    // tree, or of two trees built alike, can be compared entry by entry.
    static std::vector<Mat4> Matrices(CDerevo& tree) {
        std::vector<Mat4> matrices;
        for (const SDerevoBranch* branch : tree.GetDrawList())
            matrices.push_back(branch->world);
        return matrices;
    }
    static void Run(CDerevo& tree, int steps, float dt = 0.05f) {
        for (int i = 0; i < steps; ++i)
            tree.Update(dt);
    }
};

// Gusts, a steady pull and a push are tried one at a time, so a failure names the one that moved
// the tree.
TEST_F(DerevoTest, AtFullElasticityNothingOutsideMovesTheTree) {
    const struct {
        const char* more;
        bool push;
    } cases[] = {{kGusts, false}, {kPull, false}, {"", true}};
    for (const auto& c : cases) {
        auto tree = Tree("", c.more);
        ASSERT_EQ(tree->GetDrawList().size(), 4u);
        const std::vector<Mat4> rest = Matrices(*tree);
        if (c.push) {
            ASSERT_NE(tree->PushBranch(L"Branch_Near", Vec3{1.0f, 0.0f, 0.0f}, 5.0f, 1.0f),
                      nullptr);
        }
        // 40 steps of 0.05 make 2 seconds, enough for several gusts and for the whole 1 second
        // push.
        Run(*tree, 40);
        // Compared exactly, with no tolerance: at full elasticity not even a tiny drift may build
        // up.
        EXPECT_EQ(Matrices(*tree), rest) << c.more;
    }
}

TEST_F(DerevoTest, WithoutWindNoGustsButPullAndPushAct) {
    // This tree serves as the reference: its rest matrices are compared with those of the trees
    // below, which have the same branches.
    auto still = Tree("0.5", "");
    const std::vector<Mat4> rest = Matrices(*still);
    Run(*still, 20);
    EXPECT_EQ(Matrices(*still), rest);
    EXPECT_EQ(still->GetGustStrength(), 0.0f);

    auto pulled = Tree("0.5", kPull);
    Run(*pulled, 20);
    EXPECT_EQ(pulled->GetGustStrength(), 0.0f);
    EXPECT_NE(Matrices(*pulled), rest);

    auto pushed = Tree("0.5", "");
    pushed->PushBranch(L"Branch_Near", Vec3{1.0f, 0.0f, 0.0f}, 0.01f, 0.5f);
    // 5 steps of 0.05 are 0.25 seconds, so the push of 0.5 seconds is still acting when the
    // matrices are read.
    Run(*pushed, 5);
    EXPECT_NE(pushed->GetBranchMatrix(L"Branch_Near"), still->GetBranchMatrix(L"Branch_Near"));
    // The push does not reach the trunk, or the far branch, which hangs from the same trunk, would
    // have moved too.
    EXPECT_EQ(pushed->GetBranchMatrix(L"Branch_Far"), still->GetBranchMatrix(L"Branch_Far"));

    auto blown = Tree("0.5", kGusts);
    Run(*blown, 20);
    EXPECT_NE(Matrices(*blown), rest);
}

TEST_F(DerevoTest, AGustStillBlowingIsReplaced) {
    auto tree = Tree("0.5", kGusts);
    // The update that starts a gust takes nothing off it: the full 2 seconds remain, though 0.25
    // have just passed.
    tree->Update(0.25f);
    EXPECT_FLOAT_EQ(tree->GetGustRemaining(), 2.0f) << "the first gust starts at once";
    EXPECT_FLOAT_EQ(tree->GetGustStrength(), 0.01f);
    tree->Update(0.25f);
    EXPECT_FLOAT_EQ(tree->GetGustRemaining(), 1.75f);
    // The gap of 0.5 has run out, so a new gust starts at its full 2 seconds. Had the old one gone
    // on, 1.25 would be left.
    tree->Update(0.5f);
    EXPECT_FLOAT_EQ(tree->GetGustRemaining(), 2.0f) << "replaced after its gap";
    EXPECT_FLOAT_EQ(tree->GetGustDuration(), 2.0f);
}

TEST_F(DerevoTest, APushRisesLinearlyAndStopsAbruptly) {
    // A lone trunk with elasticity 0 and no gusts or pull, so the push is what changes its speed.
    // At a strength of 1e-6 the trunk hardly turns, which keeps the gains in proportion.
    auto tree =
        LoadEffect<CDerevo>("", R"(<Korni><Koren NameModel="Trunk" KoefUprugosti="0"/></Korni>)");
    SDerevoBranch* trunk = tree->PushBranch(L"Trunk", Vec3{-1.0f, 0.0f, 0.0f}, 1e-6f, 1.0f);
    ASSERT_NE(trunk, nullptr);
    std::vector<float> gains;
    for (int i = 0; i < 6; ++i) {
        // Taking the difference over one update gives the push's share at that moment instead of
        // the speed gathered so far.
        const float before = trunk->angularVelocity;
        tree->Update(0.25f);
        gains.push_back(trunk->angularVelocity - before);
    }
    // Also guards the divisions below against a first gain of 0.
    ASSERT_GT(gains[0], 0.0f);
    // The push grows with its elapsed time: at 0.25, 0.5 and 0.75 seconds the gains stand as 1 to
    // 2 to 3. The fourth update reaches the duration of 1 second and adds nothing.
    EXPECT_NEAR(gains[1] / gains[0], 2.0f, 1e-3f);
    EXPECT_NEAR(gains[2] / gains[0], 3.0f, 1e-3f);
    EXPECT_EQ(gains[3], 0.0f) << "over at its duration";
    EXPECT_EQ(gains[4], 0.0f);
    EXPECT_EQ(trunk->pushStrength, 0.0f);
}

TEST_F(DerevoTest, DampingActsOnTheAncestorsSummedSpeeds) {
    // Full elasticity and no forces leave damping as the only thing that changes the speeds.
    auto tree = Tree("", "", R"(KoefSopr="0.01")");
    SDerevoBranch* trunk = tree->FindBranch(L"Trunk");
    SDerevoBranch* near = tree->FindBranch(L"Branch_Near");
    SDerevoBranch* tip = tree->FindBranch(L"Branch_Tip");
    ASSERT_TRUE(trunk != nullptr && near != nullptr && tip != nullptr);
    trunk->angularVelocity = 0.5f;
    const float dt = 0.01f;
    tree->Update(dt);
    // An update takes dt * KoefSopr * height * speed off the trunk's speed, where the speed is the
    // one before the update.
    const float trunkAfter = 0.5f - dt * 0.01f * trunk->height * 0.5f;
    EXPECT_NEAR(trunk->angularVelocity, trunkAfter, 1e-6f);
    // The near branch stood still, so its damping comes from the trunk alone. It uses the trunk's
    // new speed, which means a parent has to be updated before its children.
    const float nearAfter = -dt * 0.01f * near->height * trunkAfter;
    EXPECT_NEAR(near->angularVelocity, nearAfter, 1e-6f);
    // The tip sums both of its ancestors, again with their new speeds.
    EXPECT_NEAR(tip->angularVelocity, -dt * 0.01f * tip->height * (trunkAfter + nearAfter), 1e-6f);
}

TEST_F(DerevoTest, BranchesAreFoundExactlyInPreorder) {
    // The 8 characters skipped from the end are "</Korni>", so the extra root lands just inside
    // it. Its name repeats that of the tip under the first root.
    auto tree = LoadEffect<CDerevo>(
        "",
        TreeBranches("").insert(TreeBranches("").size() - 8, R"(<Koren NameModel="Branch_Tip"/>)"));
    ASSERT_EQ(tree->GetRoots().size(), 2u);
    // With two branches of one name the first in preorder wins, here the one under the first root.
    EXPECT_EQ(tree->FindBranch(L"Branch_Tip"), &tree->GetRoots()[0].branch.children[0].children[0]);
    // Case matters, and a part of a name does not match.
    EXPECT_EQ(tree->FindBranch(L"branch_tip"), nullptr);
    EXPECT_EQ(tree->FindBranch(L"Branch"), nullptr);
    // An unknown name gives the identity matrix, and a push on it gives null, so callers have to
    // check the result of PushBranch.
    EXPECT_EQ(tree->GetBranchMatrix(L"Nope"), Mat4::Identity());
    EXPECT_EQ(tree->PushBranch(L"Nope", Vec3{1.0f, 0.0f, 0.0f}, 1.0f, 1.0f), nullptr);
    std::vector<std::wstring> names;
    tree->GetModelNames(names);
    // A repeated name is listed once for each branch that has it.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Trunk", L"Branch_Near", L"Branch_Tip",
                                                L"Branch_Far", L"Branch_Tip"}));
}

TEST_F(DerevoTest, TheDrawOrderIsFarToNearAndFixedAtLoad) {
    auto tree = Tree("0.2", kGusts);
    // The trunk is drawn between its own children, so the order goes by depth and not by the
    // hierarchy.
    const std::vector<std::wstring> order{L"Branch_Far", L"Trunk", L"Branch_Near", L"Branch_Tip"};
    EXPECT_EQ(DrawnNames(*tree), order);
    // Copies the branch pointers, so the later comparison shows that the same objects stand in the
    // same places.
    const std::vector<const SDerevoBranch*> list(tree->GetDrawList().begin(),
                                                 tree->GetDrawList().end());
    // A strong push along z for 3 seconds, which 60 steps of 0.05 cover, gives the tree reason to
    // change its order if it sorted while running.
    tree->PushBranch(L"Branch_Far", Vec3{0.0f, 0.0f, 1.0f}, 50.0f, 3.0f);
    Run(*tree, 60);
    EXPECT_EQ(DrawnNames(*tree), order);
    EXPECT_TRUE(std::equal(list.begin(), list.end(), tree->GetDrawList().begin()));
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*tree);
    ASSERT_EQ(draws.size(), 4u);
    // Entry 2 of the draw order is the near branch.
    EXPECT_EQ(draws[2].world, tree->GetBranchMatrix(L"Branch_Near"));
}

// Leaving and re-entering a scene unloads and loads every branch's picture through the tree;
// a tree drawn while unloaded still shows its branches.
TEST_F(DerevoTest, BranchesAreUnloadedAndLoadedAgainThroughTheTree) {
    PicturesAsTextures();
    auto tree = Tree("0.2", "");
    // The pointers are taken once and read again after unloading, so the texture objects have to
    // outlive UnLoad.
    std::vector<qmxcore::CTexture*> pictures;
    for (const SDerevoBranch* branch : tree->GetDrawList())
        pictures.push_back(branch->mesh->GetSubMesh(0)->GetTexture(0));
    ASSERT_EQ(pictures.size(), 4u);
    const auto loaded = [&pictures] {
        int count = 0;
        // A branch without a picture counts as not loaded, so the total of 4 also shows that each
        // branch has one.
        for (const qmxcore::CTexture* picture : pictures)
            count += picture != nullptr && picture->IsLoaded() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(loaded(), 4);
    EXPECT_EQ(tree->UnLoad(3), 1);
    EXPECT_EQ(loaded(), 0);
    EXPECT_EQ(tree->Load(1), 1);
    EXPECT_EQ(loaded(), 4);

    tree->UnLoad(3);
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*tree);
    ASSERT_EQ(draws.size(), 4u);
    // The far branch is drawn first, so it is entry 0.
    EXPECT_NE(draws[0].texture.find(L"blue.png"), std::wstring::npos) << "the far branch";
    EXPECT_EQ(loaded(), 4) << "the draw brought them back";
}

TEST_F(DerevoTest, ABadTreeSaysWhatIsMissingAndLoadsTheRest) {
    int result = 0;
    // The faults are a root and a child without a name, a root model that does not exist, and a
    // child model that does not exist and has a child of its own.
    auto tree = LoadEffect<CDerevo>(
        "",
        R"(<Korni><Koren/><Koren NameModel="Nope"/><Koren NameModel="Trunk"><Child/>)"
        R"(<Child NameModel="Gone"><Child NameModel="Branch_Tip"/></Child>)"
        R"(<Child NameModel="Branch_Far"/></Koren></Korni>)",
        &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LogCount(L"No find attribute  NameModel"), 2);
    // A missing root model and a missing child model are reported in different words, so the log
    // tells which level failed.
    EXPECT_EQ(LogCount(L"LoadDerevo. Load koren transform file = sky_effects.qmxm model = Nope"),
              1);
    EXPECT_EQ(LogCount(L"LoadDerevo. Load model file = sky_effects.qmxm model = Gone"), 1);
    std::vector<std::wstring> names;
    tree->GetModelNames(names);
    // The tip is lost together with its missing parent "Gone", though its own model exists.
    // "Branch_Far" stands beside that parent and is kept.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Trunk", L"Branch_Far"}));

    CDerevo empty(&data.core);
    // A null element is refused with a non-zero result, unlike a tree that merely has bad
    // branches.
    EXPECT_NE(empty.Load(nullptr, sky_effects_test::kSkyModelFile, 0, 0), 0);
    EXPECT_EQ(LogCount(L"Null xml element."), 1);
}

}  // namespace derevo_test
