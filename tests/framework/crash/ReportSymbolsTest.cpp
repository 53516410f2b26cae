#include "framework/crash/ReportSymbols.h"

#include <gtest/gtest.h>

using namespace Quib;

TEST(ReportSymbols, StackPlacesBecomeFunctionsWithTheirLines)
{
    const std::string report = "Exception: Access Violation (code 0xc0000005) at address 1000 in thread 1\r\n"
                               "Module: game\r\n"
                               "Logical Address: 0002:00000108\r\n"
                               "\r\n"
                               "1100  7000  0002:00000108 game\r\n"
                               "1200  7010  0002:00000200 game\r\n"
                               "1400  7030  0002:000001B1 game\r\n"
                               "1300  7020  0001:00000300 unknown.so\r\n"
                               "\r\n"
                               "Modules:\r\n"
                               "1000 /opt/game\r\n";
    // The module's line records: Explode() starts at 0xFC on line 40, line 42
    // (some of it under a discriminator) runs from 0xFE to 0x10F; Fizzle() has
    // no line records; Later() is line 7 from 0x1F0 on, its first line record.
    const auto answer = [](unsigned long offset) -> std::string
    {
        if (offset >= 0xFC && offset < 0xFE)
            return "Explode()\n/src/bomb.cpp:40\n";
        if (offset >= 0xFE && offset < 0x104)
            return "Explode()\n/src/bomb.cpp:42\n";
        if (offset >= 0x104 && offset < 0x110)
            return "Explode()\n/src/bomb.cpp:42 (discriminator 2)\n";
        if (offset >= 0x1F0 && offset < 0x240)
            return "Later()\n/src/later.cpp:7\n";
        return "??\n??:0\n";
    };
    std::vector<std::vector<unsigned long>> asked;
    const std::string resolved = ResolveReportSymbols(
        report,
        [&](const std::string& module, const std::vector<unsigned long>& offsets, std::string& output)
        {
            EXPECT_EQ(module, "/opt/game");
            asked.push_back(offsets);
            for (unsigned long offset : offsets)
                output += answer(offset);
            return true;
        },
        [](const std::string& module, std::string& output)
        {
            EXPECT_EQ(module, "/opt/game");
            output = "                 U puts\n"
                     "00000000000000fc T Explode()\n"
                     "0000000000000150 d table\n"
                     "0000000000000180 t (anonymous namespace)::Fizzle(int)\n"
                     "00000000000001f0 T Later()\n";
            return true;
        });
    // The faulting address is taken as it is; return addresses one before,
    // inside the call that made them: the function is the one the call was
    // made from, its distance that of the address shown.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], (std::vector<unsigned long>{0x108, 0x1FF, 0x1B0}));
    // The line's distance counts from where its code starts, as the function's does.
    EXPECT_NE(resolved.find("1100  7000  Explode()+0xC\r\n    /src/bomb.cpp line 42 +0xA game\r\n"),
              std::string::npos)
        << resolved;
    EXPECT_NE(resolved.find("1200  7010  Later()+0x10\r\n    /src/later.cpp line 7 +0x10 game\r\n"),
              std::string::npos)
        << resolved;
    EXPECT_NE(resolved.find("1400  7030  (anonymous namespace)::Fizzle(int)+0x31 game\r\n"),
              std::string::npos)
        << resolved;
    EXPECT_NE(resolved.find("1300  7020  0001:00000300 unknown.so\r\n"), std::string::npos);
    EXPECT_EQ(ErrorTitleOf(report), "Exception at 0002:00000108");
    EXPECT_EQ(ErrorTitleOf("nothing"), "Exception");
}
