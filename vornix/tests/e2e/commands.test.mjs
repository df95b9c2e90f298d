// Typing into the terminal in a real browser: commands, Ctrl-C, history,
// clicks on listed names, the window's size, pastes, and reloads. One
// vornix and one page for the group; each case leaves a prompt behind.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  commandOf, launchChromium, newestEntry, openTerminal, outputOf, outputOfCommand,
  processesRunning, runCommand, startVornix, typeCommand, waitForCommandLine, waitForNextPrompt, waitLive, waitUntil,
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

test('a typed command runs and an entry shows its output', { timeout: 120_000 }, async () => {
  assert.equal(await outputOfCommand(page, 'echo hello'), 'hello');
  assert.equal(await outputOfCommand(page, 'echo $((6*7))-$HOME'), `42-${vornix.home}`);
});

test('the caret stays lit while keys move it, and blinks for a while once it rests', { timeout: 120_000 }, async () => {
  // A blinking caret keeps the browser drawing frames at its own pace, so
  // a typed character would wait for the next one. (Page functions are
  // sent as they are written: each finds the caret's animation itself.)
  const blinks = () => document.getAnimations()
      .some((a) => a.effect?.target?.classList?.contains('vo-caret'));
  await page.waitForFunction(blinks);
  const iterations = await page.evaluate(() => document.getAnimations()
      .find((a) => a.effect?.target?.classList?.contains('vo-caret'))
      .effect.getComputedTiming().iterations);
  assert.ok(Number.isFinite(iterations), 'the blinking ends by itself');

  // Whether it blinks, looked at as each typed character shows.
  await page.evaluate(() => {
    window.__blinkAsShown = [];
    window.__blinkWatch = new MutationObserver(() => window.__blinkAsShown.push(
        document.getAnimations().some((a) => a.effect?.target?.classList?.contains('vo-caret'))));
    window.__blinkWatch.observe(document.body, { childList: true, subtree: true, characterData: true });
  });
  const entry = await typeCommand(page, 'echo lit');
  const seen = await page.evaluate(() => {
    window.__blinkWatch.disconnect();
    return window.__blinkAsShown;
  });
  assert.ok(seen.length > 0);
  assert.deepEqual(seen.filter((blinking) => blinking), []);
  await page.keyboard.press('Enter');
  await waitForNextPrompt(page, entry);
  await page.waitForFunction(blinks);
});

test('output scrolls the page and places the caret in animation frames only', { timeout: 120_000 }, async () => {
  // Both read the page's layout: once per frame, not once per batch of a
  // flood. Counted in the page's own calls that read it.
  await page.evaluate(() => {
    const counts = window.__layoutReads = { inFrame: 0, outside: 0 };
    let depth = 0;
    const originals = window.__layoutOriginals = [];
    const frame = window.requestAnimationFrame;
    originals.push([window, 'requestAnimationFrame', frame]);
    window.requestAnimationFrame = (callback) => frame.call(window, (time) => {
      ++depth;
      try {
        callback(time);
      } finally {
        --depth;
      }
    });
    for (const [proto, name] of [[Range.prototype, 'getClientRects'],
                                 [Element.prototype, 'getBoundingClientRect'],
                                 [Element.prototype, 'scrollIntoView']]) {
      const original = proto[name];
      originals.push([proto, name, original]);
      proto[name] = function (...args) {
        if (depth > 0) ++counts.inFrame;
        else ++counts.outside;
        return original.apply(this, args);
      };
    }
  });
  let counts;
  try {
    await runCommand(page, 'seq 1 3000');
  } finally {
    counts = await page.evaluate(() => {
      for (const [object, name, original] of window.__layoutOriginals) object[name] = original;
      return window.__layoutReads;
    });
  }
  assert.equal(counts.outside, 0, JSON.stringify(counts));
  assert.ok(counts.inFrame > 0, JSON.stringify(counts));

  // Three thousand lines later, the new command line is in view with the
  // caret on it.
  const newest = await newestEntry(page);
  const placed = (n) => {
    const line = document.getElementById(`entry${n}`).getBoundingClientRect();
    const caret = document.querySelector('.vo-caret')?.getBoundingClientRect();
    return line.top >= 0 && line.bottom <= window.innerHeight && caret !== undefined &&
        caret.top >= line.top - 1 && caret.bottom <= line.bottom + 1;
  };
  await page.waitForFunction(placed, newest).catch(async (e) => {
    const seen = await page.evaluate((n) => JSON.stringify({
      newest: n,
      line: document.getElementById(`entry${n}`)?.getBoundingClientRect(),
      caret: document.querySelector('.vo-caret')?.getBoundingClientRect() ?? null,
      innerHeight: window.innerHeight,
      scrollY: window.scrollY,
      scrollHeight: document.documentElement.scrollHeight,
      entries: document.querySelectorAll('[id^="entry"]').length,
    }), newest);
    throw new Error(`${e.message}: ${seen}`);
  });
});

test('Ctrl-C interrupts sleep 100 and a prompt returns', { timeout: 120_000 }, async () => {
  const entry = await typeCommand(page, 'sleep 100');
  await page.keyboard.press('Enter');
  await waitUntil(() => processesRunning(['sleep', '100'], vornix.home).length > 0, 'sleep to run');
  assert.equal(await newestEntry(page), entry, 'no prompt while sleep runs');
  await page.keyboard.press('Control+c');
  await waitForNextPrompt(page, entry, 5000);
  assert.deepEqual(processesRunning(['sleep', '100'], vornix.home), []);
});

test('the up arrow recalls earlier commands from the shell history', { timeout: 120_000 }, async () => {
  await runCommand(page, 'echo first-recalled');
  await runCommand(page, 'echo second-recalled');
  await page.keyboard.press('ArrowUp');
  await waitForCommandLine(page, 'echo second-recalled');
  await page.keyboard.press('ArrowUp');
  const recalled = await waitForCommandLine(page, 'echo first-recalled');
  await page.keyboard.press('Enter');
  await waitForNextPrompt(page, recalled);
  // The recalled command ran in the entry that shows it, and the next
  // entry's command line is empty (output that came late would show there).
  await waitUntil(async () => (await outputOf(page, recalled)) === 'first-recalled',
                  'the recalled command\'s output in its own entry');
  assert.equal(await commandOf(page, recalled), 'echo first-recalled');
  assert.equal(await newestEntry(page), recalled + 1);
  assert.equal(await commandOf(page, recalled + 1), '');
});

test('a click on a directory listed by ls: changes the shell into it', { timeout: 120_000 }, async () => {
  const list = path.join(vornix.home, 'list');
  mkdirSync(path.join(list, 'sub dir'), { recursive: true });
  mkdirSync(path.join(list, 'other'));
  writeFileSync(path.join(list, 'notes.txt'), 'x\n');
  await runCommand(page, `ls:${list}`);
  const directory = page.locator('span.directory').filter({ hasText: /^sub dir\/$/ });
  await directory.waitFor();
  assert.equal(await page.locator('span.plainfile').filter({ hasText: /^notes\.txt$/ }).count(), 1);
  const entry = await newestEntry(page);
  await directory.click();
  await waitForNextPrompt(page, entry);
  assert.equal(await outputOfCommand(page, 'pwd'), path.join(list, 'sub dir'));
  await runCommand(page, 'cd');
});

test('resizing the viewport changes the size the shell sees', { timeout: 120_000 }, async () => {
  // A resize makes bash draw its prompt again; the size is printed in the
  // command's own entry all the same. It can reach the page after the
  // next command line has shown, so it is waited for rather than read once.
  const size = async () => {
    const entry = await runCommand(page, 'stty size');
    let found = null;
    await waitUntil(async () => {
      const m = /^\s*(\d+) (\d+)\s*$/.exec(await outputOf(page, entry));
      if (m) found = [Number(m[1]), Number(m[2])];
      return found !== null;
    }, 'stty size to print a size in its entry');
    assert.equal(await commandOf(page, entry + 1), '');
    return found;
  };
  const [rows, cols] = await size();
  assert.ok(rows > 5 && cols > 40, `${rows} ${cols}`);
  await page.setViewportSize({ width: 600, height: 360 });
  // The browser reports its new size by itself; the terminal takes it on
  // with the next line typed.
  let small;
  await waitUntil(async () => {
    small = await size();
    return small[0] !== rows || small[1] !== cols;
  }, 'the shell to see the new size');
  assert.ok(small[0] < rows && small[1] < cols, `${small} after ${rows} ${cols}`);
  await page.setViewportSize({ width: 1000, height: 700 });
  let large;
  await waitUntil(async () => {
    large = await size();
    return large[0] > small[0] && large[1] > small[1];
  }, 'the shell to see the larger size');
  // The first size again (the page may have grown a scroll bar meanwhile,
  // which takes a column or two).
  assert.equal(large[0], rows);
  assert.ok(large[1] <= cols && large[1] >= cols - 3, `${large} after ${rows} ${cols}`);
});

test('a window resize reaches the shell at once, while it waits at its prompt', { timeout: 120_000 }, async () => {
  // The shell hears the new size without a key typed, as in a terminal
  // window. Its trap writes to a file, not to the terminal.
  const mark = path.join(vornix.home, 'winched');
  await runCommand(page, "trap 'echo x >> ~/winched' WINCH");
  const viewport = page.viewportSize();
  await page.setViewportSize({ width: viewport.width - 120, height: viewport.height - 80 });
  try {
    await waitUntil(async () => existsSync(mark), 'the shell to hear the resize', 15000);
  } finally {
    await page.setViewportSize(viewport);
    await waitUntil(async () => existsSync(mark) && readFileSync(mark, 'utf8').length >= 4,
                    'the shell to hear the second resize', 15000).catch(() => {});
    await runCommand(page, 'trap - WINCH');
  }
  assert.equal(await outputOfCommand(page, 'echo after-resize'), 'after-resize');
});

test('a line a trap prints at the idle prompt is output, and the prompt follows it', { timeout: 120_000 }, async () => {
  await runCommand(page, "trap 'echo winched' WINCH");
  const idle = await newestEntry(page);
  const viewport = page.viewportSize();
  await page.setViewportSize({ width: viewport.width - 120, height: viewport.height - 80 });
  try {
    await waitUntil(async () => (await outputOf(page, idle)).includes('winched'),
                    'the trap\'s line in the output of the prompt it was printed at', 15000);
  } finally {
    await page.setViewportSize(viewport);
  }
  await runCommand(page, 'trap - WINCH');
  // Wherever the trap printed (once per size change the shell heard), its
  // line is output of an entry no command ran in, never a command line.
  const entries = await page.evaluate((first) => {
    const list = [];
    for (let n = first; document.getElementById(`entry${n}`); n++) {
      list.push({ command: document.getElementById(`command${n}`).textContent,
                  output: document.getElementById(`output${n}`).textContent });
    }
    return list;
  }, idle);
  for (const { command, output } of entries) {
    assert.ok(!command.includes('winched'), JSON.stringify(entries));
    if (output.includes('winched')) assert.equal(command, '', JSON.stringify(entries));
  }
  assert.equal(await outputOfCommand(page, 'echo after-winch'), 'after-winch');
});

test('a paste of several lines runs them in order', { timeout: 120_000 }, async () => {
  const entry = await newestEntry(page);
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    document.body.dispatchEvent(new ClipboardEvent('paste', {
      clipboardData: data, bubbles: true, cancelable: true }));
  }, 'echo paste-one\necho paste-two\n');
  // The pasted text reaches the terminal (as a command line, or already
  // run); with bracketed paste on, the pasted line breaks wait for Enter.
  await page.waitForFunction(() => document.body.textContent.includes('echo paste-two'));
  const outputs = async () => {
    const newest = await newestEntry(page);
    const all = [];
    for (let n = entry; n <= newest; n++) all.push(await outputOf(page, n));
    return all.join('\n');
  };
  if (!(await outputs()).includes('paste-two')) {
    const held = await newestEntry(page);
    await page.keyboard.press('Enter');
    await waitForNextPrompt(page, held);
  }
  await waitUntil(async () => /paste-one[^]*paste-two/.test(await outputs()), 'both pasted lines');
  assert.equal((await commandOf(page, await newestEntry(page))), '');
});

test('a reload shows every entry again and the terminal goes on', { timeout: 120_000 }, async () => {
  const entries = () => page.evaluate(() => [...document.querySelectorAll('[id^="entry"]')]
    .map((e) => [e.id, e.className, e.textContent]));
  const shown = await entries();
  assert.ok(shown.length >= 10, `${shown.length} entries`);
  await page.reload();
  await waitLive(page);
  assert.deepEqual(await entries(), shown);
  assert.equal(await outputOfCommand(page, 'echo after-reload'), 'after-reload');
});
