#pragma once
// The window's controls as the command line fills them: each box holds the
// layout's initial text until an option types another into it, radio
// buttons are checked as options choose, and buttons are clicked, so the
// very handlers of the window run on them. Nothing is drawn. The results
// box holds nothing: each line a run appends goes on to the run's observer
// at once, so memory stays flat for a run of any size; the title goes there
// too, as the run's progress.

#include <map>
#include <string>
#include <string_view>

#include "seam/control_access.h"
#include "window/event_dispatch.h"
#include "window/window_layout.h"

namespace quenzar::cli {

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // One result line, GBK with its CR LF. False stops the run.
  virtual bool resultLine(std::string_view gbkLine) = 0;
  // The window title, as the run sets it.
  virtual void title(std::string_view gbkTitle) = 0;
};

class CliControls : public Controls {
 public:
  // Attached for the life of the object; texts from the layout, then the
  // window's created event.
  explicit CliControls(const WindowLayout& layout);
  ~CliControls() override;
  CliControls(const CliControls&) = delete;
  CliControls& operator=(const CliControls&) = delete;

  std::string text(std::string_view control) override;
  void setText(std::string_view control, std::string_view gbk) override;
  bool isChecked(std::string_view control) override;
  bool appendToEnd(std::string_view control, std::string_view gbk) override;
  bool holdsAppendedText(std::string_view) override { return false; }

  // As a click on the radio button would: it is checked, the others of its
  // group box are not.
  void checkRadio(std::string_view radioButton);
  // The button's clicked event, dispatched as the window dispatches it.
  void click(std::string_view button);

  void observe(RunObserver* observer) { observer_ = observer; }

 private:
  const WindowLayout& layout_;
  EventDispatcher dispatcher_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> checked_;
  RunObserver* observer_ = nullptr;
};

}  // namespace quenzar::cli
