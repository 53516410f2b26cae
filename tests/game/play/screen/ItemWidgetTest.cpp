// The items of a scene's picture on their own: how each kind is drawn while
// it rests, a hint's pulse, the collections that carry found items away, the
// combined item filling up with its pieces, the place of the usable object
// and the hidden hint.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/play/screen/ActionItem.h"
#include "game/play/screen/CombinedItem.h"
#include "game/play/screen/HintItem.h"
#include "game/play/screen/ItemOwner.h"
#include "game/play/screen/LocationItem.h"
#include "game/play/screen/PieceItem.h"
#include "game/shell/AnimatedWidget.h"
#include "game/shell/Resources.h"
#include "tests/game/shell/FakeGameTime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace
{

// The playfield's side of the items, recorded.
class RecordingItemOwner : public ItemOwner
{
public:
    std::string GetSceneName() const override { return "Scene2"; }
    bool IsScreenAnimating() override { return false; }
    bool IsHeldSelected() const override { return mHeldSelected; }
    void ToggleHeldSelection() override {}
    void DeselectHeldItem() override {}
    void OnItemCollected(ItemWidget* item, bool quiet) override { mCollected.emplace_back(item, quiet); }
    void OnPieceCollected(PieceItem* piece) override { mPieces.push_back(piece); }
    void RemoveHintItem(HintItem* item) override { mRemovedHints.push_back(item); }
    void SortItemsByLayer() override { ++mSorts; }
    std::optional<std::pair<int, int>> GetDiaryButtonPosition() const override { return mDiary; }
    std::pair<int, int> GetMousePosition() const override { return mMouse; }
    bool IsMiniGameDone() const override { return mMiniGameDone; }
    bool ArePlacesActive() const override { return mPlacesActive; }
    void SetHeldItem(std::unique_ptr<ActionItem> item) override { mHeld = std::move(item); }

    bool mHeldSelected = false;
    bool mMiniGameDone = false;
    bool mPlacesActive = true;
    std::optional<std::pair<int, int>> mDiary;
    std::pair<int, int> mMouse{-1, -1};
    std::vector<std::pair<ItemWidget*, bool>> mCollected;
    std::vector<PieceItem*> mPieces;
    std::vector<HintItem*> mRemovedHints;
    int mSorts = 0;
    std::unique_ptr<ActionItem> mHeld;
};

std::unique_ptr<Quib::Image> WhiteItemPicture(int32_t width, int32_t height)
{
    auto picture = std::make_unique<Quib::MemoryImage>();
    picture->Create(width, height);
    std::fill_n(picture->GetBits(), width * height, 0xFFFFFFFFu);
    picture->MarkBitsChanged();
    return picture;
}

SceneItemRecord ItemRecord(int32_t x, int32_t y, int32_t typeId = 0)
{
    SceneItemRecord record;
    record.mName = "item";
    record.mX = float(x);
    record.mY = float(y);
    record.mRed = 227;
    record.mGreen = 214;
    record.mBlue = 196;
    record.mAlpha = 240;
    record.mLayer = 20;
    record.mType = 1;
    record.mTypeId = typeId;
    return record;
}

template <class Item>
std::unique_ptr<Item> MakeItem(RecordingItemOwner& owner, int32_t x, int32_t y, int32_t size = 20,
                               int32_t typeId = 0)
{
    auto item = std::make_unique<Item>(ItemRecord(x, y, typeId), 0, WhiteItemPicture(size, size), &owner);
    item->Resize(0, 0, size, size);
    item->Move(x, y);
    return item;
}

// Stand-ins for the pictures of the usable object's effects, for the life of a test.
class UsableObjectEffects
{
public:
    UsableObjectEffects()
    {
        mPicture.Create(4, 4);
        PARTICLE_ACTION_ITEM_CREATED = &mPicture;
        PARTICLE_ACTION_ITEM_OVER = &mPicture;
    }
    ~UsableObjectEffects()
    {
        PARTICLE_ACTION_ITEM_CREATED = mCreated;
        PARTICLE_ACTION_ITEM_OVER = mOver;
    }
    UsableObjectEffects(const UsableObjectEffects&) = delete;
    UsableObjectEffects& operator=(const UsableObjectEffects&) = delete;

private:
    Quib::Image* mCreated = PARTICLE_ACTION_ITEM_CREATED;
    Quib::Image* mOver = PARTICLE_ACTION_ITEM_OVER;
    Quib::MemoryImage mPicture;
};

// The top-left pixel of a black screen with the item drawn on it in its own
// coordinates, as the playfield draws it.
uint32_t ItemPixel(ItemWidget& item)
{
    Quib::MemoryImage screen;
    screen.Create(4, 4);
    std::fill_n(screen.GetBits(), 16, 0xFF000000u);
    Quib::Graphics g(&screen);
    item.Draw(&g);
    return screen.GetBits()[0];
}

// The same white picture drawn with that colour, or untinted.
uint32_t TintedWhitePixel(const Quib::Color& color, bool tinted)
{
    Quib::MemoryImage screen;
    screen.Create(4, 4);
    std::fill_n(screen.GetBits(), 16, 0xFF000000u);
    Quib::Graphics g(&screen);
    auto picture = WhiteItemPicture(20, 20);
    g.SetTintImages(tinted);
    g.SetColor(color);
    g.DrawImageSubpixel(picture.get(), 0.0f, 0.0f);
    return screen.GetBits()[0];
}

TEST(ItemWidgetTest, EachKindIsTintedByItsOwnRule)
{
    shelltest::FakeGameTime time;
    RecordingItemOwner owner;
    auto plain = MakeItem<ItemWidget>(owner, 0, 0);
    auto hinted = MakeItem<ItemWidget>(owner, 0, 0);
    hinted->StartHintPulse();
    hinted->Update();
    ASSERT_EQ(hinted->mState, ItemPulsing);
    auto place = MakeItem<LocationItem>(owner, 0, 0);
    auto piece = MakeItem<PieceItem>(owner, 0, 0);
    auto idlePiece = MakeItem<PieceItem>(owner, 0, 0);
    idlePiece->StartIdleLoops();
    idlePiece->mLoopAlpha = 120;
    auto hintedIdlePiece = MakeItem<PieceItem>(owner, 0, 0);
    hintedIdlePiece->StartIdleLoops();
    hintedIdlePiece->StartHintPulse();
    hintedIdlePiece->Update();
    struct Case
    {
        const char* what;
        ItemWidget* item;
        Quib::Color color;
        bool tinted;
    };
    const Case cases[] = {
        {"plain", plain.get(), {227, 214, 196, 240}, true},
        {"hinted plain", hinted.get(), {227, 214, 196, hinted->mPulseAlpha}, true},
        {"place", place.get(), {255, 255, 255, 255}, false},
        {"piece", piece.get(), {227, 214, 196, 240}, true},
        {"idle-pulsing piece", idlePiece.get(), {255, 255, 255, 120}, true},
        {"hinted idle piece", hintedIdlePiece.get(), {227, 214, 196, hintedIdlePiece->mPulseAlpha}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemPixel(*c.item), TintedWhitePixel(c.color, c.tinted)) << c.what;
    // Taken, the piece stops its pulse and flies in white.
    idlePiece->StartCollect();
    EXPECT_FALSE(idlePiece->mPulseLoopActive);
    EXPECT_TRUE(idlePiece->IsIdleSparkling());
}

TEST(ItemWidgetTest, AHintPulsesAnItemFor360TicksAndAPieceFor400FromAlpha50Upwards)
{
    RecordingItemOwner owner;
    std::unique_ptr<ItemWidget> items[] = {MakeItem<ItemWidget>(owner, 0, 0),
                                           MakeItem<PieceItem>(owner, 0, 0)};
    const int32_t ticks[] = {360, 400};
    for (int k = 0; k < 2; ++k)
    {
        ItemWidget& item = *items[k];
        item.StartHintPulse();
        item.Update();
        EXPECT_EQ(item.mPulseAlpha, 50) << ticks[k];
        item.Update();
        EXPECT_EQ(item.mPulseAlpha, 64) << ticks[k];
        for (int32_t tick = 3; tick < ticks[k]; ++tick)
            item.Update();
        EXPECT_EQ(item.mState, ItemPulsing) << ticks[k];
        item.Update();
        EXPECT_EQ(item.mState, ItemIdle) << ticks[k];
        // The next pulse starts at 0 rising.
        item.StartHintPulse();
        item.Update();
        EXPECT_EQ(item.mPulseAlpha, 14) << ticks[k];
    }
}

// The idle pulse falls from 255 to 0 and rises back, 300 ms each way, on the
// game clock, and stops when the piece is taken; the sparkle goes on.
TEST(ItemWidgetTest, APiecesIdlePulseSwingsOnTheGameClockUntilItIsTaken)
{
    shelltest::FakeGameTime time;
    RecordingItemOwner owner;
    auto piece = MakeItem<PieceItem>(owner, 0, 0);
    piece->StartIdleLoops();
    // The lowest and highest alpha seen over that many milliseconds.
    const auto run = [&](int32_t milliseconds)
    {
        std::pair<int32_t, int32_t> range{255, 0};
        for (int32_t t = 0; t < milliseconds; t += 10)
        {
            time.Advance(10);
            piece->Update();
            range = {std::min(range.first, piece->mLoopAlpha), std::max(range.second, piece->mLoopAlpha)};
        }
        return range;
    };
    piece->Update();
    EXPECT_EQ(piece->mLoopAlpha, 255);
    EXPECT_LE(run(350).first, 10);
    EXPECT_GE(run(350).second, 245);
    EXPECT_LE(run(350).first, 10);
    EXPECT_TRUE(piece->mPulseLoopActive);
    EXPECT_TRUE(piece->IsIdleSparkling());
    piece->StartCollect();
    EXPECT_FALSE(piece->mPulseLoopActive);
    EXPECT_TRUE(piece->IsIdleSparkling());
}

// A found item flies so that its centre reaches the screen's centre, grows,
// then vanishes, and reports itself collected 104 ticks after the click; the
// diary page flies to the diary button in 20 ticks and neither grows nor fades.
TEST(ItemWidgetTest, AFoundItemFliesAboveThePictureAndReportsItselfOnceItsAnimationEnds)
{
    struct Case
    {
        const char* what;
        int32_t typeId;
        std::optional<std::pair<int, int>> diary;
        int32_t flightTicks;
        int32_t totalTicks;
        std::pair<int, int> centreAfterFlight;
        int32_t endAlpha;
    };
    const Case cases[] = {
        {"listed item", 0, {{700, 20}}, 10, 104, {400, 300}, 0},
        {"diary page", kDiaryPageTypeId, {{710, 30}}, 20, 22, {710, 30}, 255},
    };
    for (const Case& c : cases)
    {
        RecordingItemOwner owner;
        owner.mDiary = c.diary;
        auto item = MakeItem<ItemWidget>(owner, 100, 60, 20, c.typeId);
        item->StartCollect();
        EXPECT_EQ(item->mLayer, ItemWidget::kItemFlightLayer) << c.what;
        EXPECT_EQ(owner.mSorts, 1) << c.what;
        EXPECT_FALSE(item->mClickable) << c.what;
        for (int32_t tick = 0; tick < c.flightTicks; ++tick)
            item->Update();
        EXPECT_EQ(std::make_pair(item->mX + item->mWidth / 2, item->mY + item->mHeight / 2),
                  c.centreAfterFlight)
            << c.what;
        int32_t ticks = c.flightTicks;
        while (owner.mCollected.empty() && ticks < 200)
        {
            item->Update();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.totalTicks) << c.what;
        ASSERT_EQ(owner.mCollected.size(), 1u) << c.what;
        EXPECT_EQ(owner.mCollected[0], std::make_pair(item.get(), false)) << c.what;
        EXPECT_EQ(item->mAlpha, c.endAlpha) << c.what;
    }
}

// A piece flies to the screen's centre and on onto its combined item, and
// ends exactly on the combined item's place however the steps truncate; cut
// short, it lands there at once.
TEST(ItemWidgetTest, APieceEndsItsFlightExactlyOnItsCombinedItem)
{
    for (const bool cutShort : {false, true})
    {
        RecordingItemOwner owner;
        auto combined = MakeItem<CombinedItem>(owner, 613, 537, 40);
        auto piece = MakeItem<PieceItem>(owner, 37, 91);
        piece->mCombined = combined.get();
        piece->StartCollect();
        EXPECT_EQ(piece->mLayer, ItemWidget::kPieceFlightLayer);
        for (int32_t tick = 0; tick < 10; ++tick)
            piece->Update();
        EXPECT_NEAR(piece->mX + piece->mWidth / 2, 400, 10);
        EXPECT_NEAR(piece->mY + piece->mHeight / 2, 300, 10);
        if (cutShort)
            piece->OnCollected(true);
        else
            for (int32_t tick = 0; tick < 40 && owner.mPieces.empty(); ++tick)
                piece->Update();
        ASSERT_EQ(owner.mPieces.size(), 1u) << cutShort;
        EXPECT_EQ(owner.mPieces[0], piece.get());
        EXPECT_EQ(std::make_pair(piece->mX, piece->mY), std::make_pair(613, 537)) << cutShort;
        EXPECT_EQ(piece->mState, ItemIdle);
    }
}

// The silhouette fills up as pieces arrive; the last one completes it (it is
// no longer drawn) and makes the usable object, unless the mini-game is done.
// Pieces of an earlier visit make it quietly, without the creation burst.
TEST(ItemWidgetTest, TheLastPieceCompletesTheCombinedItemAndMakesTheUsableObject)
{
    struct Case
    {
        const char* what;
        bool miniGameDone;
        bool quiet;
        bool made;
    };
    const Case cases[] = {
        {"during play", false, false, true},
        {"pieces of an earlier visit", false, true, true},
        {"mini-game already solved", true, false, false},
    };
    UsableObjectEffects effects;
    for (const Case& c : cases)
    {
        RecordingItemOwner owner;
        owner.mMiniGameDone = c.miniGameDone;
        auto combined = MakeItem<CombinedItem>(owner, 0, 0, 4);
        combined->AddMissingPiece();
        combined->AddMissingPiece();
        combined->AttachPiece(nullptr, true, c.quiet);
        combined->AttachPiece(MakeItem<PieceItem>(owner, 50, 50), true, c.quiet);
        EXPECT_FALSE(combined->mComplete) << c.what;
        EXPECT_EQ(owner.mHeld, nullptr) << c.what;
        EXPECT_NE(ItemPixel(*combined), 0xFF000000u) << c.what;
        combined->AttachPiece(MakeItem<PieceItem>(owner, 60, 50), true, c.quiet);
        EXPECT_TRUE(combined->mComplete) << c.what;
        EXPECT_EQ(combined->mParts.size(), 2u) << c.what;
        EXPECT_EQ(ItemPixel(*combined), 0xFF000000u) << c.what;
        ASSERT_EQ(owner.mHeld != nullptr, c.made) << c.what;
        if (owner.mHeld == nullptr)
            continue;
        EXPECT_EQ(owner.mHeld->mImage, combined->mImage.get()) << c.what;
        EXPECT_EQ(std::make_pair(owner.mHeld->mX, owner.mHeld->mWidth), std::make_pair(0, 4)) << c.what;
        EXPECT_EQ(owner.mHeld->mCreatedEffect->mState == AnimatedWidget::STATE_PLAYING, !c.quiet) << c.what;
    }
}

// The place follows the pointer only while places are active (a mouse run or
// a covered scene makes it inert), and its tooltip waits while the usable
// object is carried.
TEST(ItemWidgetTest, ThePlaceFollowsThePointerOnlyWhilePlacesAreActive)
{
    RecordingItemOwner owner;
    auto place = MakeItem<LocationItem>(owner, 100, 100, 40);
    owner.mMouse = {120, 139};
    place->Update();
    EXPECT_TRUE(place->mIsOver);
    owner.mMouse = {120, 140};
    place->Update();
    EXPECT_FALSE(place->mIsOver);
    owner.mPlacesActive = false;
    owner.mMouse = {120, 120};
    place->Update();
    EXPECT_FALSE(place->mIsOver);
    EXPECT_TRUE(place->IsHeldItemUnselected());
    owner.mHeldSelected = true;
    EXPECT_FALSE(place->IsHeldItemUnselected());
    // It is no piece or found item: a collection leaves it where it is.
    place->StartCollect();
    place->OnCollected(true);
    EXPECT_EQ(std::make_pair(place->mX, place->mLayer), std::make_pair(100, 20));
    EXPECT_TRUE(owner.mCollected.empty());
}

// Taken, a hidden hint flashes through its 24 frames, 50 ms each, above every
// other item, and then asks to be removed.
TEST(ItemWidgetTest, ATakenHintItemFlashesThroughItsStripAndIsThenRemoved)
{
    shelltest::FakeGameTime time;
    RecordingItemOwner owner;
    auto hint = std::make_unique<HintItem>(ItemRecord(0, 0), 0, WhiteItemPicture(24 * 8, 8), &owner);
    hint->Resize(0, 0, 8, 8);
    EXPECT_EQ(hint->mImage->mColumns, kHintStripFrames);
    hint->Update();
    EXPECT_TRUE(owner.mRemovedHints.empty());
    hint->StartCollect();
    EXPECT_EQ(hint->mLayer, ItemWidget::kHintFlashLayer);
    EXPECT_FALSE(hint->mClickable);
    // Ticks of 10 ms, as the playfield updates it.
    int32_t elapsed = 0;
    while (owner.mRemovedHints.empty() && elapsed < 2000)
    {
        hint->Update();
        if (elapsed == 600)
        {
            EXPECT_NEAR(hint->mFrameIndex, 12, 1);
        }
        time.Advance(10);
        elapsed += 10;
    }
    EXPECT_GE(elapsed, 24 * HintItem::kFlashFrameMs);
    EXPECT_LE(elapsed, 24 * HintItem::kFlashFrameMs + 40);
    ASSERT_EQ(owner.mRemovedHints.size(), 1u);
    EXPECT_EQ(owner.mRemovedHints[0], hint.get());
}

} // namespace
