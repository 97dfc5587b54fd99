/*
 * Puts a box's GBK snapshot on the toolkit clipboard as a mime object offering only plain text,
 * converted to Unicode on the first request and kept. Reading the clipboard back returns that
 * snapshot unconverted when the data is this program's own object, and otherwise takes the foreign
 * text converted to GBK.
 */
#include "qt/results_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QStringDecoder>

#include "qt/gbk_text.h"

namespace quenzar::qt {
namespace {

const QString kPlainText = QStringLiteral("text/plain");

}  // namespace

SnapshotMimeData::SnapshotMimeData(TextSnapshot text) : text_(std::move(text)) {}

bool SnapshotMimeData::hasFormat(const QString& mimeType) const { return mimeType == kPlainText; }

QStringList SnapshotMimeData::formats() const { return {kPlainText}; }

// Any other type gets an empty variant. The converted text is kept in the mutable member, so later
// requests return the same string without decoding again.
QVariant SnapshotMimeData::retrieveData(const QString& mimeType, QMetaType) const {
  if (mimeType != kPlainText) return {};
  if (!converted_) {
    // Piece by piece through one decoder, which carries a character cut
    // between two pieces over to the next.
    QStringDecoder decoder("GBK");
    QString text;
    text.reserve(static_cast<qsizetype>(text_.size()));
    text_.forEachPiece([&](std::string_view piece) {
      text += decoder.decode(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
    });
    converted_ = std::move(text);
  }
  return *converted_;
}

void ToolkitClipboard::put(TextSnapshot text) {
  // The clipboard takes ownership of the new object and deletes the one it replaces.
  QApplication::clipboard()->setMimeData(new SnapshotMimeData(std::move(text)), mode_);
}

std::optional<ClipboardText> ToolkitClipboard::get() {
  const QMimeData* data = QApplication::clipboard()->mimeData(mode_);
  if (data == nullptr) return std::nullopt;
  // Data from this program's own copy comes back as its snapshot with the flag set, so no
  // conversion happens either way.
  if (const auto* own = qobject_cast<const SnapshotMimeData*>(data)) {
    return ClipboardText{true, own->snapshot(), {}};
  }
  if (!data->hasText()) return std::nullopt;
  return ClipboardText{false, {}, toGbk(data->text())};
}

bool ToolkitClipboard::hasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData(mode_);
  return data != nullptr && data->hasText();
}

}  // namespace quenzar::qt
