/*
 * Checks the text a LeakTable builds from the blocks still registered with it, and what a table
 * does with that text when it goes out of scope. The first test calls ReportText with a fixed
 * time, so its result can be compared as a whole. The fixture moves the process into a temporary
 * folder, because the report file has a relative name, and clears the static report switch
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "engine/base/LeakTable.h"

namespace fs = std::filesystem;

namespace {

using namespace Lumo;

const char kDashes[] = "-----------------------------------------------------------\n";

TEST(LeakTableTest, ReportsBlocksInAddressOrderWithTheirTotal) {
  LeakTable table;
  const std::string time = "Mon Jan  1 00:00:00 2024\n";
  EXPECT_EQ(table.ReportText(time), "Memory Leak Report for Mon Jan  1 00:00:00 2024\n\n" + std::string(kDashes) +
                                        "Total Unfreed: 0 bytes (0KB)\n\n");

  // Added first but expected last, so the order must come from the address and not from insertion.
  table.AddBlock(0xFFFF'FFFF'0000u, 2048, "big.cpp", 3);  // an address above 32 bits
  table.AddBlock(0x2000, 2, "b.cpp", 20);
  table.AddBlock(0x1000, 1, "a.cpp", 10);
  table.AddBlock(0x3000, 5, "freed.cpp", 1);
  table.RemoveBlock(0x3000);
  // The removed block is missing from both lines and sum: 1 + 2 + 2048 = 2051 bytes, shown as 2
  // whole KB.
  EXPECT_EQ(table.ReportText(time),
            "Memory Leak Report for Mon Jan  1 00:00:00 2024\n\n"
            "a.cpp(10) : Leak 1 byte\n"
            "b.cpp(20) : Leak 2 bytes\n"
            "big.cpp(3) : Leak 2048 bytes\n" +
                std::string(kDashes) + "Total Unfreed: 2051 bytes (2KB)\n\n");
}

class LeakReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    LeakTable::SetReportSwitch(false);
    fs::current_path(previous_);
  }
  static std::string ReportFile() {
    std::ifstream file("mem_leaks.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  TempFolder temp_;
  // Initialized from temp_, so temp_ must stay declared before it.
  const fs::path folder_ = temp_.Path();
  fs::path previous_;
};

TEST_F(LeakReportTest, WritesTheFileAndStandardErrorOnlyWhenSwitchedOn) {
  {
    LeakTable quiet;
    quiet.AddBlock(0x10, 4, "x.cpp", 1);
  }
  EXPECT_FALSE(fs::exists("mem_leaks.txt"));

  LeakTable::SetReportSwitch(true);
  testing::internal::CaptureStderr();
  {
    // The inner scope ends the table's life before the output is read, since that is what writes
    // the report.
    LeakTable table;
    table.AddBlock(0x10, 4, "x.cpp", 1);
  }
  const std::string debugger = testing::internal::GetCapturedStderr();
  const std::string file = ReportFile();
  EXPECT_EQ(file.rfind("Memory Leak Report for ", 0), 0u);
  EXPECT_NE(file.find("\n\nx.cpp(1) : Leak 4 bytes\n"), std::string::npos);
  EXPECT_EQ(debugger, "\n" + file);
}

}  // namespace
