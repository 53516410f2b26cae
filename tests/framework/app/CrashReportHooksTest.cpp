#include "framework/app/CrashReportHooks.h"

#include <gtest/gtest.h>

using namespace Quib;

namespace
{

// The lines are cut whole at the capacity, so that what the report's process
// reads back is never half a field; a demo path with a line end in it is
// left out rather than read back as another line.
TEST(CrashReportHooksTest, TheLinesAreCutWholeAndReadBack)
{
    const std::map<std::string, std::string> fields = {{"a", "1"}, {"b", std::string(40, 'x')}};
    const std::string all = CrashReportHookLines(fields, "/tmp/x.dmo", 1000);
    EXPECT_EQ(all, "Upload Field: a=1\r\nUpload Field: b=" + std::string(40, 'x') +
                       "\r\nAttached Demo: /tmp/x.dmo\r\n");
    const std::string cut = CrashReportHookLines(fields, "/tmp/x.dmo", 50);
    EXPECT_EQ(cut, "Upload Field: a=1\r\nAttached Demo: /tmp/x.dmo\r\n");
    EXPECT_EQ(CrashReportHookLines({}, "/tmp/a\nUpload Field: forged=1", 1000), "");

    std::string report = "Exception: x\r\nVersion: 1\r\n" + all + "Demo: playing\r\n";
    EXPECT_EQ(TakeReportFields(report), fields);
    EXPECT_EQ(report, "Exception: x\r\nVersion: 1\r\nAttached Demo: /tmp/x.dmo\r\nDemo: playing\r\n");
    EXPECT_EQ(ReportDemoFile(report), "/tmp/x.dmo");
    EXPECT_EQ(ReportDemoFile("No Attached Demo: here\r\n"), "");
}

} // namespace
