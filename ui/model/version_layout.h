#pragma once

#include <span>
#include <string_view>

#include "geometry.h"
#include "model/colors.h"
#include "model/fonts.h"

namespace pelk::model {

inline constexpr std::string_view kVersionCaption = "バージョン情報";
inline constexpr int kVersionClientWidth = 274;
inline constexpr int kVersionClientHeight = 151;

enum class ControlKind { Picture, StaticText, Link, PushButton };

// One control of the version dialog. A static text of zero width or height
// fits that side to its text; the picture is the application icon, drawn
// at its natural size from the top-left corner and cut to the rectangle.
struct DialogControl {
  std::string_view name;
  ControlKind kind;
  Rect rect;
  std::string_view text;  // UTF-8
  FontRequest font;
  Rgb color;
};

// The dialog's controls, in tab order; each is named as its control.
enum class VersionControlName { Image1, lblMain, lblVer, lblCopy, StaticText1, btnOk };

// The controls in that order.
std::span<const DialogControl> VersionControls();
const DialogControl& VersionControl(VersionControlName name);

// The texts of the dialog, set by the build.
std::string_view VersionText();      // "Version 1.02"
std::string_view CopyrightNotice();  // one line
std::string_view HomePageAddress();  // the link's text and target

// Only web addresses are handed to the desktop: an address of another
// scheme could start a local program or open a local file. True for
// "http://" or "https://" (any case) followed by a host, with no spaces
// or control characters anywhere.
bool IsWebAddress(std::string_view address);

}  // namespace pelk::model
