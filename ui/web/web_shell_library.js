// The shell's calls into the page (web_shell.cpp): each hands its texts to
// the page's own object, Module.pelkPage (app.js), which draws them.
mergeInto(LibraryManager.library, {
  pelk_js_show_displays: function(texts, lengths, count) {
    var list = [];
    for (var i = 0; i < count; i++) {
      list.push(UTF8ToString(HEAPU32[(texts >> 2) + i], HEAP32[(lengths >> 2) + i]));
    }
    Module['pelkPage']['showDisplays'](list);
  },
  pelk_js_announce: function(text, length) {
    Module['pelkPage']['announce'](UTF8ToString(text, length));
  },
  pelk_js_show_error_box: function(title, titleLength, text, textLength) {
    Module['pelkPage']['showErrorBox'](UTF8ToString(title, titleLength), UTF8ToString(text, textLength));
  },
  pelk_js_set_clipboard_text: function(text, length) {
    return Module['pelkPage']['setClipboardText'](UTF8ToString(text, length)) ? 1 : 0;
  },
  pelk_js_show_version_dialog: function(centre) {
    Module['pelkPage']['showVersionDialog'](centre != 0);
  },
  pelk_js_end_version_dialog: function() {
    Module['pelkPage']['endVersionDialog']();
  },
  pelk_js_open_address: function(address, length) {
    Module['pelkPage']['openAddress'](UTF8ToString(address, length));
  }
});
