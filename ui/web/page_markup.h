#pragma once

#include <string>
#include <string_view>

namespace pelk::web {

// The text as HTML text or attribute value.
std::string Escaped(std::string_view text);

// A menu caption ("&" before the access letter, "&&" a plain "&") as HTML
// with the access letter underlined.
std::string CaptionHtml(std::string_view caption);

}  // namespace pelk::web
