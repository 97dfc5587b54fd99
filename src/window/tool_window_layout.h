#pragma once
// The tool window: one page per question beyond the main window's (初值,
// 波特率, 定时器2, 延时), each with its inputs across the top, its result
// lines, the dialect of its code with a 复制 button, and the code. Answers
// follow the typing; nothing here knows a toolkit.

#include "window/window_layout.h"

namespace quenzar {

const WindowLayout& toolWindowLayout();

}  // namespace quenzar
