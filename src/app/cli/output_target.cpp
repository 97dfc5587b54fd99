/*
 * Builds the message for a file that could not be written from its path and the reason.
 */
#include "app/cli/output_target.h"

namespace quenzar::cli {

std::string fileFailure(std::string_view utf8Path, std::string_view reason) {
  return "无法写入 " + std::string(utf8Path) + "：" + std::string(reason);
}

}  // namespace quenzar::cli
