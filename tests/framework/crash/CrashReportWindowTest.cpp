#include "framework/crash/CrashReportWindow.h"

#include "framework/crash/CrashReportLoop.h"
#include "framework/crash/CrashReportPlacement.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/Environment.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "tests/framework/crash/LoopbackServerSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Quib;

namespace
{

void Click(CrashReportWindow& window, int x, int y)
{
    window.Manager().HandleMouseMove(x, y);
    window.Manager().HandleMouseDown(x, y, CLICK_LEFT);
    window.Manager().HandleMouseUp(x, y, CLICK_LEFT);
}

// Types as the platform delivers keys: a line feed is the Return key, which
// comes as a key press and then as character 13.
void Type(CrashReportWindow& window, const std::string& text)
{
    for (char c : text)
    {
        if (c == '\n')
        {
            window.Manager().HandleKeyDown(int(platform::VK_RETURN));
            window.Manager().HandleChar('\r');
            window.Manager().HandleKeyUp(int(platform::VK_RETURN));
        }
        else
            window.Manager().HandleChar(c);
    }
}

// Polls the upload as the window's loop does, waiting for each transfer to
// end first, until the window closes; a window that keeps trying again gives
// up after a few rounds.
void RunUntilClosed(CrashReportWindow& window)
{
    uint32_t now = 0;
    for (int round = 0; round < 50 && !window.IsClosed(); ++round)
    {
        window.Transfer().WaitUntilDone();
        window.Tick(now += 20);
    }
}

ReportUploadFields Fields()
{
    ReportUploadFields fields;
    fields.mProductName = "Orvellan";
    fields.mProductVersion = "1.0";
    fields.mErrorTitle = "Exception at 0002:0001BF3A";
    fields.mErrorText = "Exception: Access Violation\r\n";
    return fields;
}

struct UploadAddress
{
    explicit UploadAddress(const std::string& address) { gReportUploadUrl = address; }
    ~UploadAddress() { gReportUploadUrl.clear(); }
};

// An upload address whose server takes the report and never answers, so that
// the progress window stays up for as long as the test wants.
struct SilentServer
{
    LoopbackServer server{[](LoopbackServer& s, int) { s.Stall(); }};
    UploadAddress address{"127.0.0.1:" + std::to_string(server.Port())};
};

void ToProgress(CrashReportWindow& window)
{
    Click(window, 100, 280); // "Send Report"
    Click(window, 100, 280); // "Continue"
}

} // namespace

TEST(CrashReportWindow, EachPageIsAWindowOfItsOwnCaptionSizeAndPlace)
{
    SilentServer server;
    CrashReportWindow window("report", "title", Fields());
    platform::Window shown;
    const Rect first = window.ClientArea();
    ASSERT_TRUE(shown.create(window.Caption(), first.mWidth, first.mHeight, false)) << SDL_GetError();
    const struct
    {
        CrashReportWindow::Page page;
        const char* caption;
        Rect area;
    } pages[] = {
        {CrashReportWindow::Page::Report, "Fatal Error!", Rect(64, 64, 400, 300)},
        {CrashReportWindow::Page::Details, "Error Details", Rect(80, 80, 400, 300)},
        {CrashReportWindow::Page::Progress, "Submitting Report", Rect(64, 64, 240, 64)},
    };
    for (const auto& expected : pages)
    {
        SCOPED_TRACE(expected.caption);
        ASSERT_EQ(window.GetPage(), expected.page);
        EXPECT_STREQ(window.Caption(), expected.caption);
        const Rect area = window.ClientArea();
        EXPECT_EQ(area.mX, expected.area.mX);
        EXPECT_EQ(area.mY, expected.area.mY);
        EXPECT_EQ(area.mWidth, expected.area.mWidth);
        EXPECT_EQ(area.mHeight, expected.area.mHeight);
        window.Draw();
        EXPECT_EQ(window.Screen().GetWidth(), expected.area.mWidth);
        EXPECT_EQ(window.Screen().GetHeight(), expected.area.mHeight);
        // The desktop's window takes the page's caption and size.
        PlaceCrashReportPage(shown, window);
        EXPECT_STREQ(SDL_GetWindowTitle(shown.sdlWindow()), expected.caption);
        EXPECT_EQ(shown.clientRect(),
                  (platform::WindowRect{0, 0, expected.area.mWidth, expected.area.mHeight}));
        EXPECT_EQ(shown.presentationRect(), shown.clientRect());
        Click(window, 100, 280); // "Send Report", then "Continue"
    }
}

TEST(CrashReportWindow, TheProgressWindowHoldsItsTextAboveItsAbortButton)
{
    SilentServer server;
    CrashReportWindow window("report", "title", Fields());
    ToProgress(window);
    ASSERT_EQ(window.GetPage(), CrashReportWindow::Page::Progress);
    window.Draw();
    // Above the button, "Please Wait" is the only ink, inside the text's box
    // of 224 x 24 at (24, 10).
    MemoryImage& screen = window.Screen();
    const uint32_t* bits = screen.GetBits();
    int ink = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < screen.GetWidth(); ++x)
            if (bits[y * screen.GetWidth() + x] == 0xFF000000)
            {
                ++ink;
                EXPECT_TRUE(x >= 24 && x < 248 && y >= 10 && y < 34) << x << ", " << y;
            }
    EXPECT_GT(ink, 20);
}

// The progress window's Abort button is 96 x 22 at (72, 36) of its 240 x 64
// pixels: its edges take clicks, the pixels beside them do not.
TEST(CrashReportWindow, TheProgressWindowsAbortButtonTakesClicksWhereItStands)
{
    SilentServer server;
    CrashReportWindow window("report", "title", Fields());
    ToProgress(window);
    ASSERT_EQ(window.GetPage(), CrashReportWindow::Page::Progress);
    const struct
    {
        int x, y;
        bool onAbort;
    } points[] = {
        {72, 36, true},   {167, 57, true},  {120, 47, true},  {71, 47, false},
        {168, 47, false}, {120, 35, false}, {120, 58, false},
    };
    for (const auto& point : points)
    {
        const auto* button = dynamic_cast<ButtonWidget*>(window.Manager().FindWidgetAt(point.x, point.y));
        EXPECT_EQ(button != nullptr && button->mId == CrashReportWindow::PROGRESS_ABORT_BUTTON, point.onAbort)
            << point.x << ", " << point.y;
    }
    window.AbortUpload();
}

TEST(CrashReportWindow, TheReportIsReadNotPickedFrom)
{
    std::string report;
    for (int line = 0; line < 40; ++line)
        report += "0040" + std::to_string(1000 + line) + " report line\r\n";
    CrashReportWindow window(report, "title", Fields());
    window.Draw();
    const std::vector<uint32_t> before(window.Screen().GetBits(), window.Screen().GetBits() + 400 * 300);
    // Neither the pointer over a line nor typing there changes what is shown.
    window.Manager().HandleMouseMove(60, 100);
    window.Draw();
    EXPECT_EQ(std::vector<uint32_t>(window.Screen().GetBits(), window.Screen().GetBits() + 400 * 300),
              before);
    Click(window, 60, 100);
    Type(window, "x\n");
    window.Manager().HandleKeyDown(int(platform::VK_DELETE));
    EXPECT_EQ(window.ReportText().GetText(), report);
}

TEST(CrashReportWindow, WithoutAnAddressOnlyClosingIsOffered)
{
    CrashReportWindow window("Exception: Access Violation\r\nModule: x\r\n", "Exception at 0001:00000000",
                             Fields());
    window.Draw();
    EXPECT_STREQ(window.Caption(), "Fatal Error!");
    // One button across the whole width: its far right end closes too.
    Click(window, 388, 280);
    EXPECT_TRUE(window.IsClosed());
}

TEST(CrashReportWindow, SendingCarriesTheUsersWordsToTheAddress)
{
    LoopbackServer server(
        [](LoopbackServer& s, int connection)
        {
            s.ReadRequest(connection);
            LoopbackServer::SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        });
    UploadAddress address("127.0.0.1:" + std::to_string(server.Port()));
    CrashReportWindow window("Exception: Access Violation\r\n", "Exception at 0002:0001BF3A", Fields());
    window.Draw();
    Click(window, 100, 280); // "Send Report"
    ASSERT_EQ(window.GetPage(), CrashReportWindow::Page::Details);
    EXPECT_STREQ(window.Caption(), "Error Details");
    Type(window, "it froze\non the map");
    Click(window, 100, 280); // "Continue"
    ASSERT_EQ(window.GetPage(), CrashReportWindow::Page::Progress);
    window.Transfer().WaitUntilDone();
    window.Tick(1000);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(window.ProgressText(), "Please Wait .");
    const std::string request = server.Request();
    EXPECT_EQ(request.rfind("POST /deluxe_error.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"), std::string::npos);
    EXPECT_NE(request.find("name=\"usertext\"\r\n\r\nit froze\r\non the map\r\n"), std::string::npos)
        << request;
    EXPECT_NE(request.find("name=\"errortitle\"\r\n\r\nException at 0002:0001BF3A\r\n"), std::string::npos);
}

TEST(CrashReportWindow, AFailedUploadIsOfferedAgainUntilTheUserGivesUp)
{
    UploadAddress address("127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()));
    CrashReportWindow window("report", "title", Fields());
    std::vector<platform::MessageBoxRequest> asked;
    platform::ScopedMessageBoxHook hook(
        [&](const platform::MessageBoxRequest& request)
        {
            asked.push_back(request);
            return asked.size() < 2 ? platform::IDRETRY : platform::IDCANCEL;
        });
    Click(window, 100, 280);
    Click(window, 100, 280);
    RunUntilClosed(window);
    EXPECT_TRUE(window.IsClosed());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "Connection Failed");
    EXPECT_EQ(asked[0].text, kCrashConnectFailed);
    EXPECT_EQ(asked[0].flags, platform::MB_RETRYCANCEL);
}

TEST(CrashReportWindow, AFailedUploadWithNoBoxToAskItsUserEndsTheWindow)
{
    // The dummy driver shows no boxes: nobody can answer Retry.
    const std::optional<std::string> driver = platform::getEnv("SDL_VIDEODRIVER");
    platform::setEnv("SDL_VIDEODRIVER", "dummy");
    UploadAddress address("127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()));
    CrashReportWindow window("report", "title", Fields());
    Click(window, 100, 280);
    Click(window, 100, 280);
    RunUntilClosed(window);
    platform::setEnv("SDL_VIDEODRIVER", driver.value_or(""));
    EXPECT_TRUE(window.IsClosed());
}

// The progress page is drawn and shown before its upload is first polled: a
// failure found at that poll asks in a box that stands over the progress page
// whole, not over a corner of the page before it.
TEST(CrashReportWindow, TheProgressPageIsShownBeforeTheFirstPollCanAsk)
{
    UploadAddress address("127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()));
    CrashReportWindow report("report", "title", Fields());
    platform::Window window;
    const Rect first = report.ClientArea();
    ASSERT_TRUE(window.create(report.Caption(), first.mWidth, first.mHeight, false)) << window.openError();
    PlaceCrashReportPage(window, report);
    window.show();
    platform::resetMessagePump();
    // "Send Report", then "Continue", as the desktop delivers the clicks.
    for (int click = 0; click < 2; ++click)
    {
        const intptr_t at = platform::makeLParam(100, 280);
        platform::postMessage({window.id(), platform::WM_MOUSEMOVE, 0, at});
        platform::postMessage({window.id(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at});
        platform::postMessage({window.id(), platform::WM_LBUTTONUP, 0, at});
    }
    std::vector<platform::MessageBoxRequest> asked;
    std::vector<uint32_t> shownAtBox;
    platform::ScopedMessageBoxHook hook(
        [&](const platform::MessageBoxRequest& request)
        {
            asked.push_back(request);
            shownAtBox = window.shownPixels();
            return platform::IDCANCEL;
        });
    // The loop's clock tells the time on the progress page only once the
    // upload has ended, so that its first poll already finds the failure.
    uint32_t now = 0;
    RunCrashReportWindow(window, report,
                         [&]
                         {
                             if (report.GetPage() == CrashReportWindow::Page::Progress)
                                 report.Transfer().WaitUntilDone();
                             return now += 20;
                         });
    platform::resetMessagePump();
    EXPECT_TRUE(report.IsClosed());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Connection Failed");

    // The progress page as it is drawn on its own.
    SilentServer server;
    CrashReportWindow expected("report", "title", Fields());
    ToProgress(expected);
    expected.Draw();
    MemoryImage& page = expected.Screen();
    ASSERT_EQ(page.GetWidth(), 240);
    std::vector<uint32_t> pagePixels(page.GetBits(), page.GetBits() + page.GetWidth() * page.GetHeight());
    for (uint32_t& pixel : pagePixels)
        pixel |= 0xFF000000u;
    EXPECT_EQ(shownAtBox.size(), pagePixels.size());
    EXPECT_TRUE(shownAtBox == pagePixels);
    expected.AbortUpload();
}

TEST(CrashReportWindow, AbortEndsTheUploadEvenWhenItHadFailedMeanwhile)
{
    UploadAddress address("127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()));
    CrashReportWindow window("report", "title", Fields());
    int asked = 0;
    platform::ScopedMessageBoxHook hook(
        [&](const platform::MessageBoxRequest&)
        {
            ++asked;
            return platform::IDRETRY;
        });
    Click(window, 100, 280);
    Click(window, 100, 280);
    ASSERT_EQ(window.GetPage(), CrashReportWindow::Page::Progress);
    // The connection is refused before the window looks again.
    window.Transfer().WaitUntilDone();
    Click(window, 120, 47); // "Abort"
    RunUntilClosed(window);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(asked, 0);
}

TEST(CrashReportWindow, TheUsersWordsGoInABorderedBoxOfManyLines)
{
    UploadAddress address("reports.invalid");
    CrashReportWindow window("report", "title", Fields());
    Click(window, 100, 280);
    ASSERT_EQ(window.GetPage(), CrashReportWindow::Page::Details);
    window.Draw();
    const uint32_t* screen = window.Screen().GetBits();
    const auto pixel = [&](int x, int y) { return screen[y * window.Screen().GetWidth() + x]; };
    const uint32_t ink = 0xFF000000;
    const uint32_t paper = 0xFFFFFFFF;
    // The border runs round 384 x 168 pixels from (8, 92).
    for (const auto& [x, y] : {std::pair{8, 92}, {391, 92}, {8, 259}, {391, 259}, {200, 259}, {8, 200}})
        EXPECT_EQ(pixel(x, y), ink) << x << ", " << y;
    EXPECT_EQ(pixel(20, 250), paper);
    // The scroll bar lies inside the border along its right edge, and comes
    // into use once the text outgrows the box.
    MultiLineEdit& box = window.UserText();
    EXPECT_EQ(box.Scrollbar().mX, 384 - 1 - MultiLineEdit::kScrollbarWidth);
    EXPECT_EQ(box.Scrollbar().mHeight, 166);
    EXPECT_TRUE(box.Scrollbar().mDisabled);
    for (int line = 0; line < 30; ++line)
        Type(window, "line " + std::to_string(line) + "\n");
    EXPECT_FALSE(box.Scrollbar().mDisabled);
    EXPECT_GT(box.GetTopLine(), 0);
}

TEST(CrashReportWindow, WithoutAnApplicationNothingCanBeSent)
{
    UploadAddress address("reports.invalid");
    ReportUploadFields fields = Fields();
    fields.mProductName.clear();
    CrashReportWindow window("report", "title", fields);
    Click(window, 100, 280);
    EXPECT_EQ(window.GetPage(), CrashReportWindow::Page::Report);
    Click(window, 300, 280); // "Close Now" beside it
    EXPECT_TRUE(window.IsClosed());
}
