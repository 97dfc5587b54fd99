#include "qt/multi_line_edit.h"

#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <climits>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "qt/gbk_text.h"
#include "qt/look.h"
#include "qt/results_clipboard.h"

namespace quenzar::qt {
namespace {

// A text this large, once dropped, is worth handing back to the system.
constexpr std::uint64_t kGiveBackAfter = std::uint64_t{16} << 20;

// The selection's text goes to an input method only while it is short.
constexpr std::uint64_t kSelectionForInputMethod = 4096;

std::vector<MultiLineEdit*>& liveBoxes() {
  static std::vector<MultiLineEdit*> boxes;
  return boxes;
}

QColor toColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The C library hands out large blocks straight from the system and takes
// them back on free, but after the first such free it raises that size to
// the block's and serves later ones from its heap, which keeps them. A
// fixed size keeps every block of a box's store (a mebibyte) out of the
// heap, so that a large text's memory goes back whenever its last holder
// (the box, the clipboard, the undo history) lets go of it.
void keepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
  static const bool once = mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 0;
  (void)once;
#endif
}

// What the heap keeps of a large text's smaller pieces goes back too.
void giveMemoryBack() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

int xAt(const RowPositions& positions, std::uint32_t offset) {
  const auto found = std::lower_bound(positions.offsets.begin(), positions.offsets.end(), offset);
  return positions.xs[static_cast<std::size_t>(found - positions.offsets.begin())];
}

std::optional<EditKey> editKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left: return EditKey::left;
    case Qt::Key_Right: return EditKey::right;
    case Qt::Key_Up: return EditKey::up;
    case Qt::Key_Down: return EditKey::down;
    case Qt::Key_Home: return EditKey::home;
    case Qt::Key_End: return EditKey::end;
    case Qt::Key_PageUp: return EditKey::pageUp;
    case Qt::Key_PageDown: return EditKey::pageDown;
    case Qt::Key_Backspace: return EditKey::backspace;
    case Qt::Key_Delete: return EditKey::deleteForward;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditKey::enter;
    default: return std::nullopt;
  }
}

// The platform's own keys for the editing commands (Ctrl+C and
// Ctrl+Insert for copy, Shift+Delete for cut, and so on).
std::optional<EditCommand> commandOf(const QKeyEvent* event) {
  const std::pair<QKeySequence::StandardKey, EditCommand> keys[] = {
      {QKeySequence::Undo, EditCommand::undo},   {QKeySequence::Redo, EditCommand::redo},
      {QKeySequence::Cut, EditCommand::cut},     {QKeySequence::Copy, EditCommand::copy},
      {QKeySequence::Paste, EditCommand::paste}, {QKeySequence::SelectAll, EditCommand::selectAll},
  };
  for (const auto& [key, command] : keys) {
    if (event->matches(key)) return command;
  }
  return std::nullopt;
}

bool isTyped(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
}

}  // namespace

MultiLineEdit::MultiLineEdit(const EditBoxSettings& settings, QWidget* parent)
    : QAbstractScrollArea(parent) {
  keepLargeBlocksOutOfTheHeap();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(settings.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  QPalette colours = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Text, toColor(settings.textColour));
    colours.setColor(group, QPalette::Base, toColor(settings.backColour));
  }
  setPalette(colours);
  QFont font = fontFor(settings.font);
  // Each character is drawn at the x the box computed from single widths.
  font.setKerning(false);
  setFont(font);
  measureFont();

  QScrollBar* bar = verticalScrollBar();
  connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
    // The arrows and the trough move by rows, inside a wrapped line too;
    // dragging the thumb goes by lines (valueChanged below).
    long long rows = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
      case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
      case QAbstractSlider::SliderPageStepAdd: rows = bar->pageStep(); break;
      case QAbstractSlider::SliderPageStepSub: rows = -bar->pageStep(); break;
      default: return;
    }
    box_.scrollRows(rows);
    bar->setSliderPosition(static_cast<int>(std::min<std::uint64_t>(box_.top().line, INT_MAX)));
    viewport()->update();
  });
  connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
    if (syncing_) return;
    if (static_cast<std::uint64_t>(value) != box_.top().line) box_.scrollToLine(static_cast<std::uint64_t>(value));
    viewport()->update();
  });
  liveBoxes().push_back(this);
}

MultiLineEdit::~MultiLineEdit() { std::erase(liveBoxes(), this); }

QString MultiLineEdit::currentText() const { return fromGbk(box_.text()); }
void MultiLineEdit::writeText(const QString& text) { writeGbk(toGbk(text)); }
void MultiLineEdit::appendToEnd(const QString& text) { appendGbk(toGbk(text)); }
std::string MultiLineEdit::gbkText() const { return box_.text(); }

void MultiLineEdit::writeGbk(std::string_view gbk) {
  const std::uint64_t before = box_.size();
  box_.setText(gbk);
  // The selection offered to a middle click is gone with the text.
  QClipboard* clipboard = QApplication::clipboard();
  if (clipboard->supportsSelection() &&
      qobject_cast<const SnapshotMimeData*>(clipboard->mimeData(QClipboard::Selection)) != nullptr) {
    clipboard->clear(QClipboard::Selection);
  }
  if (before >= kGiveBackAfter) giveMemoryBack();
  refresh();
  raiseTextChanged();
}

// A run appends its lines one call each while it holds the thread: each
// goes into the store at once, and the view follows in one refresh when
// the event loop runs again, or before the run's completion box opens.
void MultiLineEdit::appendGbk(std::string_view gbk) {
  box_.append(gbk);
  if (!refreshQueued_) {
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { if (refreshQueued_) refresh(); }, Qt::QueuedConnection);
  }
  raiseTextChanged();
}

void MultiLineEdit::showNow() {
  refresh();
  viewport()->repaint();
  verticalScrollBar()->repaint();
}

void showWaitingResults() {
  for (MultiLineEdit* box : liveBoxes()) box->showNow();
}

void MultiLineEdit::measureFont() {
  const QFontMetrics metrics(font());
  box_.setMeasure([metrics](std::string_view character) {
    return metrics.horizontalAdvance(fromGbk(character));
  });
  box_.setViewSize(viewport()->width() - kTextMarginLeft - kTextMarginRight,
                   viewport()->height() - kTextMarginTop, metrics.lineSpacing());
}

QPoint MultiLineEdit::textOrigin() const { return {kTextMarginLeft, kTextMarginTop}; }

void MultiLineEdit::syncScrollBar() {
  const ScrollBarState state = box_.scrollBar();
  QScrollBar* bar = verticalScrollBar();
  syncing_ = true;
  bar->setRange(0, static_cast<int>(std::min<std::uint64_t>(state.maximum, INT_MAX)));
  bar->setPageStep(state.page);
  bar->setSingleStep(1);
  bar->setValue(static_cast<int>(std::min<std::uint64_t>(state.value, INT_MAX)));
  syncing_ = false;
}

void MultiLineEdit::refresh() {
  refreshQueued_ = false;
  syncScrollBar();
  viewport()->update();
  if (hasFocus()) {
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition |
                                           Qt::ImAnchorPosition | Qt::ImSurroundingText);
  }
}

void MultiLineEdit::edited(bool changed) {
  refresh();
  restartBlink();
  if (changed) raiseTextChanged();
}

void MultiLineEdit::runCommand(EditCommand command) {
  ToolkitClipboard clipboard;
  edited(box_.run(command, clipboard));
  if (command == EditCommand::selectAll) offerSelection();
}

void MultiLineEdit::offerSelection() {
  if (box_.hasSelection() && QApplication::clipboard()->supportsSelection()) {
    ToolkitClipboard(QClipboard::Selection).put(box_.selection());
  }
}

void MultiLineEdit::restartBlink() {
  caretOn_ = true;
  const int period = QApplication::cursorFlashTime() / 2;
  if (hasFocus() && period > 0) {
    blink_.start(period, this);
  } else {
    blink_.stop();
  }
}

QRect MultiLineEdit::caretRect() {
  const CaretPlace caret = box_.caretPlace();
  if (!caret.shown) return {};
  const QPoint origin = textOrigin();
  return {origin.x() + caret.x, origin.y() + caret.y, 1, QFontMetrics(font()).lineSpacing()};
}

void MultiLineEdit::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  painter.fillRect(viewport()->rect(), colours.color(QPalette::Active, QPalette::Base));
  painter.setFont(font());
  const QFontMetrics metrics(font());
  const QPoint origin = textOrigin();
  const int rowHeight = metrics.lineSpacing();
  const QColor text = colours.color(QPalette::Active, QPalette::Text);
  const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
  const QColor highlightedText = colours.color(QPalette::Active, QPalette::HighlightedText);
  painter.setClipRect(QRect(origin, QSize(viewport()->width() - origin.x(), viewport()->height())));
  for (const ShownRow& row : box_.shownRows()) {
    const int top = origin.y() + row.y;
    const int baseline = top + metrics.ascent();
    int selectedFrom = xAt(row.positions, row.selectedFrom);
    int selectedTo = xAt(row.positions, row.selectedTo);
    if (row.breakSelected) selectedTo = row.positions.xs.back() + metrics.horizontalAdvance(QLatin1Char(' '));
    const QRect selected(origin.x() + selectedFrom, top, selectedTo - selectedFrom, rowHeight);
    if (!selected.isEmpty()) painter.fillRect(selected, highlight);
    // The whole row in one call where the toolkit lays it out exactly as
    // the box did, else character by character.
    const QString decoded = fromGbk(row.text);
    const std::size_t characters = row.positions.offsets.size() - 1;
    const bool whole = static_cast<std::size_t>(decoded.size()) == characters &&
                       metrics.horizontalAdvance(decoded) == row.positions.xs.back();
    auto drawRow = [&] {
      if (whole) {
        painter.drawText(origin.x(), baseline, decoded);
        return;
      }
      for (std::size_t i = 0; i < characters; ++i) {
        const std::uint32_t from = row.positions.offsets[i];
        const QString character = fromGbk(std::string_view(row.text).substr(from, row.positions.offsets[i + 1] - from));
        painter.drawText(origin.x() + row.positions.xs[i], baseline, character);
      }
    };
    painter.setPen(text);
    drawRow();
    if (!selected.isEmpty()) {
      painter.save();
      painter.setClipRect(selected, Qt::IntersectClip);
      painter.setPen(highlightedText);
      drawRow();
      painter.restore();
    }
  }
  const QRect caret = caretRect();
  if (hasFocus() && !caret.isNull()) {
    if (!preedit_.isEmpty()) {
      // What the input method composes, underlined at the caret.
      const QRect area(caret.topLeft(), QSize(metrics.horizontalAdvance(preedit_), rowHeight));
      painter.fillRect(area, colours.color(QPalette::Active, QPalette::Base));
      painter.setPen(text);
      painter.drawText(area.left(), area.top() + metrics.ascent(), preedit_);
      painter.drawLine(area.bottomLeft(), area.bottomRight());
    } else if (caretOn_) {
      painter.fillRect(caret, text);
    }
  }
}

void MultiLineEdit::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  measureFont();
  refresh();
}

void MultiLineEdit::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    measureFont();
    refresh();
  }
}

bool MultiLineEdit::event(QEvent* event) {
  // The box's own keys are not taken by shortcuts of the window.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (commandOf(key) || editKeyOf(key->key()) ||
        (isTyped(key->text()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<EditCommand> command = commandOf(event)) return runCommand(*command);
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (const std::optional<EditKey> key = editKeyOf(event->key())) {
    edited(box_.pressKey(*key, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier));
    if (modifiers & Qt::ShiftModifier) offerSelection();
    return;
  }
  // With Ctrl or Alt held a key is a command or nothing, never typing.
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && isTyped(event->text())) {
    return edited(box_.type(toGbk(event->text())));
  }
  event->ignore();
}

void MultiLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  bool changed = false;
  if (!event->commitString().isEmpty()) changed = box_.type(toGbk(event->commitString()));
  preedit_ = event->preeditString();
  edited(changed);
  event->accept();
}

QVariant MultiLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<MultiLineEdit*>(this);  // the box lays rows out as asked
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImFont:
      return font();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return self->caretRect().translated(viewport()->pos());
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImSurroundingText: {
      std::uint32_t caret = 0, anchor = 0;
      const std::string row = self->box_.caretRowText(caret, anchor);
      if (query == Qt::ImSurroundingText) return fromGbk(row);
      const std::uint32_t at = query == Qt::ImCursorPosition ? caret : anchor;
      return static_cast<int>(fromGbk(std::string_view(row).substr(0, at)).size());
    }
    case Qt::ImCurrentSelection: {
      const TextSnapshot selection = box_.selection();
      return selection.size() <= kSelectionForInputMethod ? fromGbk(selection.toString()) : QString();
    }
    case Qt::ImMaximumTextLength:
      return QVariant();  // no limit
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void MultiLineEdit::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint() - textOrigin();
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    // X11: the selection made elsewhere goes in where the middle click is.
    setFocus(Qt::MouseFocusReason);
    box_.pressAt(at.x(), at.y(), false);
    ToolkitClipboard selection(QClipboard::Selection);
    edited(box_.run(EditCommand::paste, selection));
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  box_.pressAt(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier);
  lastDrag_ = at;
  edited(false);
}

void MultiLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  lastDrag_ = event->position().toPoint() - textOrigin();
  box_.dragTo(lastDrag_.x(), lastDrag_.y());
  // Held past the top or bottom, the view goes on scrolling.
  if (viewport()->rect().contains(event->position().toPoint())) {
    dragScroll_.stop();
  } else if (!dragScroll_.isActive()) {
    dragScroll_.start(50, this);
  }
  edited(false);
}

void MultiLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  dragScroll_.stop();
  if (event->button() == Qt::LeftButton) offerSelection();
}

void MultiLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint() - textOrigin();
  box_.selectWordAt(at.x(), at.y());
  edited(false);
}

void MultiLineEdit::wheelEvent(QWheelEvent* event) {
  // A notch (120 eighths of a degree) scrolls the desktop's lines per notch.
  wheelEighths_ += event->angleDelta().y();
  const int notches = wheelEighths_ / 120;
  wheelEighths_ -= notches * 120;
  box_.scrollRows(-static_cast<long long>(notches) * QApplication::wheelScrollLines());
  refresh();
  event->accept();
}

void MultiLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  ToolkitClipboard clipboard;
  QMenu menu(this);
  for (const MenuEntry& entry : box_.contextMenu(clipboard.hasText())) {
    if (entry.separatorBefore) menu.addSeparator();
    QAction* action = menu.addAction(fromGbk(entry.gbkLabel));
    action->setEnabled(entry.enabled);
    action->setData(static_cast<int>(entry.command));
  }
  // From the keyboard the menu opens at the caret.
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    at = viewport()->mapToGlobal(caretRect().bottomLeft());
  }
  if (QAction* chosen = menu.exec(at)) runCommand(static_cast<EditCommand>(chosen->data().toInt()));
}

void MultiLineEdit::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  box_.setFocused(true);
  restartBlink();
  viewport()->update();
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // A popup (the context menu) borrows the keyboard: the selection stays.
  if (event->reason() != Qt::PopupFocusReason) box_.setFocused(false);
  blink_.stop();
  viewport()->update();
}

void MultiLineEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretOn_ = !caretOn_;
    viewport()->update(caretRect());
  } else if (event->timerId() == dragScroll_.timerId()) {
    box_.dragTo(lastDrag_.x(), lastDrag_.y());
    edited(false);
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

}  // namespace quenzar::qt
