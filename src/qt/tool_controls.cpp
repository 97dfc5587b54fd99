#include "qt/tool_controls.h"

#include "qt/gbk_text.h"
#include "qt/look.h"

namespace quenzar::qt {

DropDownList::DropDownList(std::span<const std::string_view> items, std::string_view chosen, QWidget* parent)
    : QComboBox(parent) {
  setEditable(false);
  for (const std::string_view item : items) addItem(fromUtf8(item));
  setCurrentText(fromUtf8(chosen));
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!writing_) raiseTextChanged();
  });
}

QString DropDownList::currentText() const { return QComboBox::currentText(); }

void DropDownList::writeText(const QString& text) {
  writing_ = true;
  if (const int index = findText(text, Qt::MatchExactly); index >= 0) setCurrentIndex(index);
  writing_ = false;
  raiseTextChanged();
}

// A list takes no text of its own.
void DropDownList::appendToEnd(const QString&) { raiseTextChanged(); }

// Lines are kept whole and scrolled sideways, so code reads as it will
// be pasted; Tab moves on rather than typing into a box that takes no text.
CodeBox::CodeBox(const EditBoxSettings& settings, QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(settings.verticalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setFont(fontFor(settings.font));
}

QString CodeBox::currentText() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void CodeBox::writeText(const QString& text) {
  QString plain = text;
  plain.remove(QLatin1Char('\r'));
  setPlainText(plain);
  raiseTextChanged();
}

void CodeBox::appendToEnd(const QString& text) {
  QString plain = toPlainText() + text;
  plain.remove(QLatin1Char('\r'));
  setPlainText(plain);
  raiseTextChanged();
}

}  // namespace quenzar::qt
