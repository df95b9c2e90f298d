// Markup that commands print, shown in a real browser: trusted streams
// (with the session's cookie) are rendered, untrusted ones are refused or
// shown powerless, and no hostile input ever runs script in the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { hostileMarkup } from './hostileMarkup.mjs';
import {
  launchChromium, openTerminal, outputOf, outputOfCommand, runCommand, startVornix, writeStreamScript,
} from './vornixHarness.mjs';

const WRONG_COOKIE = 'vornix=0123456789a';
const INSECURE = 'Vornix: *Error* Insecure stream data; is VIVAR_COOKIE set?';

let browser;
let vornix;
let page;
let consoleLines;
let streams = 0;

before(async () => {
  browser = await launchChromium();
  vornix = await startVornix();
  writeStreamScript(vornix.home);
  ({ page, console: consoleLines } = await openTerminal(browser, vornix.url));
});

after(async () => {
  await browser?.close();
  await vornix?.stop();
});

// Runs a command that streams `body` as `kind`, with the session's cookie
// or `cookie`; resolves with the entry it ran in.
async function stream(kind, body, cookie) {
  const file = `s${++streams}`;
  writeFileSync(path.join(vornix.home, file), body);
  return runCommand(page, `${cookie ? `C=${cookie} ` : ''}sh ~/st ${kind} ${file}`);
}

// A trusted script stream whose result, `markup`, the terminal inserts.
function insertMarkup(markup) {
  return stream('js', `return ${JSON.stringify(markup)};`);
}

// In the page: dispatches the events that a surviving handler would wait
// for on every element below the entry's output.
function fireEveryEvent(id) {
  for (const element of document.getElementById(id).querySelectorAll('*')) {
    for (const type of ['click', 'mouseover', 'error', 'load', 'focus', 'toggle']) {
      element.dispatchEvent(new Event(type, { bubbles: true }));
    }
  }
}

// In the page: what would let script run: handler attributes, script
// addresses, and script elements in the mirrored body.
function activeParts() {
  const found = [];
  for (const element of document.querySelectorAll('*')) {
    for (const attribute of element.attributes) {
      const value = attribute.value.replace(/[\s\x00-\x1f]/g, '').toLowerCase();
      if (/^on/i.test(attribute.name) || value.includes('script:')) {
        found.push(`${element.tagName} ${attribute.name}=${attribute.value}`);
      }
    }
  }
  // The page's own client script is in the head; the mirrored body has none.
  for (const script of document.body.querySelectorAll('script')) found.push(`SCRIPT ${script.outerHTML}`);
  return found;
}

function scriptViolations() {
  return page.evaluate(() => window.__cspViolations.filter((v) => /script/.test(v.directive)));
}

test('a stream with the cookie is rendered, one without it is refused', { timeout: 120_000 }, async () => {
  let entry = await insertMarkup('<b id="rendered#">bold</b> and <i>italic</i>');
  const bold = page.locator(`#output${entry} b`);
  assert.equal(await bold.textContent(), 'bold');
  assert.ok(Number(await bold.evaluate((b) => getComputedStyle(b).fontWeight)) >= 600);
  assert.equal(await page.locator(`#output${entry} i`).textContent(), 'italic');

  entry = await stream('html', '<html><body><h1>Streamed</h1><p>caf\u00e9 au lait</p></body></html>');
  const frame = page.frameLocator(`#output${entry} iframe`).first();
  assert.equal(await frame.locator('h1').textContent(), 'Streamed');
  assert.equal(await frame.locator('p').textContent(), 'caf\u00e9 au lait');

  entry = await stream('js', 'top.__pwn(); return "<b>x</b>";', WRONG_COOKIE);
  assert.equal(await outputOf(page, entry), INSECURE);
  assert.equal(await page.locator(`#output${entry} b`).count(), 0);

  // A document without the cookie is still shown, in a frame of no standing.
  entry = await stream('html', '<html><body><p onclick="top.__pwn()">untrusted</p>' +
                               '<script>top.__pwn()</script></body></html>', WRONG_COOKIE);
  const untrusted = page.frameLocator(`#output${entry} iframe`).first();
  assert.equal(await untrusted.locator('p').textContent(), 'untrusted');
  await untrusted.locator('p').click();
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  await page.evaluate(() => document.activeElement?.blur());
});

// After a click into a frame the browser sends keys to the frame's
// document; they must still reach the shell.
test('keys typed after a click into a streamed document still reach the shell',
     { timeout: 120_000 }, async () => {
  const entry = await stream('html', '<html><body><p>click me</p></body></html>');
  await page.frameLocator(`#output${entry} iframe`).first().locator('p').click();
  assert.equal(await page.evaluate(() => document.activeElement?.localName), 'iframe');
  assert.equal(await outputOfCommand(page, 'echo typed-after-frame-click', 5000),
               'typed-after-frame-click');
  await page.evaluate(() => document.activeElement?.blur());
});

test('no hostile markup from a command runs script in the browser page', { timeout: 120_000 }, async () => {
  await page.evaluate(() => document.activeElement?.blur());
  for (const markup of hostileMarkup) {
    const entry = await insertMarkup(markup);
    await page.evaluate(fireEveryEvent, `output${entry}`);
    assert.equal(await page.evaluate(() => window.__pwned), undefined, markup);
    assert.deepEqual(await page.evaluate(activeParts), [], markup);
  }
  // The same inputs inside streamed documents, trusted and not.
  const frames = [];
  for (const cookie of [undefined, WRONG_COOKIE]) {
    // (Some inputs leave an element open that swallows what follows.)
    const entry = await stream('html', `<html><body><p>start</p>${hostileMarkup.join('\n')}</body></html>`,
                               cookie);
    frames.push(page.frameLocator(`#output${entry} iframe`).first());
  }
  for (const frame of frames) {
    await frame.locator('p', { hasText: 'start' }).first().waitFor();
    await frame.locator('body').click();
  }
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.deepEqual(await page.evaluate(activeParts), []);
  assert.deepEqual(await scriptViolations(), []);
  assert.deepEqual(consoleLines.filter((l) => /Content.Security.Policy/i.test(l) && /script/i.test(l)), []);
});
