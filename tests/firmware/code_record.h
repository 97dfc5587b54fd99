#pragma once
// Test helper: the record of a command's JSON Lines that carries the code.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace quenzar::testing {

inline nlohmann::json codeRecord(const std::string& jsonLines) {
  std::istringstream lines(jsonLines);
  std::string line;
  while (std::getline(lines, line)) {
    nlohmann::json record = nlohmann::json::parse(line);
    if (record.contains("code")) return record;
  }
  return {};
}

}  // namespace quenzar::testing
