/*
 * Checks two probes of the graphics driver. fileYear gives the calendar year of a file's last
 * write, or 0 for a missing file or an empty path. readGlDriverFacts, with no GL context current,
 * knows neither the video memory (-1) nor the driver year (0).
 */
#include "platform/GlDriverFacts.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

TEST(GlDriverFactsTest, DriverYearComesFromTheFilesDate)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orvellan-driver-year.so";
    std::ofstream(file) << "driver";
    // Mid-year, so that no time zone moves it into another year.
    const auto june2001 = std::chrono::sys_days{std::chrono::year{2001} / 6 / 15};
    // The write time is set as the filesystem clock's now minus an age measured on the system
    // clock, because the two clocks need not share an epoch; only the difference carries over.
    const auto age = std::chrono::system_clock::now() - june2001;
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() -
                  std::chrono::duration_cast<std::filesystem::file_time_type::duration>(age));
    EXPECT_EQ(platform::fileYear(file.string()), 2001);
    std::filesystem::remove(file);
    EXPECT_EQ(platform::fileYear(file.string()), 0);
    EXPECT_EQ(platform::fileYear(""), 0);
}

TEST(GlDriverFactsTest, WithoutAContextNothingIsKnown)
{
    for (const bool desktopGl : {true, false})
    {
        const platform::GlDriverFacts facts = platform::readGlDriverFacts(desktopGl);
        EXPECT_EQ(facts.videoMemoryBytes, -1);
        EXPECT_EQ(facts.driverYear, 0);
    }
}

} // namespace
