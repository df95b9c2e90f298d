// A host document with hostile content, mirrored by the display bridge into
// headless Chromium: its text and ids show, none of its scripts, handlers
// or script addresses runs in the browser, and the page's policy reports no
// blocked script (nothing ever tried). Keys, clicks and pastes typed in the
// browser reach the host, whose answer comes back through the mirror.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { launchChromium } from '../../../testing/browser/launch.mjs';

const server = process.env.ORVA_DISPLAY_SERVER;
const page = process.env.ORVA_DISPLAY_PAGE;

let child;
let url;
let browser;

function startServer() {
  return new Promise((resolve, reject) => {
    child = spawn(server, [page], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`display server exited (${code})`)));
    createInterface({ input: child.stdout }).once('line', resolve);
  });
}

// Opens the display in a fresh page, recording every policy violation the
// page reports, and waits for the first snapshot.
async function openDisplay() {
  const context = await browser.newContext();
  const p = await context.newPage();
  const violations = [];
  const responses = [];
  p.on('response', (r) => responses.push(`${new URL(r.url()).pathname.split('/').pop()} ${r.status()}`));
  p.on('console', (m) => {
    if (/Content Security Policy/i.test(m.text())) violations.push(m.text());
  });
  await p.exposeFunction('reportViolation', (v) => violations.push(v));
  await p.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) =>
      window.reportViolation(`${e.effectiveDirective} ${e.blockedURI} ${e.sample}`));
  });
  await p.goto(url);
  await p.waitForFunction(() => document.documentElement.dataset.voDisplay === 'live');
  return { page: p, context, violations, responses };
}

before(async () => {
  url = await startServer();
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (child) {
    child.removeAllListeners('exit');
    child.kill('SIGTERM');
  }
});

test('the mirror shows the text and ids and runs nothing of the document', async () => {
  const { page: p, context, violations, responses } = await openDisplay();
  assert.equal(await p.textContent('#hello'), 'Hello from the host');
  assert.equal(await p.getAttribute('#hello', 'class'), 'greeting');
  assert.equal(await p.getAttribute('body', 'class'), 'test-body');
  assert.equal(await p.title(), 'Display test document');
  // The document's own stylesheet applies; so does an element's style.
  assert.equal(await p.$eval('#hello', (e) => getComputedStyle(e).color), 'rgb(1, 2, 3)');
  assert.equal(await p.$eval('#styled', (e) => getComputedStyle(e).color), 'rgb(4, 5, 6)');
  // An image the stylesheet names beside it is served.
  for (let waited = 0; !responses.some((r) => r.startsWith('pixel.png')) && waited < 10000; waited += 50)
    await p.waitForTimeout(50);
  assert.ok(responses.includes('pixel.png 200'), responses.join(', '));

  // Handler attributes and script addresses are never applied.
  const dropped = await p.evaluate(() => ({
    onclick: document.getElementById('clicky').getAttribute('onclick'),
    onerror: document.getElementById('img').getAttribute('onerror'),
    onmouseover: document.getElementById('styled').getAttribute('onmouseover'),
    jslink: document.getElementById('jslink').getAttribute('href'),
    datalink: document.getElementById('datalink').getAttribute('href'),
    scripts: document.querySelectorAll('script:not([src])').length,
    svgLink: document.getElementById('svglink').getAttribute('href'),
  }));
  assert.deepEqual(dropped, {
    onclick: null, onerror: null, onmouseover: null, jslink: null, datalink: null, scripts: 0,
    svgLink: null,
  });
  // The script element keeps its place and id, inert.
  assert.equal(await p.$eval('#inline', (e) => e.localName), 'span');
  assert.equal(await p.$eval('#inline', (e) => getComputedStyle(e).display), 'none');

  // A frame shows its document, sandboxed without scripts.
  await p.waitForFunction(() =>
    document.getElementById('frame').contentDocument?.getElementById('inframe')?.textContent ===
      'Shown in a frame');
  const frame = await p.evaluate(() => {
    const f = document.getElementById('frame');
    return {
      sandbox: f.getAttribute('sandbox'),
      src: f.getAttribute('src'),
      onerror: f.contentDocument.getElementById('frameimg').getAttribute('onerror'),
      flags: Object.keys(f.contentWindow).filter((k) => k.startsWith('flag_')),
    };
  });
  assert.deepEqual(frame, { sandbox: 'allow-same-origin', src: null, onerror: null, flags: [] });

  // Click, hover, follow the links: still nothing runs here.
  await p.click('#clicky');
  await p.hover('#styled');
  await p.click('#jslink');
  await p.click('#datalink');
  await p.waitForFunction(() => document.getElementById('clicked')?.textContent === 'datalink');
  assert.ok(p.url().startsWith(url.split('?')[0]), 'the page did not navigate');
  const flags = await p.evaluate(() =>
    Object.keys(window).filter((k) => k.startsWith('flag_') || k === 'hostRanItsScript'));
  assert.deepEqual(flags, []);
  assert.equal(await p.title(), 'Display test document');
  assert.deepEqual(violations, []);
  await context.close();
});

test('keys, clicks and pastes reach the host and its changes come back', async () => {
  const { page: p, context, violations } = await openDisplay();
  await p.keyboard.type('echo hello');
  await p.waitForFunction(() => document.getElementById('typed').textContent === 'echo hello');
  await p.keyboard.press('Enter');
  await p.waitForFunction(() => document.querySelector('#lines .line')?.textContent === 'echo hello');
  assert.equal(await p.textContent('#typed'), '');

  // Control keys as the terminal gets them: Ctrl-C as the character with
  // the control key, the others by key code.
  await p.keyboard.press('Control+c');
  for (const key of ['ArrowUp', 'PageDown', 'F1', 'Backspace', 'Tab', 'Escape']) await p.keyboard.press(key);
  await p.waitForFunction(() => document.getElementById('typed').textContent.endsWith('<27>'));
  assert.equal(await p.textContent('#typed'), '^c<38><34><112><8><9><27>');

  await p.click('#hello');
  await p.waitForFunction(() => document.getElementById('clicked')?.textContent === 'hello');

  // With text selected, Ctrl-C copies in the browser and sends nothing.
  await p.evaluate(() => window.getSelection().selectAllChildren(document.getElementById('hello')));
  await p.keyboard.press('Control+c');
  await p.evaluate(() => window.getSelection().removeAllRanges());
  await p.keyboard.press('x');
  await p.waitForFunction(() => document.getElementById('typed').textContent.endsWith('x'));
  assert.equal(await p.textContent('#typed'), '^c<38><34><112><8><9><27>x');

  await p.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'two\nlines');
    document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await p.waitForFunction(() => document.getElementById('typed').textContent.includes('[paste:two\nlines]'));

  await p.setViewportSize({ width: 500, height: 300 });
  await p.waitForFunction(() => document.getElementById('resized')?.textContent === 'yes');
  assert.deepEqual(violations, []);
  await context.close();
});

test('a newer client takes over and the older one is told', async () => {
  const first = await openDisplay();
  const second = await openDisplay();
  await first.page.waitForFunction(() => document.documentElement.dataset.voDisplay === 'closed');
  assert.equal(await second.page.evaluate(() => document.documentElement.dataset.voDisplay), 'live');
  // A reload gets a fresh snapshot with everything the host has.
  await second.page.reload();
  await second.page.waitForFunction(() => document.documentElement.dataset.voDisplay === 'live');
  assert.equal(await second.page.textContent('#lines .line'), 'echo hello');
  await first.context.close();
  await second.context.close();
});

test('keys and pastes typed into a frame, composed and dropped text reach the host', async () => {
  const { page: p, context, violations } = await openDisplay();
  const typedIs = (text) => p.waitForFunction((t) => document.getElementById('typed').textContent === t, text);
  await p.keyboard.press('Enter');  // starts with an empty line
  await typedIs('');

  // A click into a frame gives its document the focus, and the keys.
  const frame = p.frameLocator('#frame');
  await frame.locator('#inframe').click();
  assert.equal(await p.evaluate(() => document.activeElement.id), 'frame');
  await p.keyboard.type('in frame');
  await typedIs('in frame');
  // Text selected in the frame is the browser's to copy.
  await p.evaluate(() => {
    const doc = document.getElementById('frame').contentDocument;
    doc.getSelection().selectAllChildren(doc.getElementById('inframe'));
  });
  await p.keyboard.press('Control+c');
  await p.keyboard.press('y');
  await typedIs('in framey');
  await p.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'frame paste');
    const doc = document.getElementById('frame').contentDocument;
    doc.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await typedIs('in framey[paste:frame paste]');
  await p.keyboard.press('Enter');
  await typedIs('');

  // An input method's text, in the frame and in the page.
  await p.evaluate(() => {
    const doc = document.getElementById('frame').contentDocument;
    doc.body.dispatchEvent(new CompositionEvent('compositionend', { data: '日本', bubbles: true }));
    document.body.dispatchEvent(new CompositionEvent('compositionend', { data: 'é', bubbles: true }));
  });
  await typedIs('日本é');
  await p.keyboard.press('Enter');
  await typedIs('');

  // Dropped text is pasted; a drop holding a file sends nothing.
  const dropped = await p.evaluate(() => {
    const drop = (data) => {
      const event = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
      document.body.dispatchEvent(event);
      return event.defaultPrevented;
    };
    const withFile = new DataTransfer();
    withFile.items.add(new File(['secret'], 'file.txt', { type: 'text/plain' }));
    withFile.setData('text/plain', 'with a file');
    const text = new DataTransfer();
    text.setData('text/plain', 'dropped\ntext');
    return [drop(withFile), drop(text)];
  });
  assert.deepEqual(dropped, [true, true], 'the browser opens no dropped file');
  await typedIs('[paste:dropped\ntext]');
  assert.deepEqual(violations, []);
  await context.close();
});

test('the user scrolling the page moves the host document', async () => {
  const { page: p, context } = await openDisplay();
  await p.setViewportSize({ width: 400, height: 120 });
  await p.waitForFunction(() => document.documentElement.scrollHeight > 300);
  await p.evaluate(() => window.scrollTo(0, 60));
  await p.waitForFunction(() => document.getElementById('scrolled')?.textContent === '60');
  await p.mouse.wheel(0, 100000);
  const end = await p.waitForFunction(() => {
    const s = document.getElementById('scrolled')?.textContent;
    return s && s !== '60' ? Number(s) : 0;
  });
  assert.ok(await end.jsonValue() > 60);
  await context.close();
});

// Resolves after the page's next two animation frames: what the client
// does once per frame has been done.
function nextFrames(p) {
  return p.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

test('a view at the end of the page stays there as the page grows, until the user scrolls away', async () => {
  const { page: p, context } = await openDisplay();
  await p.setViewportSize({ width: 400, height: 120 });
  await p.waitForFunction(() => document.documentElement.scrollHeight > 300);
  const atEnd = () => window.scrollY > 0 &&
      window.scrollY + window.innerHeight >= document.documentElement.scrollHeight - 1;
  await p.mouse.wheel(0, 100000);
  await p.waitForFunction(atEnd);
  await nextFrames(p);
  const lines = await p.evaluate(() => document.querySelectorAll('#lines .line').length);
  // The host's own view does not move as the lines come: no new position
  // comes with them.
  for (let i = 0; i < 8; ++i) {
    await p.keyboard.type(`grown ${i}`);
    await p.keyboard.press('Enter');
  }
  await p.waitForFunction((n) => document.querySelectorAll('#lines .line').length === n, lines + 8);
  await p.waitForFunction(atEnd, null, { timeout: 5000 });

  // Scrolled up by the user, the view stays where the user put it.
  const kept = await p.evaluate(() => {
    window.scrollTo(0, window.scrollY - 60);
    return window.scrollY;
  });
  await nextFrames(p);
  await p.keyboard.type('more');
  await p.keyboard.press('Enter');
  await p.waitForFunction(() => [...document.querySelectorAll('#lines .line')].some((l) => l.textContent === 'more'));
  await nextFrames(p);
  assert.equal(await p.evaluate(() => window.scrollY), kept);
  await context.close();
});
