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

const commands = {
  async launch({prefs, width, height, scale, beforeLoad}) {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.PELK_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: prefs || {},
      args: ['--width=1000', '--height=800'],
    });
    page = (await browser.pages())[0] || await browser.newPage();
    watch(page);
    await page.setViewport({width, height, deviceScaleFactor: scale});
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    return null;
  },
  async goto({url}) {
    await page.goto(url, {waitUntil: 'load'});
    return null;
  },
  async reload() {
    await page.reload({waitUntil: 'load'});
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
      answer = {ok: true, value: await command(request)};
    } catch (error) {
      answer = {ok: false, error: String(error && error.stack || error)};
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
