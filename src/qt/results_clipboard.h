#pragma once
// The clipboard of the toolkit as the multi-line box uses it. A copy puts a
// snapshot of the box's text there, which costs nothing however large the
// selection; the text is converted from GBK only when a program asks for
// it. A paste in this program takes the snapshot back unconverted.

#include <QClipboard>
#include <QMimeData>
#include <QString>
#include <optional>

#include "box/text_box.h"

namespace quenzar::qt {

// Clipboard data holding a snapshot of a box's GBK text.
class SnapshotMimeData : public QMimeData {
  Q_OBJECT

 public:
  explicit SnapshotMimeData(TextSnapshot text);
  const TextSnapshot& snapshot() const { return text_; }

  bool hasFormat(const QString& mimeType) const override;
  QStringList formats() const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  TextSnapshot text_;
  mutable std::optional<QString> converted_;
};

// The clipboard, or on X11 the selection that a middle click pastes.
class ToolkitClipboard : public BoxClipboard {
 public:
  explicit ToolkitClipboard(QClipboard::Mode mode = QClipboard::Clipboard) : mode_(mode) {}
  void put(TextSnapshot text) override;
  std::optional<ClipboardText> get() override;
  bool hasText() override;

 private:
  QClipboard::Mode mode_;
};

}  // namespace quenzar::qt
