#pragma once
// A one-line edit box as a layout describes it: alignment, colours, font, a
// filter on typed characters, and digits centred in the layout's row.

#include <QLineEdit>

#include "qt/edit_box.h"
#include "window/window_layout.h"

namespace quenzar::qt {

class SingleLineEdit : public QLineEdit, public EditBox {
 public:
  SingleLineEdit(const EditBoxSettings& settings, QWidget* parent);

  QString currentText() const override;
  void writeText(const QString& text) override;
  void appendToEnd(const QString& text) override;

  // Whether typing may enter c: control characters always, others when the
  // layout lists them (or lists nothing).
  bool acceptsTyped(QChar c) const;

  // Moves the text up or down so that digits sit in the middle of the box.
  // The box keeps its layout row whatever its font: the text is fitted to
  // the box, never the box to the text, so no box covers the label below
  // it. Run when the box is placed and whenever its font changes.
  void centreDigits();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString filtered(const QString& typed) const;

  QString typedCharacters_;
  bool writing_ = false;
};

}  // namespace quenzar::qt
