/*
 * Builds HTML from plain text; CaptionHtml passes the characters it emits through Escaped, so "<"
 * or a quote in a caption stays text.
 */
#include "page_markup.h"

namespace pelk::web {

std::string Escaped(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

std::string CaptionHtml(std::string_view caption) {
  std::string html;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A final "&" with nothing after it fails this test and is escaped as a plain one.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] == '&') {
        html += "&amp;";
      } else {
        html += "<u>" + Escaped(caption.substr(i, 1)) + "</u>";
      }
      continue;
    }
    html += Escaped(caption.substr(i, 1));
  }
  return html;
}

}  // namespace pelk::web
