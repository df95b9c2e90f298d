// A full-screen program in the browser: vi's screen grid, text typed into
// it saved with :wq, and the terminal's entries back afterwards.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  launchChromium, openTerminal, outputOfCommand, startVornix, typeCommand, waitForNextPrompt,
} from './vornixHarness.mjs';

let browser;
let vornix;
let page;

before(async () => {
  browser = await launchChromium();
  vornix = await startVornix();
  ({ page } = await openTerminal(browser, vornix.url));
});

after(async () => {
  await browser?.close();
  await vornix?.stop();
});

test('vi shows its screen, saves what is typed with :wq, and entries return', { timeout: 120_000 }, async () => {
  const [rows] = (await outputOfCommand(page, 'stty size')).split(' ').map(Number);
  const entry = await typeCommand(page, 'vi notes.txt');
  await page.keyboard.press('Enter');
  // The grid has a row per terminal line; vi marks lines past the end of
  // the file with "~".
  await page.waitForFunction((r) => {
    const grid = document.getElementById('screen0');
    if (!grid) return false;
    const shown = [...grid.querySelectorAll('pre.row')].map((row) => row.textContent);
    return shown.length === r && shown.filter((t) => t.startsWith('~')).length >= r - 3;
  }, rows);

  await page.keyboard.type('ihello from vi');
  await page.waitForFunction(() =>
    document.getElementById('screen0')?.querySelector('pre.row')?.textContent.startsWith('hello from vi'));
  await page.keyboard.press('Escape');
  await page.keyboard.type(':wq');
  await page.keyboard.press('Enter');
  await waitForNextPrompt(page, entry);
  assert.equal(await page.locator('#screen0').count(), 0);
  assert.equal(readFileSync(path.join(vornix.home, 'notes.txt'), 'utf8'), 'hello from vi\n');
  assert.equal(await outputOfCommand(page, 'echo back in entries'), 'back in entries');
});
