// vornix with a display: it opens Chromium as an app window with a profile
// of its own. Closing that window hangs up the shell, and a shell that
// exits closes the window; either way vornix ends and the profile is gone.
// Runs on an X server of its own.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { makeTestHome, startVornix, waitUntil } from './vornixHarness.mjs';

let xvfb;
let display;
let xvfbLog = '';

before(async () => {
  // -noreset: by default the server resets when its last client leaves,
  // and a client connecting meanwhile is turned away; the test's own
  // window searches come and go while the browser is still starting.
  xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp',
                        '-noreset'],
               { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  xvfb.stderr.on('data', (d) => { xvfbLog += d; });
  display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with status ${code}`)));
  });
});

after(() => {
  xvfb?.kill('SIGTERM');
});

// A stand-in shell that says when it was hung up, and exits when a line
// is written to $HOME/fifo.
function hangupShell() {
  const made = makeTestHome();
  execFileSync('mkfifo', [path.join(made.home, 'fifo')]);
  const shell = path.join(made.home, 'bin', 'bash');
  writeFileSync(shell, '#!/bin/bash\n' +
    'trap \'echo hup > "$HOME/hangup"; exit 0\' HUP\n' +
    'exec 3<>"$HOME/fifo"\n' +
    'echo $$ > "$HOME/shell.pid"\n' +
    'read -r line <&3\n');
  chmodSync(shell, 0o700);
  return made;
}

// The app window's browser process: the child of vornix started with a
// profile of its own; its pid and profile folder.
function appBrowser(vornixPid) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'latin1');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid !== vornixPid) continue;
      const argv = readFileSync(`/proc/${entry}/cmdline`, 'latin1').split('\0');
      const profile = argv.find((a) => a.startsWith('--user-data-dir='));
      if (profile) return { pid: Number(entry), argv, profile: profile.split('=')[1] };
    } catch {
      // gone meanwhile
    }
  }
  return null;
}

function windowTitled(title) {
  try {
    execFileSync('xdotool', ['search', '--name', `^${title}$`], { env: { ...process.env, DISPLAY: display },
                                                             stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

function windowNames() {
  try {
    return execFileSync('xdotool', ['search', '--name', '.*', 'getwindowname', '%@'],
                        { env: { ...process.env, DISPLAY: display } }).toString().split('\n').join('|');
  } catch (e) {
    return `none (${e.message})`;
  }
}

async function startWithWindow() {
  const made = hangupShell();
  const vornix = await startVornix({ args: [], env: { DISPLAY: display }, home: made });
  let browser = null;
  await waitUntil(() => (browser = appBrowser(vornix.child.pid)) !== null, 'the app window', 30000);
  await waitUntil(() => existsSync(path.join(made.home, 'shell.pid')), 'the shell', 30000);
  // The window shows the terminal: the page's title is set from the first
  // snapshot it receives.
  await waitUntil(() => windowTitled('Vornix'), 'a window showing the terminal', 60000).catch((e) => {
    throw new Error(`${e.message}; vornix status ${vornix.child.exitCode}, browser alive ` +
                    `${existsSync(`/proc/${browser.pid}`)}, windows ${windowNames()}, ${vornix.stderr()}; ` +
                    `X server on ${display} ${xvfb.exitCode === null ? 'running' : `ended (${xvfb.exitCode})`}: ${xvfbLog}`);
  });
  return { vornix, browser };
}

test('the app window is a private app-mode Chromium that never shows the token', { timeout: 120_000 }, async () => {
  const { vornix, browser } = await startWithWindow();
  try {
    assert.ok(browser.argv.some((a) => a.startsWith('--app=file://')), browser.argv.join(' '));
    assert.ok(!browser.argv.join(' ').includes(vornix.token), 'the token is not on a command line');
    assert.equal(browser.argv.includes('--no-sandbox'), process.getuid() === 0);
    assert.ok(existsSync(browser.profile));
  } finally {
    await vornix.stop();
  }
  assert.ok(!existsSync(browser.profile), 'the profile is removed');
});

test('closing the app window hangs up the shell and vornix ends', { timeout: 120_000 }, async () => {
  const { vornix, browser } = await startWithWindow();
  try {
    process.kill(browser.pid, 'SIGTERM');
    assert.deepEqual(await vornix.exit, { code: 0, signal: null });
    assert.equal(readFileSync(path.join(vornix.home, 'hangup'), 'utf8'), 'hup\n');
    assert.equal(vornix.stderr(), '', 'a normal end is silent');
    assert.ok(!existsSync(browser.profile), 'the profile is removed');
  } finally {
    await vornix.stop();
  }
});

test('a shell that exits ends vornix and closes its window', { timeout: 120_000 }, async () => {
  const { vornix, browser } = await startWithWindow();
  try {
    writeFileSync(path.join(vornix.home, 'fifo'), 'bye\n');
    assert.deepEqual(await vornix.exit, { code: 0, signal: null });
    assert.ok(!existsSync(path.join(vornix.home, 'hangup')), 'it ended by itself');
    assert.equal(vornix.stderr(), '', 'a normal end is silent');
    assert.ok(!existsSync(`/proc/${browser.pid}`) ||
              readFileSync(`/proc/${browser.pid}/stat`, 'latin1').includes(') Z'),
              'the browser is gone');
    assert.ok(!existsSync(browser.profile), 'the profile is removed');
  } finally {
    await vornix.stop();
  }
});
