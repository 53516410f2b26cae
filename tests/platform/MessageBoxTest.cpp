#include "platform/MessageBox.h"

#include "platform/Environment.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace platform;

TEST(MessageBox, HookSeesTheRequestAndAnswers)
{
    MessageBoxRequest seen;
    ScopedMessageBoxHook hook(
        [&](const MessageBoxRequest& r)
        {
            seen = r;
            return IDNO;
        });
    EXPECT_EQ(showMessageBox(nullptr, "Keep it?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.text, "Keep it?");
    EXPECT_EQ(seen.caption, "Question");
    EXPECT_EQ(seen.flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_FALSE(seen.owned);
}

namespace
{

// Nobody chose a button of a box that was not shown, so it answers as Escape
// would: a caller that offers to try again must not be told to.
const struct
{
    uint32_t flags;
    int answer;
} kUnshownAnswers[] = {
    {MB_OK | MB_ICONERROR, IDOK}, {MB_OKCANCEL, IDCANCEL},    {MB_YESNO, IDYES},
    {MB_YESNOCANCEL, IDCANCEL},   {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT}};

class ScopedEnv
{
public:
    ScopedEnv(std::string name, const std::string& value) : mName(std::move(name)), mOld(getEnv(mName))
    {
        setEnv(mName, value);
    }
    ~ScopedEnv() { setEnv(mName, mOld.value_or("")); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string mName;
    std::optional<std::string> mOld;
};

} // namespace

TEST(MessageBox, WithoutAHookATestRunGetsTheEscapeAnswerAtOnce)
{
    for (const auto& c : kUnshownAnswers)
    {
        EXPECT_EQ(escapeMessageBoxAnswer(c.flags), c.answer);
        EXPECT_EQ(showMessageBox(nullptr, "text", "caption", c.flags), c.answer);
    }
}

TEST(MessageBox, ABoxTheDesktopCannotShowAnswersAsEscapeWould)
{
    // A desktop is named, so the box is tried, but there is none to take it.
    ScopedEnv test("ORVELLAN_TEST", "");
    ScopedEnv driver("SDL_VIDEODRIVER", "");
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    ScopedEnv display("DISPLAY", ":64999");
    for (const auto& c : kUnshownAnswers)
        EXPECT_EQ(showMessageBox(nullptr, "text", "caption", c.flags), c.answer) << c.flags;
}
