#pragma once
// The number box every window of the program types its numbers into: one
// centred line of bold green digits on black. Typing lets only digits, the
// minus sign and the point through; what they mean as a number is the
// parser's matter, so "--1..2" may well be typed.

#include "window/window_layout.h"

namespace quenzar {

inline constexpr EditBoxSettings kNumberBox{
    .multiLine = false,
    .verticalScrollBar = false,
    .align = TextAlign::centre,
    .textColour = {0, 255, 0},
    .backColour = {0, 0, 0},
    .font = {.face = "宋体", .pixelHeight = 20, .bold = true},
    .typedCharacters = "0123456789-.",
};

}  // namespace quenzar
