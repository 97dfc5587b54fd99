#pragma once
// A result line of a run as a CSV row or a JSON Lines record, written
// straight into the output: the fixed record of number texts and labels
// that it is, none of which needs quoting or escaping. What stays the same
// for all the lines of one crystal (its shortest text, its 4-decimal text
// and the labels around them) is put together once per crystal.

#include <string>
#include <string_view>

namespace quenzar::cli {

class ResultWriter;

class ResultRecords {
 public:
  // gbkLine: the window's line; crystalMHz and outputKHz: the working
  // variables it was just made from (finite: crystals are checked, and an
  // output is 500 over a positive period). False when the output refused it.
  bool write(ResultWriter& writer, std::string_view gbkLine, double crystalMHz, double outputKHz);

 private:
  void takeCrystal(double crystalMHz, std::string_view crystalText);

  bool hasCrystal_ = false;
  double crystalMHz_ = 0;
  // crystalMHz,  |  ,crystal,
  std::string csvHead_, csvMiddle_;
  // {"crystalMHz":…,"timerValue":  |  ,"crystal":"…","output":"  |  ","line":"晶振频率:…MHz  定时器值:
  std::string jsonHead_, jsonMiddle_, jsonLine_;
};

}  // namespace quenzar::cli
