/*
 * Sets up the classic desktop look for the whole program and turns layout sizes and font choices
 * into toolkit sizes and fonts. applyDesktopLook installs the style, palette and guiFont as the
 * application default; fontFor falls back to guiFont when no face is named.
 */
#include "qt/look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "qt/gbk_text.h"

namespace quenzar::qt {

QSize clientSizeFor(int outerWidth, int outerHeight) {
  // Only the frame and caption are taken off, so 200 x 100 outside gives 194 x 72 inside.
  return {outerWidth - 2 * kFixedFrame, outerHeight - 2 * kFixedFrame - kCaptionHeight};
}

void applyDesktopLook(QApplication& app) {
  // The classic style draws the raised buttons and sunken 2-pixel edges the
  // layout was designed with; Fusion is the fallback.
  if (QStyle* classic = QStyleFactory::create("Windows")) app.setStyle(classic);
  QPalette palette = app.style()->standardPalette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  app.setPalette(palette);
  app.setFont(guiFont());
}

QFont guiFont() {
  QFont font;
  // The families are tried in order, so the toolkit's own default family is the last resort.
  font.setFamilies({"宋体", "SimSun", "Noto Sans CJK SC", font.family()});
  font.setPixelSize(12);
  return font;
}

QFont fontFor(const FontChoice& choice) {
  // An empty face also ignores pixelHeight and bold.
  if (choice.face.empty()) return guiFont();
  QFont font;
  font.setFamilies({fromUtf8(choice.face), "SimSun", "NSimSun", "Noto Serif CJK SC",
                    "AR PL UMing CN"});
  font.setPixelSize(choice.pixelHeight);
  font.setWeight(choice.bold ? QFont::Bold : QFont::Normal);
  return font;
}

}  // namespace quenzar::qt
