// quenzar-cli gives the window's lines byte for byte: each run through the
// program, with the window's bytes asked for (--encoding gbk), against the
// same run of the handlers on the fakes of the two interfaces, with the
// same texts typed into the same boxes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cli_process.h"
#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "handlers/tolerance_band.h"
#include "seam/control_names.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/result_text.h"
#include "support/started_window.h"

namespace quenzar::testing {
namespace {

// The window as start-up leaves it, on the fakes.
class Window {
 public:
  Window() {
    startWindow(controls);
  }
  // As typing does: the text, then the box's text changed handler if it
  // has one.
  void type(const char* box, const char* text) {
    controls.texts[box] = gbk(text);
    if (box == control::kCentre) onCentreChanged();
    if (box == control::kError) onErrorChanged();
  }
  void choose(const char* mode) {
    for (const char* radio : {"方式0", "方式1", "方式2"}) controls.checked[radio] = radio == std::string(mode);
  }
  const std::string& results() { return controls.texts[std::string(control::kResults)]; }

  FakeControls controls;
  FakeDesktop desktop;
};

struct IdentityCase {
  const char* name;
  std::vector<std::string> args;
  std::function<void(Window&)> inWindow;
};

const IdentityCase kCases[] = {
    {"DefaultSearch", {"search"}, [](Window&) { onSearchStartClicked(); }},
    {"BandFromCentreAndError",
     {"search", "--centre", "38.5", "--error", "0.5", "--start", "23.9", "--end", "24.1"},
     [](Window& w) {
       w.type("中心", "38.5");
       w.type("误差", "0.5");
       w.type("起始晶振", "23.9");
       w.type("结束晶振", "24.1");
       onSearchStartClicked();
     }},
    {"Mode0Table", {"table"}, [](Window&) { onTableStartClicked(); }},
    {"Mode1Table",
     {"table", "--crystal", "11.0592", "--mode", "1"},
     [](Window& w) {
       w.type("固定晶振", "11.0592");
       w.choose("方式1");
       onTableStartClicked();
     }},
    {"Mode2Table",
     {"table", "--mode", "2"},
     [](Window& w) {
       w.choose("方式2");
       onTableStartClicked();
     }},
};

class Identity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(Identity, GbkOutputIsTheWindowsResultsText) {
  const IdentityCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--encoding", "gbk"});
  const CliRun run = runCli(args);
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.err);

  Window window;
  c.inWindow(window);
  ASSERT_FALSE(window.results().empty());
  EXPECT_EQ(window.results().size(), run.out.size());
  EXPECT_TRUE(window.results() == run.out) << "the lines differ from the window's";
}

INSTANTIATE_TEST_SUITE_P(Runs, Identity, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two runs whose bytes every build holds: the same fingerprints here.
TEST(IdentityAnchors, DefaultSearchAndMode2TableHaveTheKnownBytes) {
  expectRunText(runCli({"search", "--encoding", "gbk"}).out, kDefaultSearch);
  expectRunText(runCli({"table", "--mode", "2", "--encoding", "gbk"}).out, kMode2Table);
}

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// The same lines in UTF-8 with this system's line ends: through an
// independent converter they are the window's bytes again.
TEST(Encodings, Utf8IsTheSameTextWithThePlatformsLineEnds) {
  const std::string window = runCli({"table", "--encoding", "gbk"}).out;
  const CliRun run = runCli({"table", "--encoding", "utf-8"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  std::string lines = run.out;
  std::string crlf;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find(kLineEnd, at);
    ASSERT_NE(std::string::npos, end) << "the last line has no line end";
    crlf += lines.substr(at, end - at) + "\r\n";
    at = end + kLineEnd.size();
  }
  EXPECT_TRUE(gbk(crlf) == window);
}

// -o writes exactly what standard output would have had, in place of the
// old file.
TEST(OutputFile, HoldsTheSameBytesAsStandardOutput) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quenzar-cli-identity.txt";
  std::ofstream(file, std::ios::binary) << "an older and much longer text than the results\r\n";
  const CliRun run = runCli({"search", "--encoding", "gbk", "-o", file.string()});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ("", run.out);
  std::ifstream in(file, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::filesystem::remove(file);
  expectRunText(written, kDefaultSearch);
}

}  // namespace
}  // namespace quenzar::testing
