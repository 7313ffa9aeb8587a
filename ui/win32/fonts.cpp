#include "win32/fonts.h"

#include <initializer_list>

#include "text.h"

namespace pelk::win32 {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool Installed(const wchar_t* face, BYTE charset = DEFAULT_CHARSET) {
  LOGFONTW query{};
  query.lfCharSet = charset;
  lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

std::wstring FirstInstalled(std::initializer_list<const wchar_t*> faces) {
  for (const wchar_t* face : faces) {
    if (Installed(face)) return face;
  }
  return *(faces.end() - 1);
}

}  // namespace

std::wstring FaceFor(std::string_view family) {
  if (family == model::kGothic) {
    return FirstInstalled({L"ＭＳ ゴシック", L"MS Gothic", L"IPAGothic", L"Yu Gothic"});
  }
  if (family == model::kPGothic) {
    return FirstInstalled({L"ＭＳ Ｐゴシック", L"MS PGothic", L"IPAPGothic", L"Yu Gothic"});
  }
  if (family == model::kTimes) return FirstInstalled({L"Times New Roman", L"Liberation Serif"});
  if (family == model::kTerminal) {
    if (Installed(L"Terminal", SHIFTJIS_CHARSET)) return L"Terminal";
    return FaceFor(model::kGothic);
  }
  return Wide(family);
}

HFONT MakeFont(const model::FontRequest& request, const Scale& scale) {
  LOGFONTW font{};
  font.lfHeight = -scale(request.pixelHeight);
  font.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = request.italic ? TRUE : FALSE;
  font.lfUnderline = request.underline ? TRUE : FALSE;
  font.lfCharSet = request.charset == model::Charset::ShiftJis ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  font.lfOutPrecision = OUT_TT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynW(font.lfFaceName, FaceFor(request.family).c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

}  // namespace pelk::win32
