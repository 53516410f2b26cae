/*
 * Checks which yes/no questions about hardware acceleration the application asks, and whether 3D
 * stays on afterwards. Each case builds a fresh application and sets five conditions: 3D switched
 * this session, 3D on, the tester's recommendation, a failed frame, and screen-saver mode. It then
 * records every message box through a scoped hook that gives the case's answer. The second test
 * leaves the conditions set and lets the application's destruction ask.
 */
#include "framework/display/DDInterface.h"
#include "platform/MessageBox.h"
#include "tests/framework/app/AppLifeSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace applife;

namespace
{

// Only prefixes of the shown texts, compared against the start of each message.
constexpr const char* kSwitchedOn = "Hardware Acceleration was switched on during this session.";
constexpr const char* kNotWorking = "Hardware Acceleration may not have been working correctly";

// What one run asked, in order, and whether 3D was still on after the answers.
struct ExitRun
{
    std::vector<platform::MessageBoxRequest> mAsked;
    bool m3DAfter = false;
};

// One row of conditions, the answer given to every box, the expected message prefixes, and the
// expected 3D state afterwards.
struct ExitCase
{
    const char* mName;
    bool mSwitched;
    bool m3DOn;
    bool mRecommended;
    bool mFrameFailed;
    bool mScreenSaver;
    int mAnswer;
    std::vector<const char*> mExpected;
    bool m3DAfter;
};

// The settings key stays unset, as the game leaves it, so every "Is3D" read fails.
ExitRun AskAtExit(const ExitCase& c)
{
    LifeApp app;
    app.mCompanyName = "Orvellan";
    app.mCommandLine.mScreenSaverMode = c.mScreenSaver;
    app.Init();
    auto& display = *app.mDDInterface;
    display.mD3DTester = std::make_unique<Quib::D3DTester>();
    // "Not recommended" is only a non-empty tester warning; recommended cases leave the tester as
    // constructed.
    if (!c.mRecommended)
        display.mD3DTester->mWarning = "Low video memory.";
    display.mIs3D = c.m3DOn;
    app.mIs3DSwitched = c.mSwitched;
    // A non-empty global error stands for a failed frame; being global, it is cleared again below
    // so later cases start clean.
    Quib::gLast3DError = c.mFrameFailed ? "DrawPrimitive: device lost" : "";

    ExitRun run;
    {
        platform::ScopedMessageBoxHook hook(
            [&](const platform::MessageBoxRequest& request)
            {
                run.mAsked.push_back(request);
                return c.mAnswer;
            });
        app.AskHardwareAccelerationQuestions();
    }
    // Read before the reset below overwrites it.
    run.m3DAfter = display.mIs3D;
    // The exit itself has asked already.
    app.mIs3DSwitched = false;
    Quib::gLast3DError.clear();
    display.mIs3D = false;
    return run;
}

TEST(QuibAppBaseExitQuestionsTest, TheQuestionsFollowWhatHappenedToTheHardwarePath)
{
    using platform::IDNO;
    using platform::IDYES;
    // Fields run name, switched, 3D on, recommended, frame failed, screen saver, answer, expected,
    // 3D after. In the second row, 3D was switched on against the advice and a frame failed;
    // answering No to the switched-on question alone turns 3D off.
    const ExitCase cases[] = {
        {"3D switched on, not recommended, kept",
         true,
         true,
         false,
         false,
         false,
         IDYES,
         {kSwitchedOn},
         true},
        {"3D switched on, not recommended, refused",
         true,
         true,
         false,
         true,
         false,
         IDNO,
         {kSwitchedOn},
         false},
        {"3D switched off again, a frame failed",
         true,
         false,
         false,
         true,
         false,
         IDNO,
         {kNotWorking},
         false},
        {"3D switched on and recommended", true, true, true, false, false, IDNO, {}, true},
        {"3D recommended, a frame failed", true, true, true, true, false, IDNO, {kNotWorking}, true},
        {"3D never switched, a frame failed", false, true, true, true, false, IDYES, {kNotWorking}, true},
        {"nothing happened", false, true, false, false, false, IDNO, {}, true},
        {"a screen saver is never asked about failed frames", false, true, true, true, true, IDNO, {}, true},
    };
    for (const ExitCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const ExitRun run = AskAtExit(c);
        // Asserted so the loop below never indexes past the expected list.
        ASSERT_EQ(run.mAsked.size(), c.mExpected.size());
        for (size_t i = 0; i < run.mAsked.size(); ++i)
        {
            // An rfind from position 0 that returns 0 means the text starts with the expected
            // prefix.
            EXPECT_EQ(run.mAsked[i].text.rfind(c.mExpected[i], 0), 0u) << run.mAsked[i].text;
            // The caption is built from the company name set in AskAtExit.
            EXPECT_EQ(run.mAsked[i].caption, "Orvellan Hardware Acceleration Confirmation");
            EXPECT_EQ(run.mAsked[i].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
        }
        EXPECT_EQ(run.m3DAfter, c.m3DAfter);
    }
}

// The question comes when the application object goes, after the window has been hidden.
TEST(QuibAppBaseExitQuestionsTest, TheApplicationAsksWhenItIsDestroyed)
{
    std::vector<platform::MessageBoxRequest> asked;
    // Installed outside the application's scope, so it is still in place when app is destroyed at
    // the closing brace.
    platform::ScopedMessageBoxHook hook(
        [&](const platform::MessageBoxRequest& request)
        {
            asked.push_back(request);
            return platform::IDNO;
        });
    {
        LifeApp app;
        app.Init();
        app.mDDInterface->mD3DTester = std::make_unique<Quib::D3DTester>();
        app.mDDInterface->mD3DTester->mWarning = "Unsupported video card: fakegl";
        app.mDDInterface->mIs3D = true;
        app.mIs3DSwitched = true;
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text.rfind(kSwitchedOn, 0), 0u);
}

} // namespace
