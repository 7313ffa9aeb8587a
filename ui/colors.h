#pragma once

#include <QColor>
#include <QPalette>

namespace pelk {

// The Windows colour names the layout uses.
inline const QColor clTeal{0, 128, 128};
inline const QColor clNavy{0, 0, 128};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlue{0, 0, 255};
// The button face and its 3-D shades, as on a standard Windows desktop.
inline const QColor clBtnFace{0xF0, 0xF0, 0xF0};
inline const QColor clBtnHighlight{0xFF, 0xFF, 0xFF};
inline const QColor cl3DLight{0xE3, 0xE3, 0xE3};
inline const QColor clBtnShadow{0xA0, 0xA0, 0xA0};
inline const QColor cl3DDkShadow{0x69, 0x69, 0x69};

// One fixed palette for the whole program, so a dark desktop theme cannot
// turn the teal, navy and maroon captions unreadable.
QPalette FixedPalette();

}  // namespace pelk
