#include "qt/window_builder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <exception>
#include <limits>
#include <ranges>

#include "qt/gbk_text.h"
#include "qt/look.h"
#include "qt/multi_line_edit.h"
#include "qt/single_line_edit.h"
#include "qt/tool_controls.h"
#include "window/label_place.h"

// The icon lives in a static library, whose resource initialiser the linker
// would drop unless something refers to it.
static void loadResources() { Q_INIT_RESOURCE(quenzar); }

namespace quenzar::qt {
namespace {

void setUpWindow(MainWindow& window, const WindowLayout& layout) {
  window.setObjectName(fromUtf8(layout.name));
  window.setWindowTitle(fromUtf8(layout.title));
  // Caption with system menu and close button; no minimise, no maximise.
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(clientSizeFor(layout.outerWidth, layout.outerHeight));
  loadResources();
  window.setWindowIcon(QIcon(QStringLiteral(":/quenzar/quenzar.svg")));
  QPalette face = window.palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  window.setPalette(face);
  window.setAutoFillBackground(true);
  window.setFont(guiFont());
  // Centred on the primary screen by the outer size, each half truncated.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    window.move(area.x() + (area.width() - layout.outerWidth) / 2,
                area.y() + (area.height() - layout.outerHeight) / 2);
  }
}

// A label draws one line, left-aligned and vertically centred on its place,
// and is not clipped to it: its widget grows to the text's size around that
// centre line, and lets clicks through to whatever lies below.
QWidget* createLabel(const ControlLayout& control, QWidget* parent) {
  auto* label = new QLabel(fromUtf8(control.text), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setWordWrap(false);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// A label grows to its text into free space only (window/label_place.h).
QRect labelGeometry(const QLabel& label, const WindowLayout& layout, const ControlLayout& control) {
  const QSize text = label.fontMetrics().size(Qt::TextSingleLine, label.text());
  auto rowOf = [](const ControlLayout& c) {
    return PixelRect{c.left, c.top, c.left + c.width, c.top + c.height};
  };
  int parentRight = std::numeric_limits<int>::max();
  if (const ControlLayout* parent = findControl(layout, control.parent)) {
    parentRight = parent->width - 2 * kEdgeHeight;  // inside the group's etched frame
  }
  const PixelRect p = labelPlace(layout, control, text.width(), text.height(), rowOf, parentRight);
  return {p.left, p.top, p.right - p.left, p.bottom - p.top};
}

// Creates the control's widget as a child of the window, not yet shown, or
// gives nullptr for a kind this builder cannot make.
QWidget* createWidget(const ControlLayout& control, QWidget* window, EditBox*& editBox) {
  switch (control.kind) {
    case ControlKind::editBox: {
      if (control.edit.multiLine) {
        auto* box = new MultiLineEdit(control.edit, window);
        editBox = box;
        box->writeText(fromUtf8(control.text));
        return box;
      }
      auto* box = new SingleLineEdit(control.edit, window);
      editBox = box;
      box->setText(fromUtf8(control.text));
      box->setCursorPosition(0);
      return box;
    }
    case ControlKind::groupBox:
      return new QGroupBox(fromUtf8(control.text), window);
    case ControlKind::label:
      return createLabel(control, window);
    case ControlKind::button: {
      auto* button = new QPushButton(fromUtf8(control.text), window);
      button->setAutoDefault(false);  // Enter never clicks a button
      button->setDefault(false);
      return button;
    }
    case ControlKind::radioButton: {
      auto* radio = new QRadioButton(fromUtf8(control.text), window);
      radio->setAutoExclusive(true);  // one group per parent
      radio->setChecked(control.checked);
      return radio;
    }
    case ControlKind::dropDown: {
      auto* list = new DropDownList(control.items, control.text, window);
      editBox = list;
      return list;
    }
    case ControlKind::codeBox: {
      auto* box = new CodeBox(control.edit, window);
      editBox = box;
      return box;
    }
    case ControlKind::pages:
      return new QTabWidget(window);
    case ControlKind::page:
      return new QWidget(window);
    case ControlKind::fileDialog:
    case ControlKind::mainWindow:
      break;
  }
  return nullptr;
}

void placeControl(const BuiltControl& built, MainWindow& window) {
  const ControlLayout& control = *built.layout;
  if (control.kind == ControlKind::page) {
    // Its set of pages places it, as a tab in list order.
    static_cast<QTabWidget*>(window.widget(control.parent))->addTab(built.widget, fromUtf8(control.text));
    return;
  }
  if (!control.parent.empty()) built.widget->setParent(window.widget(control.parent));
  if (auto* label = qobject_cast<QLabel*>(built.widget)) {
    built.widget->setGeometry(labelGeometry(*label, window.layout(), control));
  } else {
    built.widget->setGeometry(control.left, control.top, control.width, control.height);
  }
  if (auto* box = dynamic_cast<SingleLineEdit*>(built.widget)) box->centreDigits();
}

void setFocusPolicy(const BuiltControl& built) {
  const ControlLayout& control = *built.layout;
  if (!canTakeFocus(control.kind)) {
    built.widget->setFocusPolicy(Qt::NoFocus);
  } else {
    // A control outside the Tab order still takes the focus when clicked.
    built.widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void attachBindings(const BuiltControl& built, MainWindow& window) {
  const ControlLayout* control = built.layout;
  MainWindow* owner = &window;
  auto raise = [owner, control](ControlEvent event) { owner->raiseEvent(control->bindings, event); };
  if (built.editBox != nullptr) {
    built.editBox->onTextChanged([raise] { raise(ControlEvent::textChanged); });
  }
  if (auto* button = qobject_cast<QAbstractButton*>(built.widget)) {
    QObject::connect(button, &QAbstractButton::clicked, &window,
                     [raise] { raise(ControlEvent::clicked); });
  }
}

bool buildControls(MainWindow& window, const WindowLayout& layout) {
  for (const ControlLayout& control : layout.controls) {
    EditBox* editBox = nullptr;
    QWidget* widget = createWidget(control, &window, editBox);
    if (widget == nullptr && control.kind != ControlKind::fileDialog) return false;
    if (widget != nullptr) widget->setObjectName(fromUtf8(control.name));
    window.addControl({&control, widget, editBox});
  }
  auto withWidgets = window.controls() |
                           std::views::filter([](const BuiltControl& c) { return c.widget; });
  for (const BuiltControl& built : withWidgets) {
    placeControl(built, window);
    setFocusPolicy(built);
    built.widget->setEnabled(!built.layout->disabled);
  }
  // Earlier in the list lies above: raise from the last entry to the first.
  for (const BuiltControl& built : window.controls() | std::views::reverse) {
    if (built.widget != nullptr) built.widget->raise();
  }
  for (const BuiltControl& built : withWidgets) attachBindings(built, window);
  // A page is shown by its set of pages, while its tab is the current one.
  for (const BuiltControl& built : withWidgets) {
    if (built.layout->kind != ControlKind::page) built.widget->setVisible(built.layout->visible);
  }
  return true;
}

}  // namespace

std::unique_ptr<MainWindow> buildWindow(const WindowLayout& layout, HandlerCall call, WindowRole role) {
  try {
    auto window = std::make_unique<MainWindow>(layout, call);
    {
      ScopedEventSuspension building(window->dispatcher());
      setUpWindow(*window, layout);
      if (!buildControls(*window, layout)) return nullptr;
    }
    window->attachControlAccess(role == WindowRole::main);
    window->raiseEvent(layout.bindings, ControlEvent::created);
    if (QWidget* first = window->firstFocusControl()) first->setFocus(Qt::ActiveWindowFocusReason);
    window->show();
    window->activateWindow();
    return window;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace quenzar::qt
