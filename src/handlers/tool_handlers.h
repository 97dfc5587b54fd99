#pragma once
// The tool window's handlers. Each page answers as its inputs change: it
// reads them through control access, asks the answers layer (the same
// procedures quenzar-cli prints) and writes the result lines and the code
// into the page's two boxes, GBK with CR LF line ends. An input that gives
// no answer (a crystal of 0, an interval beyond the timer's reach, a delay
// longer than one routine) puts what is wrong, in Chinese, where the lines
// would be; a count too short for its interrupt keeps its lines and says
// why there is no code. Nothing opens a box while the user types.

namespace quenzar {

// Created: every page answers its initial inputs.
void onToolWindowCreated();

// Text changed of a page's inputs and its dialect list.
void onReloadAsked();
void onBaudAsked();
void onTimer2Asked();
void onDelayAsked();

// 复制: the page's code onto the clipboard (nothing when it has none).
void onReloadCopyClicked();
void onBaudCopyClicked();
void onTimer2CopyClicked();
void onDelayCopyClicked();

}  // namespace quenzar
