#pragma once
// The two kinds of control the tool window adds to the shell: a drop-down
// list, whose text is its chosen item, and a read-only box of program text
// (result lines, generated code). Both are edit boxes to control access: a
// handler reads and writes their texts, and a change raises text changed.

#include <QComboBox>
#include <QPlainTextEdit>
#include <span>
#include <string_view>

#include "qt/edit_box.h"
#include "window/window_layout.h"

namespace quenzar::qt {

class DropDownList : public QComboBox, public EditBox {
 public:
  DropDownList(std::span<const std::string_view> items, std::string_view chosen, QWidget* parent);

  QString currentText() const override;
  // Chooses the item of that text; a text that is none of them changes nothing.
  void writeText(const QString& text) override;
  void appendToEnd(const QString& text) override;

 private:
  bool writing_ = false;
};

class CodeBox : public QPlainTextEdit, public EditBox {
 public:
  CodeBox(const EditBoxSettings& settings, QWidget* parent);

  QString currentText() const override;
  void writeText(const QString& text) override;
  void appendToEnd(const QString& text) override;
};

}  // namespace quenzar::qt
