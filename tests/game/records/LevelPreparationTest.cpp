/*
 * Tests for how a level is prepared for a profile. Each scene's items are drawn at random from the
 * catalogue, preferring names the profile has not used there, and the used lists are updated. A
 * seeded platform::srand makes the draw repeatable. ClassicRand repeats the same generator, so
 * each test can predict the draws scene by scene in the level's order. Two further tests read
 * scene files from fixtures and check the integer parser.
 */
#include "game/records/LevelItemTable.h"
#include "game/records/PlayerProfile.h"
#include "game/records/SceneFileItem.h"
#include "platform/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{

// The name passed as the diary page; the tests expect it only in level one's Scene1.
const std::string kDiary = "Diary page";

// Distinct names stem0 to stem(count-1): Numbered("a", 3) gives a0, a1, a2.
std::vector<std::string> Numbered(const std::string& stem, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_string(i));
    return names;
}

// The classic generator written out once more, so the test does not take the
// order of the draw from the code it checks.
class ClassicRand
{
public:
    explicit ClassicRand(uint32_t seed) : mState(seed) {}
    // Linear congruential step: uint32_t arithmetic wraps modulo 2^32, and bits 16 to 30 give a
    // result from 0 to 32767.
    int Next()
    {
        mState = mState * 214013u + 2531011u;
        return int((mState >> 16) & 0x7FFF);
    }
    // Draws until wanted distinct names are held, skipping repeats. wanted must not exceed the
    // distinct names given, or the loop never ends, and an empty list divides by zero.
    std::vector<std::string> Draw(const std::vector<std::string>& names, size_t wanted)
    {
        std::vector<std::string> drawn;
        while (drawn.size() < wanted)
        {
            // A value picks a name by remainder: 32767 over 12 names gives index 7, since 2730 ×
            // 12 = 32760.
            const std::string& name = names[size_t(Next()) % names.size()];
            if (std::find(drawn.begin(), drawn.end(), name) == drawn.end())
                drawn.push_back(name);
        }
        return drawn;
    }

private:
    uint32_t mState;
};

// The names of a freshly prepared scene in order, also checking that none starts out taken.
std::vector<std::string> ItemNames(const SceneProgress& scene)
{
    std::vector<std::string> names;
    for (const SceneProgress::ItemEntry& item : scene.mItems)
    {
        EXPECT_FALSE(item.mTaken);
        names.push_back(item.mName);
    }
    return names;
}

class LevelPreparation : public ::testing::Test
{
protected:
    void SetCatalogue(const std::string& level, const std::string& scene, std::vector<std::string> names)
    {
        mCatalogue.FindLevel(level)->FindScene(scene)->mItemNames = std::move(names);
    }
    void Prepare(PlayerProfile& profile, int level, uint32_t seed)
    {
        profile.mLevel = level;
        // Progress is reset before preparing, so a second Prepare on the same profile starts from
        // empty scenes.
        profile.ResetLevelProgress();
        // Seeding right before preparing fixes every draw the level makes.
        platform::srand(seed);
        profile.PrepareCurrentLevel({&mCatalogue, kDiary});
    }

    LevelItemTable mCatalogue;
};

TEST_F(LevelPreparation, DrawsTwelveDistinctItemsPreferringUnusedOnes)
{
    const auto twelve = Numbered("a", 12);
    const auto thirteen = Numbered("b", 13);
    const auto twenty = Numbered("c", 20);
    const auto twentyMore = Numbered("d", 20);
    SetCatalogue("Level6", "Scene14", twelve);
    SetCatalogue("Level6", "Scene15", thirteen);
    SetCatalogue("Level6", "Scene17", twenty);
    SetCatalogue("Level6", "Scene16", twentyMore);

    PlayerProfile profile;
    LevelItems& used = *profile.mUsedItems.FindLevel("Level6");
    // Fifteen of twenty used leaves five: too few, so the scene forgets them.
    used.FindScene("Scene17")->mItemNames = {twenty.begin(), twenty.begin() + 15};
    // Three used leaves seventeen to draw from.
    used.FindScene("Scene16")->mItemNames = {twentyMore.begin(), twentyMore.begin() + 3};
    // The scenes are prepared in the order Scene14, Scene15, Scene17, Scene16, all from one seeded
    // sequence. So the expected draws below must run in that order on one generator.
    Prepare(profile, 6, 77);

    ClassicRand expected(77);
    const std::vector<std::string> unusedMore(twentyMore.begin() + 3, twentyMore.end());
    // Scene14 has exactly twelve names, so it takes all of them, only in drawn order.
    const auto first = expected.Draw(twelve, 12);
    const auto second = expected.Draw(thirteen, 12);
    // Scene17 forgot its used names and draws from all twenty.
    const auto third = expected.Draw(twenty, 12);
    // Scene16 draws only among its seventeen unused names.
    const auto fourth = expected.Draw(unusedMore, 12);
    const LevelProgress& records = profile.mLevelProgress;
    EXPECT_EQ(ItemNames(records.mScenes[0]), first);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
              std::set<std::string>(twelve.begin(), twelve.end()));
    EXPECT_EQ(ItemNames(records.mScenes[1]), second);
    EXPECT_EQ(ItemNames(records.mScenes[2]), third);
    EXPECT_EQ(ItemNames(records.mScenes[3]), fourth);

    EXPECT_EQ(used.FindScene("Scene14")->mItemNames, first);
    EXPECT_EQ(used.FindScene("Scene17")->mItemNames, third);
    std::vector<std::string> usedMore(twentyMore.begin(), twentyMore.begin() + 3);
    usedMore.insert(usedMore.end(), fourth.begin(), fourth.end());
    // Scene16's new draws are appended after its three earlier names, while Scene17's list was
    // replaced by its new draw.
    EXPECT_EQ(used.FindScene("Scene16")->mItemNames, usedMore);
}

TEST_F(LevelPreparation, ScenesWithFewItemsTakeAllOfThemAndFinish)
{
    const auto five = Numbered("e", 5);
    SetCatalogue("Level2", "Scene6", five);
    SetCatalogue("Level2", "Scene7", {"Only"});
    PlayerProfile profile;
    Prepare(profile, 2, 5);

    ClassicRand expected(5);
    // Scene6 is the first scene with items, so it takes the start of the sequence and, having only
    // five names, all five in drawn order.
    EXPECT_EQ(ItemNames(*profile.mLevelProgress.FindScene("Scene6")), expected.Draw(five, 5));
    EXPECT_EQ(ItemNames(*profile.mLevelProgress.FindScene("Scene7")), std::vector<std::string>{"Only"});
    // Scene5 was given no catalogue items, so it ends with none.
    EXPECT_TRUE(profile.mLevelProgress.FindScene("Scene5")->mItems.empty());
}

TEST_F(LevelPreparation, ReturningLevelsDrawAgainstTheirOwnUsedItems)
{
    const auto names = Numbered("f", 14);
    SetCatalogue("Level1", "Scene2", names);
    SetCatalogue("Level5", "Scene2", names);
    PlayerProfile profile;
    Prepare(profile, 1, 9);
    const auto firstVisit = ItemNames(*profile.mLevelProgress.FindScene("Scene2"));
    ASSERT_EQ(firstVisit.size(), 12u);

    // Level 1 used twelve of fourteen, but level 5 keeps a list of its own.
    Prepare(profile, 5, 9);
    ClassicRand expected(9);
    // Same seed, same fourteen names and an empty used list for level 5, so the draw repeats level
    // 1's first draw.
    EXPECT_EQ(ItemNames(*profile.mLevelProgress.FindScene("Scene2")), expected.Draw(names, 12));
    EXPECT_EQ(profile.mUsedItems.FindLevel("Level1")->FindScene("Scene2")->mItemNames, firstVisit);
    EXPECT_EQ(profile.mUsedItems.FindLevel("Level5")->FindScene("Scene2")->mItemNames.size(), 12u);

    // A second game on level 1 has two names left there: it forgets and draws from all fourteen.
    Prepare(profile, 1, 10);
    // After forgetting, the used list holds just this game's draw.
    EXPECT_EQ(profile.mUsedItems.FindLevel("Level1")->FindScene("Scene2")->mItemNames,
              ItemNames(*profile.mLevelProgress.FindScene("Scene2")));
}

TEST_F(LevelPreparation, LevelOneOpensScene1WithTheDiaryPage)
{
    const auto names = Numbered("g", 15);
    for (const char* scene : {"Scene3", "Scene1", "Scene4", "Scene2"})
        SetCatalogue("Level1", scene, names);
    SetCatalogue("Level2", "Scene6", names);
    PlayerProfile profile;
    Prepare(profile, 1, 3);

    ClassicRand expected(3);
    // Scene3 is drawn before Scene1, whatever order the catalogue was filled in.
    const auto scene3 = expected.Draw(names, 12);
    auto scene1 = expected.Draw(names, 12);
    const auto drawnForScene1 = scene1;
    // The diary takes the first of Scene1's twelve places.
    scene1[0] = kDiary;
    EXPECT_EQ(ItemNames(*profile.mLevelProgress.FindScene("Scene3")), scene3);
    EXPECT_EQ(ItemNames(*profile.mLevelProgress.FindScene("Scene1")), scene1);
    // The drawn name the diary replaced stays recorded as used.
    EXPECT_EQ(profile.mUsedItems.FindLevel("Level1")->FindScene("Scene1")->mItemNames, drawnForScene1);

    Prepare(profile, 2, 3);
    const auto level2 = ItemNames(*profile.mLevelProgress.FindScene("Scene6"));
    // No other level gets the diary page.
    EXPECT_EQ(std::count(level2.begin(), level2.end(), kDiary), 0);
}

TEST_F(LevelPreparation, GroupItemsFollowTheRecordsByPosition)
{
    // Group items are set by scene position; Level3's first scene is Scene10, as checked below.
    mCatalogue.FindLevel("Level3")->mScenes[0].mGroupItems = {{"Clock", 4}, {"Wheel", 7}};
    mCatalogue.FindLevel("Level3")->mScenes[2].mGroupItems = {{"Mill", 12}};
    PlayerProfile profile;
    Prepare(profile, 3, 1);
    const LevelProgress& records = profile.mLevelProgress;
    EXPECT_EQ(records.mScenes[0].mSceneName, "Scene10");
    EXPECT_EQ(records.mScenes[0].mGroupItems,
              (std::vector<SceneProgress::NamedEntry>{{"Clock", 4, false}, {"Wheel", 7, false}}));
    EXPECT_TRUE(records.mScenes[1].mGroupItems.empty());
    EXPECT_EQ(records.mScenes[2].mGroupItems, (std::vector<SceneProgress::NamedEntry>{{"Mill", 12, false}}));
}

TEST_F(LevelPreparation, ADamagedUsedLevelIsRebuilt)
{
    SetCatalogue("Level2", "Scene6", Numbered("h", 12));
    PlayerProfile profile;
    // Level2's used entry is renamed and loses a scene, so no well-formed Level2 record is left.
    profile.mUsedItems.mLevels[1].mName = "Level2x";
    profile.mUsedItems.mLevels[1].mScenes.pop_back();
    Prepare(profile, 2, 4);
    EXPECT_EQ(ItemNames(*profile.mLevelProgress.FindScene("Scene6")).size(), 12u);
    const LevelItems* used = profile.mUsedItems.FindLevel("Level2");
    ASSERT_NE(used, nullptr);
    // The rebuilt record has all three scenes and holds the new draw.
    EXPECT_EQ(used->mScenes.size(), 3u);
    EXPECT_EQ(used->FindScene("Scene6")->mItemNames.size(), 12u);
}

TEST(SceneCatalogue, ReadsPlainItemsAndTheTenItemsGroup)
{
    LevelItemTable catalogue;
    // Loads every scene's files for every level from the fixture folder.
    catalogue.LoadSceneFiles(std::string(ORVELLAN_FIXTURES_DIR) + "/records");
    for (const char* level : {"Level1", "Level5"})
    {
        const SceneItems& scene = *catalogue.FindLevel(level)->FindScene("Scene3");
        // A name repeated in the file stays repeated.
        EXPECT_EQ(scene.mItemNames, (std::vector<std::string>{"Lamp", "Key", "Lamp", "Cup"})) << level;
        EXPECT_EQ(scene.mGroupItems,
                  (std::vector<SceneItems::GroupItem>{{"Clock", 4}, {"Wheel", 7}, {"Mill", 12}}));
    }
    // A parse error ends the file; what came before it stays.
    EXPECT_EQ(catalogue.FindLevel("Level1")->FindScene("Scene1")->mItemNames,
              std::vector<std::string>{"Anchor"});
    EXPECT_TRUE(catalogue.FindLevel("Level1")->FindScene("Scene4")->mItemNames.empty());

    SceneItems other;
    // A mode other than the two listed reads nothing.
    other.LoadFromXml("Scene3", 2, std::string(ORVELLAN_FIXTURES_DIR) + "/records");
    EXPECT_EQ(other, SceneItems());

    // Every level's scene holds what reading its two files at that level gives.
    LevelItemTable readOneByOne;
    // Built scene by scene in both modes, this table must equal the one filled by LoadSceneFiles.
    for (LevelItems& level : readOneByOne.mLevels)
        for (SceneItems& scene : level.mScenes)
            for (int mode : {SceneItems::kPlainItems, SceneItems::kTenItemsGroup})
                scene.LoadFromXml(scene.mSceneName, mode, std::string(ORVELLAN_FIXTURES_DIR) + "/records");
    EXPECT_EQ(catalogue, readOneByOne);
}

TEST(SceneCatalogue, ReadsIntegersAsASignAndLeadingDigits)
{
    // An optional sign, then leading digits. Anything else ends the number, a leading space gives
    // 0, and values beyond int32_t saturate at its limits.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},
        {"-1", -1},
        {"+7", 7},
        {"-1abc", -1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" 5", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"3.9", 3},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseSceneFileInteger(text), value) << text;
}

} // namespace
