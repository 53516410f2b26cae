/*
 * Builds the crash window's three pages: the report, a details page for the user's words, and the
 * upload's progress. Their widgets are owned here and swapped in and out of one widget manager
 * that draws into an off-screen image. Button releases move between pages. Continue starts the
 * upload, and Tick then animates it and polls it until it ends, offering a retry on failure. The
 * loop places the platform window through CaptionOf and ClientAreaOf whenever GetPage changes.
 */
#include "framework/crash/CrashReportWindow.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SysFont.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"

namespace Quib
{

const char* const kCrashHeading = "An unexpected error has occured!";
const char* const kCrashRequest =
    "Please help out by providing as much information as you can about this crash.";
const char* const kCrashConnectFailed = "Failed to connect to server.";

namespace
{

const Color kFace(212, 208, 200);
const Color kInk(0, 0, 0);
// The most of the user's words that go with the report.
constexpr int kUserTextLimit = 8192;

struct PageWindow
{
    const char* mCaption;
    Rect mClientArea;
};

// The position and size of each page's client area: the progress page is 240 by 64, and the others
// are 400 by 300.
constexpr PageWindow kReportWindow{"Fatal Error!", Rect(64, 64, 400, 300)};
constexpr PageWindow kDetailsWindow{"Error Details", Rect(80, 80, 400, 300)};
constexpr PageWindow kProgressWindow{"Submitting Report", Rect(64, 64, 240, 64)};

// Report, and any value not listed, falls back to the report window.
const PageWindow& WindowOfPage(CrashReportWindow::Page page)
{
    switch (page)
    {
    case CrashReportWindow::Page::Details:
        return kDetailsWindow;
    case CrashReportWindow::Page::Progress:
        return kProgressWindow;
    case CrashReportWindow::Page::Report:
        break;
    }
    return kReportWindow;
}

// Fills its whole area with the face colour; ShowPage adds it first on every page.
class Background : public Widget
{
public:
    void Draw(Graphics* g) override
    {
        g->SetColor(kFace);
        g->FillRect(0, 0, mWidth, mHeight);
    }
};

} // namespace

// Read-only wrapped text on the window's face colour.
class CrashReportWindow::TextPanel : public Widget
{
public:
    explicit TextPanel(Font* font) : mFont(font) {}
    void SetText(const std::string& text)
    {
        mText = text;
        MarkDirty();
    }
    // The text wraps inside a 2-pixel margin on each side.
    void Draw(Graphics* g) override
    {
        g->SetColor(kFace);
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetFont(mFont);
        g->SetColor(kInk);
        g->DrawStringWrapped(mText, Rect(2, 2, mWidth - 4, mHeight - 4));
    }

private:
    Font* mFont;
    std::string mText;
};

CrashReportWindow::CrashReportWindow(const std::string& report, const std::string& errorTitle,
                                     ReportUploadFields upload)
    : mReport(report), mErrorTitle(errorTitle), mUpload(std::move(upload)),
      mCanSend(!gReportUploadUrl.empty())
{
    mScreen = std::make_unique<MemoryImage>();
    mHeadingFont = std::make_unique<SysFont>(9, "Arial", true);
    mReportFont = std::make_unique<SysFont>(8, "Courier New");
    mButtonFont = std::make_unique<SysFont>(9, "Arial", true);
    mUserFont = std::make_unique<SysFont>(8, "Tahoma");
    mProgressFont = std::make_unique<SysFont>(10, "Tahoma", true);
    mManager = std::make_unique<WidgetManager>(this);
    mManager->mDrawImage = mScreen.get();

    mBackground = std::make_unique<Background>();

    mHeading = std::make_unique<TextPanel>(mHeadingFont.get());
    mHeading->Resize(8, 8, 384, 84);

    // The report is there to be read, not a list to pick a line from: no line
    // lights up under the pointer, and nothing typed changes it.
    mReportText = std::make_unique<MultiLineEdit>(mReportFont.get());
    mReportText->mReadOnly = true;
    mReportText->SetText(mReport);
    mReportText->Resize(8, 92, 384, 168);

    mUserText = std::make_unique<MultiLineEdit>(mUserFont.get());
    mUserText->mMaxChars = kUserTextLimit;
    mUserText->Resize(8, 92, 384, 168);

    mProgress = std::make_unique<TextPanel>(mProgressFont.get());
    mProgress->Resize(24, 10, 224, 24);

    // With Send there are two 188-wide buttons, at x 8 and x 204 (8 + 188 + 8). Without it, Close
    // spans the full 384.
    if (mCanSend)
    {
        mSendButton = MakeButton(SEND_BUTTON, "Send Report", mButtonFont.get(), Rect(8, 268, 188, 24));
        // Without the application there is nothing to send the report with.
        mSendButton->SetDisabled(mUpload.mProductName.empty());
        mCloseButton = MakeButton(CLOSE_BUTTON, "Close Now", mButtonFont.get(), Rect(204, 268, 188, 24));
    }
    else
        mCloseButton = MakeButton(CLOSE_BUTTON, "Close Now", mButtonFont.get(), Rect(8, 268, 384, 24));
    // Continue and Abort reuse the Send and Close rectangles, for the details page.
    mContinueButton = MakeButton(CONTINUE_BUTTON, "Continue", mButtonFont.get(), Rect(8, 268, 188, 24));
    mAbortButton = MakeButton(ABORT_BUTTON, "Abort", mButtonFont.get(), Rect(204, 268, 188, 24));
    mProgressAbortButton = MakeButton(PROGRESS_ABORT_BUTTON, "Abort", mUserFont.get(), Rect(72, 36, 96, 22));
    ShowPage(Page::Report);
}

CrashReportWindow::~CrashReportWindow()
{
    // Detaches every widget from the manager, because the widgets are held by this object's
    // members, not by the manager.
    mManager->RemoveAllChildren(false, false);
}

std::unique_ptr<ButtonWidget> CrashReportWindow::MakeButton(int id, const char* label, Font* font,
                                                            const Rect& place)
{
    auto button = std::make_unique<ButtonWidget>(id, this);
    button->mLabel = label;
    button->SetFont(font);
    button->Resize(place.mX, place.mY, place.mWidth, place.mHeight);
    return button;
}

const char* CrashReportWindow::CaptionOf(Page page)
{
    return WindowOfPage(page).mCaption;
}

Rect CrashReportWindow::ClientAreaOf(Page page)
{
    return WindowOfPage(page).mClientArea;
}

// Clears the manager's children and rebuilds them for `page`. The image is remade only when the
// size changes: Report to Details keeps the 400 by 300 image, while Progress makes a 240 by 64
// one.
void CrashReportWindow::ShowPage(Page page)
{
    mPage = page;
    mManager->RemoveAllChildren(false, false);
    const Rect area = ClientArea();
    if (mScreen->GetWidth() != area.mWidth || mScreen->GetHeight() != area.mHeight)
        mScreen->Create(area.mWidth, area.mHeight);
    const Rect image(0, 0, area.mWidth, area.mHeight);
    // Pointer coordinates map one to one onto the image.
    mManager->SetMouseMapping(image, image);
    mBackground->Resize(0, 0, area.mWidth, area.mHeight);
    mManager->AddChild(mBackground.get());
    mBackground->MarkDirty();
    switch (page)
    {
    case Page::Report:
        mHeading->SetText(kCrashHeading);
        mManager->AddChild(mHeading.get());
        mManager->AddChild(mReportText.get());
        if (mSendButton)
            mManager->AddChild(mSendButton.get());
        mManager->AddChild(mCloseButton.get());
        break;
    case Page::Details:
        mHeading->SetText(kCrashRequest);
        mManager->AddChild(mHeading.get());
        mManager->AddChild(mUserText.get());
        // As on the report page, going on needs a product name to send with.
        mContinueButton->SetDisabled(mUpload.mProductName.empty());
        mManager->AddChild(mContinueButton.get());
        mManager->AddChild(mAbortButton.get());
        mManager->SetFocusWidget(mUserText.get());
        break;
    case Page::Progress:
        mProgress->SetText(mProgressText);
        mManager->AddChild(mProgress.get());
        mManager->AddChild(mProgressAbortButton.get());
        break;
    }
}

void CrashReportWindow::OnButtonReleased(int id)
{
    switch (id)
    {
    case SEND_BUTTON:
        ShowPage(Page::Details);
        break;
    case CLOSE_BUTTON:
    case ABORT_BUTTON:
        mClosed = true;
        break;
    case CONTINUE_BUTTON:
        // The text is cut to kUserTextLimit characters again here, besides the edit's own limit.
        mUpload.mUserText = mUserText->GetText().substr(0, kUserTextLimit);
        // The page changes before the upload starts, so the loop places the progress page before
        // Tick's first poll.
        ShowPage(Page::Progress);
        StartUpload();
        break;
    case PROGRESS_ABORT_BUTTON:
        AbortUpload();
        break;
    default:
        break;
    }
}

void CrashReportWindow::AbortUpload()
{
    // The flag is set before Cancel, so any result that comes after it closes the window instead
    // of offering a retry.
    mUploadAborted = true;
    mTransfer.Cancel();
}

void CrashReportWindow::StartUpload()
{
    // The address goes into the Host header as it stands.
    mTransfer.SendRawRequest(BuildReportRequest(gReportUploadUrl, BuildReportBody(mUpload)));
    mUploading = true;
}

void CrashReportWindow::Tick(uint32_t nowMs)
{
    // Nothing happens off the progress page or when no upload is running.
    if (mPage != Page::Progress || !mUploading)
        return;
    // The dots advance once per 1000 ms and count mDots % 10 pairs, so the 13th step shows "Please
    // Wait . . .".
    if (nowMs - mLastDots >= 1000)
    {
        mLastDots = nowMs;
        ++mDots;
        mProgressText = "Please Wait";
        for (int i = 0; i < mDots % 10; ++i)
            mProgressText += " .";
        mProgress->SetText(mProgressText);
    }
    // The transfer is polled at most once every 20 ms.
    if (nowMs - mLastPoll < 20)
        return;
    mLastPoll = nowMs;
    const int result = mTransfer.PollResult();
    // Idle or busy means the transfer is still waiting.
    if (result == HTTPTransfer::TRANSFER_IDLE || result == HTTPTransfer::TRANSFER_BUSY)
        return;
    mUploading = false;
    // A transfer that failed before the abort reached it ends the window too:
    // trying again would undo the abort.
    if (result == HTTPTransfer::TRANSFER_DONE || result == HTTPTransfer::TRANSFER_CANCELLED || mUploadAborted)
    {
        mClosed = true;
        return;
    }
    // The transfer is cleared before the box, so a retry sends a fresh request.
    mTransfer.Clear();
    if (platform::showMessageBox(nullptr, kCrashConnectFailed, "Connection Failed",
                                 platform::MB_RETRYCANCEL) == platform::IDRETRY)
        StartUpload();
    else
        mClosed = true;
}

// Brings the widgets up to date, then redraws only the dirty ones into the image from Screen().
void CrashReportWindow::Draw()
{
    mManager->UpdateWidgets();
    mManager->DrawDirtyWidgets();
}

// Goes straight to the platform clipboard.
void CrashReportWindow::CopyToClipboard(const std::string& text)
{
    platform::setClipboardText(text);
}

std::string CrashReportWindow::GetClipboardText()
{
    return platform::clipboardText();
}

} // namespace Quib
