/*
 * Draws a marker list dialog into an in-memory screen and compares the screen with a golden image
 * twice: once as first drawn, and once after a click on the lower scroll bar. A fake host backs a
 * WidgetManager that draws into the screen and takes mouse input mapped one to one onto it. The
 * dialog must be added before the first draw and removed before it goes out of scope.
 */
#include "framework/app/DemoPlaybackDialogs.h"
#include "tests/framework/widgets/WidgetTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

using namespace Quib;
using namespace widgettest;

namespace
{

void FillScreen(MemoryImage& image, int width, int height)
{
    image.Create(width, height);
    uint32_t* bits = image.GetBits();
    // Fills every pixel with one fixed value, so the golden images see a known background wherever
    // the dialog does not draw.
    for (int i = 0; i < width * height; ++i)
        bits[i] = 0xFF203050;
    // The pixels were written straight through GetBits, so the image is told they changed.
    image.MarkBitsChanged();
}

// A marker name longer than the list is wide: a press on the track right of
// the lower scroll bar's thumb brings its time into view.
TEST(MarkerListGolden, ALongNameScrollsSidewaysToItsTime)
{
    FakeWidgetHost host;
    MemoryImage screen;
    FillScreen(screen, 340, 300);
    WidgetManager manager(&host);
    manager.mDrawImage = &screen;
    manager.SetMouseMapping(Rect(0, 0, 340, 300), Rect(0, 0, 340, 300));

    int target = 0;
    MarkerListDialog dialog(7, std::make_unique<FakeFont>(),
                            {{"the long gallery behind the east wing, past the clock (00:01:00)", 4000},
                             {"end (00:00:10)", 9000}},
                            500, target);
    manager.AddChild(&dialog);
    const Rect client = dialog.ClientRect();
    // A corner 10 pixels inside the client area's right and bottom edges; with a client at x 20
    // and 300 wide, boxRight is 310.
    const int boxRight = client.mX + client.mWidth - 10, boxBottom = client.mY + client.mHeight - 10;
    manager.DrawDirtyWidgets();
    EXPECT_TRUE(testsupport::MatchesGolden(screen, "widgets/marker-list-start.png"));

    // Moves, presses and releases at one point, 24 pixels left of and 8 above that corner.
    manager.HandleMouseMove(boxRight - 24, boxBottom - 8);
    manager.HandleMouseDown(boxRight - 24, boxBottom - 8, CLICK_LEFT);
    manager.HandleMouseUp(boxRight - 24, boxBottom - 8, CLICK_LEFT);
    // The second image is drawn with the pointer moved away from the scroll bar.
    manager.HandleMouseMove(2, 2);
    manager.DrawDirtyWidgets();
    EXPECT_TRUE(testsupport::MatchesGolden(screen, "widgets/marker-list-scrolled.png"));
    manager.RemoveChild(&dialog);
}

} // namespace
