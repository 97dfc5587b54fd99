/*
 * Writes each result line of a run as a record built straight from the line's own texts.
 * splitResultLine cuts out the crystal, timer value and output texts. The pieces that depend only
 * on the crystal are built by takeCrystal and reused until the crystal changes.
 */
#include "cli/result_records.h"

#include "cli/json_record.h"
#include "cli/result_fields.h"
#include "cli/result_writer.h"

namespace quenzar::cli {

// The crystal's texts are copied into the cached pieces, so the line they came from need not
// outlive the call.
void ResultRecords::takeCrystal(double crystalMHz, std::string_view crystalText) {
  hasCrystal_ = true;
  crystalMHz_ = crystalMHz;
  const NumberText number(crystalMHz);
  csvHead_.assign(number.view()).append(",");
  csvMiddle_.assign(",").append(crystalText).append(",");
  jsonHead_.assign("{\"crystalMHz\":").append(number.view()).append(",\"timerValue\":");
  jsonMiddle_.assign(",\"crystal\":\"").append(crystalText).append("\",\"output\":\"");
  jsonLine_.assign("\",\"line\":\"").append(kUtf8CrystalLabel).append(crystalText).append(kUtf8TimerLabel);
}

bool ResultRecords::write(ResultWriter& writer, std::string_view gbkLine, double crystalMHz, double outputKHz) {
  const ResultFields fields = splitResultLine(gbkLine);
  // Rebuilt on the first line and whenever the crystal's double differs from the cached one in any
  // way.
  if (!hasCrystal_ || crystalMHz != crystalMHz_) takeCrystal(crystalMHz, fields.crystal);
  const NumberText output(outputKHz);
  // crystalMHz,timerValue,outputKHz,crystal,output
  if (writer.format() == OutputFormat::csv) {
    return writer.plainRecord({csvHead_, fields.timerValue, ",", output.view(), csvMiddle_, fields.output});
  }
  // {"crystalMHz":…,"timerValue":…,"outputKHz":…,"crystal":"…","output":"…","line":"…"}
  return writer.plainRecord({jsonHead_, fields.timerValue, ",\"outputKHz\":", output.view(), jsonMiddle_,
                             fields.output, jsonLine_, fields.timerValue, kUtf8OutputLabel, fields.output,
                             kUtf8LineTail, "\"}"});
}

}  // namespace quenzar::cli
