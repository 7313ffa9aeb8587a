#pragma once

#include <QFont>
#include <QString>

namespace pelk {

// The font families the windows ask for, by their Windows names. Where a
// family is missing, Qt's font substitution (see InstallFontSubstitutes)
// picks an installed font of the same kind.
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kTimes = QStringLiteral("Times New Roman");
inline const QString kTerminal = QStringLiteral("Terminal");

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Sizes are character heights in pixels at 96 dpi; Qt scales them with the
// window, so the layout stays exact at any resolution.
QFont MakeFont(const QString& family, int pixelSize, FontStyle style = {});

// Maps each Windows family above to installed Debian fonts (IPA and
// Liberation). Must run before the first widget asks for a font.
void InstallFontSubstitutes();

}  // namespace pelk
