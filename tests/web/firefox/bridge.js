// The web stage's bridge to Firefox ESR: puppeteer-core drives Debian's
// firefox-esr over WebDriver BiDi (no browser of puppeteer's own), and this
// process takes one command a line on standard input, as JSON, and answers
// each with one line of JSON on standard output: {"ok": true, "value": ...}
// or {"ok": false, "error": "..."}. tests/web/browser.py (FirefoxPage)
// speaks it.
//
// Usage: node bridge.js    (the first command is "launch")
'use strict';

const readline = require('readline');
const puppeteer = require('puppeteer-core');

let browser = null;
let page = null;
let errors = [];
// What the bridge did about the browser's own faults, for the test's output.
let notes = [];

function watch(target) {
  target.on('console', message => {
    if (message.type() === 'error') errors.push({level: 'SEVERE', message: message.text()});
  });
  target.on('pageerror', error => errors.push({level: 'SEVERE', message: String(error)}));
}

// A script in WebDriver's form (a function body reading `arguments`), run
// as a string expression: puppeteer evaluates it as the browser's own
// script, outside the page's content security policy, which forbids eval.
function wrap(source, args, isAsync) {
  const body = `function () { ${source}\n}`;
  const argList = JSON.stringify(args);
  if (isAsync) {
    return `new Promise((resolve, reject) => { try { (${body}).apply(null, ` +
        `${argList}.concat([resolve])); } catch (e) { reject(e); } })`;
  }
  return `(${body}).apply(null, ${argList})`;
}

// What the tab's document is: loaded or not, and whether it is still the
// one a navigation started from (it bears the mark left on it).
async function documentState() {
  return await page.evaluate(
      '({readyState: document.readyState, old: !!window.__pelkBridgeLeft, url: location.href})')
      .catch(error => ({readyState: 'unknown', old: null, url: page.url(),
                        error: String(error.message || error).split('\n')[0]}));
}

async function loadedSince(deadline) {
  for (;;) {
    const state = await documentState();
    if (state.readyState === 'complete' && state.old === false) return {loaded: true, state};
    if (Date.now() > deadline) return {loaded: false, state};
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}

// A tab as launch set it up: the console heard, the viewport, the script
// put in before the page's own.
let tabSettings = null;
async function setUpTab(tab) {
  watch(tab);
  await tab.setViewport(tabSettings.viewport);
  if (tabSettings.beforeLoad) await tab.evaluateOnNewDocument(tabSettings.beforeLoad);
  return tab;
}

// A navigation until its document has loaded. Puppeteer over BiDi now and
// then misses the load of a navigation that Firefox did complete (a known
// mix-up of navigation ids), and may then hold every later navigation of
// that tab as pending; either way it times out. The document itself says
// whether it loaded (a mark left on the old one tells the new from the
// old); if it did not, the address is loaded once more in a fresh tab that
// takes the old one's place. Each is noted, never hidden.
async function navigate(start, url) {
  await page.evaluate('window.__pelkBridgeLeft = true').catch(() => {});
  let missed;
  try {
    await start({waitUntil: 'load', timeout: 15000});
    return;
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
    missed = error;
  }
  const {loaded, state} = await loadedSince(Date.now() + 5000);
  if (loaded) {
    notes.push('puppeteer missed the load event of a page that loaded (' + missed.message + ')');
    return;
  }
  notes.push('a navigation did not load (' + missed.message + '; the document then: ' +
             JSON.stringify(state) + '); loaded again in a fresh tab');
  const stalled = page;
  page = await setUpTab(await browser.newPage());
  await page.bringToFront();
  await stalled.close().catch(() => {});
  await page.goto(url, {waitUntil: 'load', timeout: 15000});
}

const commands = {
  async launch({prefs, width, height, scale, beforeLoad}) {
    for (let attempt = 1; ; ++attempt) {
      try {
        browser = await puppeteer.launch({
          browser: 'firefox',
          executablePath: process.env.PELK_FIREFOX || '/usr/bin/firefox-esr',
          headless: true,
          extraPrefsFirefox: prefs || {},
          args: ['--width=1000', '--height=800'],
        });
        break;
      } catch (error) {
        // Firefox ESR now and then dies of a signal while it starts, before
        // it opens a page (no page of ours is loaded yet): start it again,
        // twice at most, and say so.
        if (attempt === 3 || !/Failed to launch the browser process/.test(error.message)) throw error;
        notes.push('Firefox died while starting (' + error.message.split('\n')[0] +
                   '), started again');
      }
    }
    tabSettings = {viewport: {width, height, deviceScaleFactor: scale}, beforeLoad};
    page = await setUpTab((await browser.pages())[0] || await browser.newPage());
    return null;
  },
  async goto({url}) {
    await navigate(options => page.goto(url, options), url);
    return null;
  },
  async reload() {
    await navigate(options => page.reload(options), page.url());
    return null;
  },
  async script({source, args}) {
    const value = await page.evaluate(wrap(source, args, false));
    return value === undefined ? null : value;
  },
  async asyncScript({source, args, timeout}) {
    const value = await Promise.race([
      page.evaluate(wrap(source, args, true)),
      new Promise((_, reject) => setTimeout(
          () => reject(new Error('script timeout after ' + timeout + ' ms')), timeout)),
    ]);
    return value === undefined ? null : value;
  },
  async keyDown({key}) {
    await page.keyboard.down(key);
    return null;
  },
  async keyUp({key}) {
    await page.keyboard.up(key);
    return null;
  },
  async mouseMove({x, y}) {
    await page.mouse.move(x, y);
    return null;
  },
  async mouseDown() {
    await page.mouse.down();
    return null;
  },
  async mouseUp() {
    await page.mouse.up();
    return null;
  },
  async screenshot() {
    return await page.screenshot({encoding: 'base64', type: 'png'});
  },
  async consoleErrors() {
    const found = errors;
    errors = [];
    return found;
  },
  // Every tab: its address and whether its window.opener is null.
  async tabs() {
    const found = [];
    for (const tab of await browser.pages()) {
      let noOpener = null;
      try {
        noOpener = await tab.evaluate('window.opener === null');
      } catch (e) {
        noOpener = 'unknown: ' + e.message;
      }
      found.push({url: tab.url(), noOpener});
    }
    return found;
  },
  async cookies() {
    return (await page.cookies()).map(c => c.name);
  },
  async close() {
    if (browser) await browser.close();
    browser = null;
    return null;
  },
};

const input = readline.createInterface({input: process.stdin});
let queue = Promise.resolve();
input.on('line', line => {
  queue = queue.then(async () => {
    let answer;
    try {
      const request = JSON.parse(line);
      const command = commands[request.command];
      if (!command) throw new Error('no command ' + request.command);
      answer = {ok: true, value: await command(request), notes};
      notes = [];
    } catch (error) {
      answer = {ok: false, error: String(error && error.stack || error), notes};
      notes = [];
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (line.includes('"close"')) process.exit(0);
  });
});
input.on('close', () => {
  queue.then(async () => {
    if (browser) await browser.close().catch(() => {});
    process.exit(0);
  });
});
