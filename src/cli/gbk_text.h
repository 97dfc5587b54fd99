#pragma once
// The GBK conversions live with the answers' texts, which the tool window
// shows in GBK too; the terminal's files name them as before.

#include "answers/gbk_text.h"

namespace quenzar::cli {
using answers::appendUtf8FromGbk;
using answers::convertGbkCharacter;
using answers::convertUtf8Character;
using answers::gbkFromUtf8;
using answers::utf8FromGbk;
}  // namespace quenzar::cli
