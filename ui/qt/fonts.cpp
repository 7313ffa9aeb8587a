#include "qt/fonts.h"

#include <QStringList>

namespace pelk {

QFont MakeFont(const QString& family, int pixelSize, FontStyle style) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

QFont MakeFont(const model::FontRequest& request) {
  return MakeFont(FromUtf8(request.family), request.pixelHeight,
                  {.bold = request.bold, .italic = request.italic, .underline = request.underline});
}

void InstallFontSubstitutes() {
  // IPAGothic has fixed-width half-width glyphs like the Windows Gothic;
  // Liberation fonts are metric-compatible with the Windows Western fonts.
  QFont::insertSubstitutions(kGothic,
                             {QStringLiteral("IPAGothic"), QStringLiteral("Liberation Mono")});
  QFont::insertSubstitutions(kPGothic,
                             {QStringLiteral("IPAPGothic"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(kTimes, {QStringLiteral("Liberation Serif")});
  // The Windows "Terminal" font is a fixed-pitch Japanese font; IPAGothic is
  // its closest installed match and keeps the link text narrow.
  QFont::insertSubstitutions(kTerminal,
                             {QStringLiteral("IPAGothic"), QStringLiteral("Liberation Mono")});
}

}  // namespace pelk
