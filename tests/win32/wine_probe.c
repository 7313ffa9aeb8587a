/* Reads what a Windows program shows, for the Wine stage, from inside the
 * same Wine session (the X side cannot see these):
 *
 *   wine_probe clipboard
 *       the clipboard's formats in the order they were put ("format N", the
 *       formats Windows makes from others come after those), and its
 *       CF_UNICODETEXT as UTF-8 ("unicode TEXT")
 *   wine_probe texts TITLE
 *       for each top-level window titled TITLE a "window" line, then the
 *       texts of every window inside it, one "text TEXT" line each
 *   wine_probe find TITLE TEXT
 *       the screen position of the middle of the first window inside a
 *       top-level window titled TITLE whose text is TEXT ("at X Y")
 *
 * Built with MinGW-w64 by tests/win32/wine_stage.sh. Exits 1 when it finds
 * nothing to print, 2 on a usage error. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static void print_utf8(const char *prefix, const wchar_t *text) {
  char buffer[4096];
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
  if (size <= 0) buffer[0] = '\0';
  printf("%s %s\n", prefix, buffer);
}

static int clipboard(void) {
  if (!OpenClipboard(NULL)) return 1;
  UINT format = 0;
  while ((format = EnumClipboardFormats(format)) != 0) printf("format %u\n", format);
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const wchar_t *text = data ? (const wchar_t *)GlobalLock(data) : NULL;
  if (text) {
    print_utf8("unicode", text);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text ? 0 : 1;
}

struct search {
  const wchar_t *title;
  const wchar_t *text; /* NULL: print every text */
  int found;
};

static BOOL CALLBACK visit_child(HWND window, LPARAM parameter) {
  struct search *search = (struct search *)parameter;
  wchar_t text[1024];
  GetWindowTextW(window, text, 1024);
  if (!search->text) {
    print_utf8("text", text);
    search->found = 1;
    return TRUE;
  }
  if (wcscmp(text, search->text) != 0) return TRUE;
  RECT rect;
  GetWindowRect(window, &rect);
  printf("at %ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  search->found = 1;
  return FALSE;
}

static BOOL CALLBACK visit_top(HWND window, LPARAM parameter) {
  struct search *search = (struct search *)parameter;
  wchar_t title[256];
  GetWindowTextW(window, title, 256);
  if (wcscmp(title, search->title) == 0 && IsWindowVisible(window)) {
    if (!search->text) printf("window\n");
    EnumChildWindows(window, visit_child, parameter);
  }
  return !(search->text && search->found);
}

int wmain(int argc, wchar_t **argv) {
  if (argc == 2 && wcscmp(argv[1], L"clipboard") == 0) return clipboard();
  if ((argc == 3 && wcscmp(argv[1], L"texts") == 0) ||
      (argc == 4 && wcscmp(argv[1], L"find") == 0)) {
    struct search search = {argv[2], argc == 4 ? argv[3] : NULL, 0};
    EnumWindows(visit_top, (LPARAM)&search);
    return search.found ? 0 : 1;
  }
  fprintf(stderr, "usage: wine_probe clipboard | texts TITLE | find TITLE TEXT\n");
  return 2;
}
