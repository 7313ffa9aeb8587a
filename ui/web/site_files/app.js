'use strict';
// The page's shell script: it draws what the window model asks
// (web_shell_library.js calls the page object below) and hands every click,
// key and menu item to the model (page_entry.cpp). It decides nothing of
// the calculator's own.
(function () {
  const byId = (id) => document.getElementById(id);
  const displays = [];
  for (const element of document.querySelectorAll('[data-display]')) {
    displays[Number(element.dataset.display)] = element;
  }
  const menuButton = byId('mnuFile');
  const menuPopup = byId('mnuFilePopup');
  const menuItems = Array.from(menuPopup.querySelectorAll('[role="menuitem"]'));
  const versionDialog = byId('frmVersion');
  const errorBox = byId('errorBox');
  const announcement = byId('announcement');
  let program = null;  // the WebAssembly module once it has started
  let versionDialogShown = false;  // shown by the model, not yet ended by it

  // The shell's calls.
  const page = {
    showDisplays(texts) {
      texts.forEach((text, index) => {
        if (displays[index].textContent !== text) displays[index].textContent = text;
      });
    },
    announce(text) {
      if (pendingAnnouncement === null) {
        if (clicking) {
          setTimeout(writeAnnouncement, clickSpeechDelay);
        } else {
          queueMicrotask(writeAnnouncement);
        }
      }
      pendingAnnouncement = text;
    },
    showErrorBox(title, text) {
      closeMenu();
      byId('errorTitle').textContent = title;
      byId('errorText').textContent = text;
      errorBox.showModal();
      byId('errorOk').focus();
      speakInDialog(byId('errorBoxResult'), [{region: byId('errorBoxSpeech'),
                                              text: title + ' ' + text,
                                              language: languageOf(errorBox)}]);
    },
    setClipboardText(text) {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
      navigator.clipboard.writeText(text).catch(() => program._pelk_clipboard_refused());
      return true;
    },
    showVersionDialog(centre) {
      // It opens in the middle of the page; moved by its title bar, it
      // shows where it was left, unless the model centres it again.
      if (centre) versionDialog.style.translate = '';
      closeMenu();
      versionDialogShown = true;
      versionDialog.showModal();
      byId('btnOk').focus();
      // Its title, then the texts that describe it.
      const texts = [byId('frmVersionCaption')].concat(
          versionDialog.getAttribute('aria-describedby').split(' ').map(byId));
      speakInDialog(null, [{region: byId('frmVersionSpeech'),
                            text: texts.map((element) => element.textContent).join(' '),
                            language: languageOf(versionDialog)}]);
    },
    endVersionDialog() {
      versionDialogShown = false;
      versionDialog.close();
    },
    openAddress(address) {
      window.open(address, '_blank', 'noopener');
    },
  };

  const dialogOpen = () => versionDialog.open || errorBox.open;
  // The window takes the focus back when a menu or dialog that had it
  // closes. It is the page's application: a screen reader passes every key
  // to the page while the focus is in it, and would otherwise take keys
  // such as the digits for its own commands.
  const mainWindow = byId('frmMain');
  const focusWindow = () => mainWindow.focus({preventScroll: true});
  versionDialog.addEventListener('close', focusWindow);
  errorBox.addEventListener('close', focusWindow);
  const menuOpen = () => !menuPopup.hidden;

  // What the screen reader hears beyond what has the focus: the model's
  // announcements and a dialog's texts when it opens, each spoken once by
  // a live region, which speaks what changes in it.
  //
  // An announcement goes to the main window's region once the model's call
  // is over, unless a dialog opened meanwhile: a modal dialog hides
  // everything outside it from the screen reader, so a failing command's
  // result is spoken in its error box, before the box's message.
  //
  // A dialog's regions, emptied while the dialog is hidden, get their texts
  // one at a time, the first a moment after the dialog shows and each a
  // moment after the one before: the browser hands the screen reader the
  // page's changes in batches, and the screen reader keeps only the last
  // of a region's changes that wait for it, so a change made in the same
  // batch as the dialog's showing, or just after another, may go unheard.
  // The main region is emptied then too: when the dialog closes the browser
  // shows that region to the screen reader anew, which would speak it again.
  const speechInterval = 200;  // milliseconds
  // A click's result is written a moment later: the screen reader learns
  // of a mouse press only when it next looks at the pointer, and then drops
  // what it had not yet said.
  const clickSpeechDelay = 200;  // milliseconds
  let clicking = false;  // a click on a button is running its command
  const resultLanguage = announcement.lang;  // X's texts' language
  let pendingAnnouncement = null;
  let dialogSpeech = 0;  // the timer of a dialog's next text
  const languageOf = (element) => element.closest('[lang]').lang;
  function writeAnnouncement() {
    if (pendingAnnouncement === null) return;
    announcement.textContent = pendingAnnouncement;
    pendingAnnouncement = null;
  }
  // Each text: {region, text, language}. A result not yet written, a
  // failing command's or a click's just before, is spoken first, in
  // resultRegion (the first text's region where the dialog has none).
  function speakInDialog(resultRegion, texts) {
    if (pendingAnnouncement !== null) {
      texts.unshift({region: resultRegion || texts[0].region, text: pendingAnnouncement,
                     language: resultLanguage});
      pendingAnnouncement = null;
    }
    announcement.textContent = '';
    for (const {region} of texts) region.textContent = '';
    clearTimeout(dialogSpeech);
    const next = () => {
      const {region, text, language} = texts.shift();
      region.lang = language;
      region.textContent = text;
      if (texts.length > 0) dialogSpeech = setTimeout(next, speechInterval);
    };
    dialogSpeech = setTimeout(next, speechInterval);
  }

  // The menu.
  function openMenu() {
    menuPopup.hidden = false;
    menuButton.setAttribute('aria-expanded', 'true');
    menuItems[0].focus();
  }
  function closeMenu() {
    if (!menuOpen()) return;
    const hadFocus = menuPopup.contains(document.activeElement);
    menuPopup.hidden = true;
    menuButton.setAttribute('aria-expanded', 'false');
    if (hadFocus) focusWindow();
  }
  function chooseItem(item) {
    if (item.getAttribute('aria-disabled') === 'true') return;
    closeMenu();
    program._pelk_menu(Number(item.dataset.index));
  }
  function moveInMenu(step) {
    const at = menuItems.indexOf(document.activeElement);
    const next = at < 0 ? (step > 0 ? 0 : menuItems.length - 1)
                        : (at + step + menuItems.length) % menuItems.length;
    menuItems[next].focus();
  }
  function menuKey(event) {
    const key = event.key;
    if (key === 'ArrowDown' || key === 'ArrowUp') {
      moveInMenu(key === 'ArrowDown' ? 1 : -1);
    } else if (key === 'Enter' || key === ' ') {
      if (menuItems.includes(document.activeElement)) chooseItem(document.activeElement);
    } else if (key === 'Escape' || (event.altKey && isMenuAccess(event))) {
      closeMenu();
    } else if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
      const item = menuItems.find((i) => i.dataset.access === key.toUpperCase());
      if (item) chooseItem(item);
    }
    // While the menu is open no key reaches the calculator or the browser.
    event.preventDefault();
  }
  function isMenuAccess(event) {
    const letter = menuButton.dataset.access;
    return event.key.toUpperCase() === letter || event.code === 'Key' + letter;
  }

  // The keyboard, as the model's typed-character rule takes it.
  function heldOf(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return {
      alt: event.altKey && !altGraph,
      control: event.ctrlKey && !altGraph,
      logo: event.metaKey,
    };
  }
  // The key itself: its letter in upper case, '[', '\\', ']', Return
  // (either Enter) and Backspace; 0 for any other.
  function keyNameOf(event) {
    const key = event.key;
    if (key === 'Enter') return 13;
    if (key === 'Backspace') return 8;
    if (key.length === 1) {
      const upper = key.toUpperCase();
      if (upper >= 'A' && upper <= 'Z') return upper.charCodeAt(0);
      if (key === '[' || key === '\\' || key === ']') return key.charCodeAt(0);
    }
    const letter = /^Key([A-Z])$/.exec(event.code);  // a layout without Latin letters
    return letter && [...key].length === 1 ? letter[1].charCodeAt(0) : 0;
  }
  // The text the key gave, as UTF-16 code units.
  function textOf(event) {
    const controls = {Enter: '\r', Backspace: '\b', Escape: '\x1b', Tab: '\t'};
    const text = controls[event.key] !== undefined ? controls[event.key] : event.key;
    if ([...text].length !== 1) return [0, 0];
    return [text.charCodeAt(0), text.length > 1 ? text.charCodeAt(1) : 0];
  }
  document.addEventListener('keydown', (event) => {
    if (!program || event.isComposing || event.keyCode === 229) return;
    if (dialogOpen()) return;  // the dialogs take their own keys
    if (menuOpen()) {
      menuKey(event);
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey && isMenuAccess(event)) {
      event.preventDefault();
      openMenu();
      return;
    }
    const held = heldOf(event);
    const [text0, text1] = textOf(event);
    const acted = program._pelk_key(held.alt ? 1 : 0, held.control ? 1 : 0, held.logo ? 1 : 0,
                                    keyNameOf(event), text0, text1);
    if (acted) event.preventDefault();
  });

  // While a dialog is up, a press anywhere but on one of its controls
  // leaves the focus where it is, as on the desktop. The browser would
  // otherwise move it to the dialog itself (presses on the inert page
  // behind it land on the dialog too), and Enter would no longer press OK.
  document.addEventListener('mousedown', (event) => {
    const open = versionDialog.open ? versionDialog : errorBox.open ? errorBox : null;
    const control = event.target.closest('button, a[href]');
    if (open && !(control && open.contains(control))) event.preventDefault();
  }, true);

  // The pointer: a click outside the open menu only closes it.
  let swallowClick = false;
  document.addEventListener('pointerdown', (event) => {
    swallowClick = false;
    if (menuOpen() && !byId('MainMenu1').contains(event.target)) {
      closeMenu();
      swallowClick = true;
      event.stopPropagation();
    }
  }, true);
  document.addEventListener('click', (event) => {
    if (!swallowClick) return;
    swallowClick = false;
    event.stopPropagation();
    event.preventDefault();
  }, true);
  window.addEventListener('blur', closeMenu);

  // The speed buttons: never focused, drawn down while the pointer holds
  // them and is over them; a completed click is the model's. A finger is
  // followed as the mouse is: its button runs as the finger lifts over the
  // button it went down on, and not when it slid off first. Only the first
  // finger down counts.
  let heldButton = null;
  function pressButton(button) {
    if (!program || dialogOpen()) return;
    clicking = true;
    try {
      program._pelk_button(Number(button.dataset.index));
    } finally {
      clicking = false;
    }
  }
  for (const button of document.querySelectorAll('.sb')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || !event.isPrimary || !program) return;
      // The browser hands a button a touch that lands in the gap beside it
      // too; it takes only those on it, as it takes the mouse's.
      if (!button.contains(document.elementFromPoint(event.clientX, event.clientY))) return;
      event.preventDefault();
      heldButton = button;
      button.classList.add('down');
      // A touch's later events would all go to this button; they go to
      // what is under the finger instead, as the mouse's do.
      if (button.hasPointerCapture(event.pointerId)) {
        button.releasePointerCapture(event.pointerId);
      }
    });
    button.addEventListener('pointerenter', (event) => {
      if (event.isPrimary && heldButton === button) button.classList.add('down');
    });
    button.addEventListener('pointerleave', (event) => {
      if (event.isPrimary) button.classList.remove('down');
    });
    button.addEventListener('pointerup', (event) => {
      if (event.pointerType === 'touch' && event.isPrimary && heldButton === button) {
        pressButton(button);
      }
    });
    // A touch has run its button at pointerup; the click the browser would
    // make of it must not run one again. (After a long press, or with a
    // second finger down, the browser makes no click, and says so.)
    button.addEventListener('touchend', (event) => {
      if (event.cancelable) event.preventDefault();
    });
    button.addEventListener('click', () => pressButton(button));
  }
  const release = (event) => {
    if (!event.isPrimary) return;
    if (heldButton) heldButton.classList.remove('down');
    heldButton = null;
  };
  window.addEventListener('pointerup', release);
  window.addEventListener('pointercancel', release);

  menuButton.addEventListener('mousedown', (event) => event.preventDefault());
  menuButton.addEventListener('click', () => {
    if (!program) return;
    if (menuOpen()) {
      closeMenu();
    } else {
      openMenu();
    }
  });
  for (const item of menuItems) {
    item.addEventListener('click', () => chooseItem(item));
    item.addEventListener('pointerenter', () => item.focus());
  }

  // The version dialog: its OK, link and close box are the model's; so is
  // which key it swallows (Esc), told by the key alone.
  const dialogKeys = {Enter: 0, ' ': 1, Escape: 2};
  versionDialog.addEventListener('keydown', (event) => {
    const key = dialogKeys[event.key] !== undefined ? dialogKeys[event.key] : 3;
    if (program._pelk_version_swallows_key(key)) event.preventDefault();
  });
  versionDialog.addEventListener('cancel', (event) => {
    if (program._pelk_version_swallows_key(2)) event.preventDefault();
  });
  versionDialog.addEventListener('close', () => {
    // Closed by the browser itself: a close request like the close box.
    if (versionDialogShown) program._pelk_version_close();
  });
  byId('btnOk').addEventListener('click', () => program._pelk_version_ok());
  byId('btnClose').addEventListener('click', () => program._pelk_version_close());
  const link = byId('StaticText1');
  link.addEventListener('click', (event) => {
    event.preventDefault();
    program._pelk_version_link();
  });
  link.addEventListener('auxclick', (event) => event.preventDefault());

  // The version dialog moves with its title bar. Its offset is in its own
  // pixels, which are larger than the page's where it is scaled to fit.
  const versionCaption = versionDialog.querySelector('.caption');
  let drag = null;
  versionCaption.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.target.closest('button')) return;
    const [x, y] = (versionDialog.style.translate || '0px 0px').split(' ').map(parseFloat);
    const scale = versionDialog.currentCSSZoom || 1;
    drag = {x: x - event.clientX / scale, y: (y || 0) - event.clientY / scale, scale};
    versionCaption.setPointerCapture(event.pointerId);
  });
  versionCaption.addEventListener('pointermove', (event) => {
    if (drag) {
      versionDialog.style.translate = `${drag.x + event.clientX / drag.scale}px ` +
                                      `${drag.y + event.clientY / drag.scale}px`;
    }
  });
  const endDrag = () => { drag = null; };
  versionCaption.addEventListener('pointerup', endDrag);
  versionCaption.addEventListener('pointercancel', endDrag);

  // The error box: OK, Enter, Space and Esc close it.
  byId('errorOk').addEventListener('click', () => errorBox.close());

  createPelk({pelkPage: page}).then((module) => {
    program = module;
    program._pelk_start();
    document.documentElement.dataset.ready = '1';
    performance.mark('pelk-ready');
  });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
