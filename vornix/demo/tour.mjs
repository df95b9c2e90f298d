// A short scripted session of the vornix terminal in headless Chromium, for
// `make demo` on a machine without a display: a prompt and a few commands,
// `ls:` with clickable names, a markup stream, and vi. Saves a screenshot of
// each step and prints their paths.
//
//   node vornix/demo/tour.mjs <vornix program> <screenshot folder>
import { mkdirSync, writeFileSync, chmodSync } from 'node:fs';
import path from 'node:path';
import {
  launchChromium, newestEntry, openTerminal, runCommand, startVornix, typeCommand,
  waitForNextPrompt,
  writeStreamScript,
} from '../tests/e2e/vornixHarness.mjs';

const [program, shots] = process.argv.slice(2);
if (!program || !shots) {
  console.error('usage: tour.mjs <vornix program> <screenshot folder>');
  process.exit(2);
}
process.env.VORNIX_PROGRAM = program;
mkdirSync(shots, { recursive: true });

const vornix = await startVornix();
const browser = await launchChromium();
const saved = [];
try {
  const { page } = await openTerminal(browser, vornix.url, { width: 900, height: 560 });
  const shot = async (name) => {
    const file = path.join(shots, `${name}.png`);
    await page.screenshot({ path: file });
    saved.push(file);
  };

  // A prompt and some commands.
  const home = vornix.home;
  mkdirSync(path.join(home, 'projects', 'vornix'), { recursive: true });
  mkdirSync(path.join(home, 'photos'));
  writeFileSync(path.join(home, 'notes.txt'), 'Buy milk\n');
  writeFileSync(path.join(home, 'backup.sh'), '#!/bin/sh\necho backing up\n');
  chmodSync(path.join(home, 'backup.sh'), 0o755);
  await runCommand(page, 'echo "Hello from vornix: your shell in a browser page"');
  await runCommand(page, 'uname -sm; date -u +%Y');
  await runCommand(page, 'printf "%s\\n" one two three | sort -r');
  await shot('1-prompt');

  // ls: lists a folder with names to click; a click on a folder goes there.
  await runCommand(page, `ls:${home}`);
  const projects = page.locator('span.directory').filter({ hasText: /^projects\/$/ }).last();
  await projects.waitFor();
  await shot('2-listing');
  const entry = await newestEntry(page);
  await projects.click();
  await waitForNextPrompt(page, entry);
  await runCommand(page, 'pwd');

  // A command that streams markup with the session's cookie: shown rendered.
  writeStreamScript(home);
  writeFileSync(path.join(home, 'report'),
    'return "<h3>Disk report</h3><table border=\\"1\\" cellpadding=\\"4\\">' +
    '<tr><th>folder</th><th>files</th></tr><tr><td>projects</td><td>12</td></tr>' +
    '<tr><td>photos</td><td>348</td></tr></table><p><b>All</b> <i>well</i>.</p>";');
  await runCommand(page, 'sh ~/st js report');
  await shot('3-markup');

  // A full-screen program.
  const viEntry = await typeCommand(page, 'vi ~/notes.txt');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() =>
    document.querySelector('#screen0 pre.row')?.textContent.startsWith('Buy milk'));
  await page.keyboard.type('oBake bread');
  await page.waitForFunction(() =>
    [...document.querySelectorAll('#screen0 pre.row')].some((r) => r.textContent.startsWith('Bake bread')));
  await shot('4-vi');
  await page.keyboard.press('Escape');
  await page.keyboard.type(':wq');
  await page.keyboard.press('Enter');
  await waitForNextPrompt(page, viEntry);
  await runCommand(page, 'cat ~/notes.txt');
  await shot('5-after-vi');
} finally {
  await browser.close();
  await vornix.stop();
}
for (const file of saved) console.log(file);
