#pragma once

#include <string_view>

namespace pelk {

// Whether a number text already has its decimal point.
inline bool HasPoint(std::string_view text) { return text.find('.') != std::string_view::npos; }

}  // namespace pelk
