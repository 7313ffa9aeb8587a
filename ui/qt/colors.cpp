#include "qt/colors.h"

namespace pelk {

QPalette FixedPalette() {
  QPalette palette(clBlack, clBtnFace, clBtnHighlight, clBtnShadow, clBtnShadow, clBlack, clWhite);
  palette.setColor(QPalette::Midlight, cl3DLight);
  palette.setColor(QPalette::Shadow, cl3DDkShadow);
  palette.setColor(QPalette::ButtonText, clBlack);
  palette.setColor(QPalette::WindowText, clBlack);
  palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
  palette.setColor(QPalette::HighlightedText, clWhite);
  palette.setColor(QPalette::Link, clBlue);
  palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  palette.setColor(QPalette::ToolTipText, clBlack);
  palette.setColor(QPalette::PlaceholderText, clBtnShadow);
  // Disabled texts: grey, as the desktop draws them.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, clBtnShadow);
  }
  return palette;
}

}  // namespace pelk
