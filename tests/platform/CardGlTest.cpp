/*
 * Checks the rules that tell whether GL on the graphics card is possible without loading GL. A
 * table of facts is checked against the expected answers, then the reading of the software
 * switch's text. Last come facts read from a real window with the switch set and cleared, the
 * variable restored afterwards.
 */
#include "platform/CardGl.h"

#include "platform/Environment.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

namespace
{

TEST(CardGl, KnownSoftwareOnlyWithoutLoadingGl)
{
    // As the case names show, the facts are, in order: an X server, direct rendering, software
    // asked, and a vendor driver installed. Card GL is refused on an X server without direct
    // rendering, and when software is asked unless a vendor driver ignores the request.
    const struct
    {
        const char* mName;
        platform::CardGlFacts mFacts;
        bool mPossible;
    } cases[] = {
        {"no X server, nothing asked", {}, true},
        {"an X server with direct rendering", {true, true, false, false}, true},
        {"an X server without direct rendering (a virtual frame buffer, a remote screen)",
         {true, false, false, false},
         false},
        {"the same with a vendor driver installed", {true, false, false, true}, false},
        {"software asked for", {false, false, true, false}, false},
        {"software asked for on an X server with direct rendering", {true, true, true, false}, false},
        {"software asked for where a vendor driver ignores it", {true, true, true, true}, true},
    };
    for (const auto& c : cases)
    {
        // The trace names the failing case, since one loop covers them all.
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(platform::cardGlPossible(c.mFacts), c.mPossible);
    }
}

TEST(CardGl, SoftwareSwitchReadsAsTheLoaderReadsIt)
{
    for (const char* on : {"1", "true", "TRUE", "yes", "Y"})
        EXPECT_TRUE(platform::softwareSwitchOn(on)) << on;
    for (const char* off : {"0", "false", "no", "", "2", "on", "t", "11"})
        EXPECT_FALSE(platform::softwareSwitchOn(off)) << off;
    EXPECT_FALSE(platform::softwareSwitchOn(nullptr));
}

// Read from the window's display and the environment; a window that no X
// server shows (the tests' dummy display) tells nothing of direct rendering.
TEST(CardGl, FactsOfAWindowFollowTheSwitch)
{
    // Saved before any change. It is restored with an empty string when it had been unset, so the
    // variable then ends set but empty.
    const auto saved = platform::getEnv("LIBGL_ALWAYS_SOFTWARE");
    platform::Window window;
    ASSERT_TRUE(window.create("GL facts", 64, 48, false));
    platform::setEnv("LIBGL_ALWAYS_SOFTWARE", "1");
    const platform::CardGlFacts asked = platform::cardGlFacts(window);
    platform::setEnv("LIBGL_ALWAYS_SOFTWARE", "");
    const platform::CardGlFacts unasked = platform::cardGlFacts(window);
    platform::setEnv("LIBGL_ALWAYS_SOFTWARE", saved.value_or(""));
    // The dummy display has no X server, so with the switch cleared the facts match the table's
    // first case and card GL stays possible.
    EXPECT_FALSE(asked.xServer);
    EXPECT_TRUE(asked.softwareAsked);
    EXPECT_FALSE(unasked.softwareAsked);
    EXPECT_TRUE(platform::cardGlPossible(unasked));
}

} // namespace
