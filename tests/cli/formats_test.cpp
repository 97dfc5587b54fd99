// CSV and JSON records read back: each record's numbers make the window's
// line again, and they are the doubles the window held, not the rounded
// texts.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/float_environment.h"
#include "calc/result_line.h"
#include "cli_process.h"
#include "support/result_text.h"
#include "text/format_number.h"

namespace quenzar::testing {
namespace {

std::vector<std::string> recordsOf(const std::string& out) {
  std::vector<std::string> records;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    records.push_back(line);
  }
  return records;
}

std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

// The double a decimal text stands for, read exactly: from_chars where the
// standard library has it for doubles, the C library's strtod (exact in
// glibc, which the libraries without it run on here) elsewhere.
double exactly(const std::string& text) {
  double value = 0;
#ifdef __cpp_lib_to_chars
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(text.data() + text.size(), result.ptr) << text;
#else
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(text.c_str() + text.size(), end) << text;
#endif
  return value;
}

class Formats : public ::testing::Test {
 protected:
  void SetUp() override {
    setFloatingPointState();
    windowLines = linesOf(runCli({"search", "--encoding", "gbk"}).out);
    ASSERT_EQ(kDefaultSearch.lines, windowLines.size());
  }
  std::vector<std::string> windowLines;
};

TEST_F(Formats, CsvRowsMakeTheWindowsLinesAgain) {
  const CliRun run = runCli({"search", "--format", "csv"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::vector<std::string> rows = recordsOf(run.out);
  ASSERT_EQ(windowLines.size() + 1, rows.size());
  EXPECT_EQ("crystalMHz,timerValue,outputKHz,crystal,output", rows.front());
  for (std::size_t i = 0; i < windowLines.size(); ++i) {
    const std::vector<std::string> cells = cellsOf(rows[i + 1]);
    ASSERT_EQ(5u, cells.size()) << rows[i + 1];
    const double crystal = exactly(cells[0]), output = exactly(cells[2]);
    ASSERT_EQ(windowLines[i], formatResultLine(crystal, std::stoi(cells[1]), output)) << rows[i + 1];
    EXPECT_EQ(formatFixed(crystal, 4), cells[3]);
    EXPECT_EQ(formatFixed(output, 4), cells[4]);
  }
  // The first hit as the window holds it, which only the tolerance lets in.
  EXPECT_EQ("23.939999999998975,231,39.89999999999829,23.9400,39.9000", rows[1]);
}

TEST_F(Formats, JsonRecordsMakeTheWindowsLinesAgain) {
  const CliRun run = runCli({"search", "--format", "json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::vector<std::string> records = recordsOf(run.out);
  ASSERT_EQ(windowLines.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const nlohmann::json record = nlohmann::json::parse(records[i]);
    const double crystal = record.at("crystalMHz"), output = record.at("outputKHz");
    ASSERT_EQ(windowLines[i], formatResultLine(crystal, record.at("timerValue"), output)) << records[i];
    EXPECT_EQ(formatFixed(output, 4), record.at("output"));
  }
  const nlohmann::json first = nlohmann::json::parse(records.front());
  EXPECT_EQ(23.939999999998975, first.at("crystalMHz").get<double>());
  EXPECT_EQ("晶振频率:23.9400MHz  定时器值:231  输出频率:39.9000KHz", first.at("line"));
}

TEST_F(Formats, BandAndReloadRecordsReadBack) {
  const std::vector<std::string> band = recordsOf(runCli({"band", "--error", "0.01", "--format", "csv"}).out);
  ASSERT_EQ(2u, band.size());
  EXPECT_EQ("40,40,40.00,40.00", band[1]);

  // 11.0592 MHz at 1.8 KHz: a flip every 256 cycles, exact in each mode.
  const CliRun reload =
      runCli({"reload", "--crystal", "11.0592", "--output", "1.8", "--format", "json", "--code", "keil"});
  ASSERT_EQ(0, reload.exitCode) << reload.err;
  const std::vector<std::string> records = recordsOf(reload.out);
  ASSERT_EQ(3u, records.size());
  const nlohmann::json mode0 = nlohmann::json::parse(records[0]);
  EXPECT_EQ(0, mode0.at("mode"));
  EXPECT_EQ(2, mode0.at("hardwareMode"));
  EXPECT_EQ("exact", mode0.at("side"));
  EXPECT_EQ(0, mode0.at("timerValue"));
  EXPECT_EQ(256, mode0.at("cycles"));
  EXPECT_EQ("1.8000", mode0.at("output"));
  EXPECT_NE(std::string::npos, mode0.at("code").get<std::string>().find("TH0 = 0x00;"));
  EXPECT_EQ(65280, nlohmann::json::parse(records[1]).at("timerValue"));
  EXPECT_EQ(7936, nlohmann::json::parse(records[2]).at("timerValue"));

  // Below every output of one 8-bit count: the divider's record follows.
  const std::vector<std::string> divided =
      recordsOf(runCli({"reload", "--crystal", "12", "--interval", "1ms", "--mode", "0", "--format", "csv"}).out);
  ASSERT_EQ(3u, divided.size());
  // The question closes each row: crystal, wanted output, interval, clocks.
  EXPECT_EQ("0,2,256,divided,6,0x06,0x06,0x06,0.5,0.5000,0,0.0000,4,1000,false,12,0.5,1000,12", divided[2]);
  EXPECT_EQ("0,2,256,above,0,0x00,0x00,0x00,1.953125,1.9531,290.625,+290.6250,1,256,true,12,0.5,1000,12", divided[1]);
}

}  // namespace
}  // namespace quenzar::testing
