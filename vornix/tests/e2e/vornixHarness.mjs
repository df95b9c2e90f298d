// What the end-to-end tests share: a real `vornix --no-browser` with a test
// shell configuration (bash without start-up files behind a wrapper named
// bash, PS1='$ ', a temporary HOME and history file), a page of the system's
// Chromium showing it, and helpers that look at the terminal's entries as
// mirrored into that page.
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const browserDir = process.env.ORVA_BROWSER_TEST_DIR || path.join(here, '../../../testing/browser');
const { launchChromium } = await import(pathToFileURL(path.join(browserDir, 'launch.mjs')).href);
export { launchChromium };

export const vornixProgram = process.env.VORNIX_PROGRAM || path.join(here, '../../../build/vornix/vornix');

const ADDRESS_LINE = /^vornix: open (http:\/\/127\.0\.0\.1:(\d+)\/\?token=([^\s&]+))$/;

// A home folder with the test shell: a wrapper called bash (the terminal
// knows its shell by that name) running bash without the machine's
// start-up files.
export function makeTestHome() {
  const home = mkdtempSync(path.join(tmpdir(), 'vornix-e2e-'));
  mkdirSync(path.join(home, 'bin'));
  const wrapper = path.join(home, 'bin', 'bash');
  writeFileSync(wrapper, '#!/bin/sh\nexec /bin/bash --norc --noprofile "$@"\n');
  chmodSync(wrapper, 0o700);
  return { home, shell: wrapper };
}

export function testEnvironment(home, shell, extra = {}) {
  const env = { ...process.env };
  // No display unless a test brings its own X server.
  for (const name of ['PROMPT_COMMAND', 'DISPLAY', 'WAYLAND_DISPLAY']) delete env[name];
  return { ...env, SHELL: shell, PS1: '$ ', HOME: home, HISTFILE: path.join(home, 'history'),
           LC_ALL: 'C.UTF-8', ...extra };
}

// Runs vornix and resolves once it has printed its address line.
// `args` replaces the default ['--no-browser']; `env` is added to the test
// environment. The result's `exit` resolves to { code, signal }.
export async function startVornix({ args = ['--no-browser'], env = {}, home: given } = {}) {
  const made = given ?? makeTestHome();
  const child = spawn(vornixProgram, args, {
    cwd: made.home,  // where the shell starts
    env: testEnvironment(made.home, made.shell, env),
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (d) => { stderr += d; });
  const lines = [];
  const exit = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const stdoutDone = new Promise((resolve) => child.stdout.on('end', resolve));
  const firstLine = await new Promise((resolve, reject) => {
    const reader = createInterface({ input: child.stdout });
    reader.on('line', (line) => {
      lines.push(line);
      if (lines.length === 1) resolve(line);
    });
    exit.then(({ code, signal }) => reject(new Error(
      `vornix ended before printing its address (status ${code}, signal ${signal}): ${stderr}`)));
  });
  const match = ADDRESS_LINE.exec(firstLine);
  if (!match) throw new Error(`unexpected first line: ${JSON.stringify(firstLine)}`);
  return {
    url: match[1], port: Number(match[2]), token: match[3],
    home: made.home, child, exit, stdoutDone,
    stdoutLines: lines,
    stderr: () => stderr,
    // Ends vornix as a terminal's window manager would (SIGTERM) if it is
    // still running. It must end cleanly: status 0, which under the
    // sanitizers also means no leak and no error at exit.
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      const ended = await exit;
      rmSync(made.home, { recursive: true, force: true });
      if (ended.code !== 0) {
        throw new Error(`vornix ended with ${JSON.stringify(ended)}: ${stderr.slice(-4000)}`);
      }
      return ended;
    },
  };
}

// Opens the terminal in a new page of `browser` and waits for the first
// snapshot. The page records CSP violations and console messages, and
// exposes window.__pwn, which any script that got to run would call.
export async function openTerminal(browser, url, { width = 1000, height = 700 } = {}) {
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  const console = [];
  page.on('console', (message) => console.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => console.push(`pageerror: ${error.message}`));
  await page.addInitScript(() => {
    window.__cspViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => {
      window.__cspViolations.push({ directive: e.effectiveDirective || e.violatedDirective,
                                    blocked: e.blockedURI, sample: e.sample });
    }, true);
    window.__pwn = () => { window.__pwned = 'called'; };
  });
  await page.goto(url);
  await waitLive(page);
  // The terminal's first input turns its echo on and starts the shell's
  // set-up line, so what it carries is not shown; an empty line first.
  const first = await newestEntry(page);
  await page.keyboard.press('Enter');
  await waitForNextPrompt(page, first);
  return { page, context, console };
}

export async function waitLive(page) {
  await page.waitForFunction(() => document.documentElement.dataset.voDisplay === 'live');
}

// --- the terminal's entries, as the browser page shows them.

// Runs in the page: the number of the newest entry.
function newestEntryInPage() {
  let newest = 0;
  for (const element of document.querySelectorAll('[id^="entry"]')) {
    const m = /^entry(\d+)$/.exec(element.id);
    if (m) newest = Math.max(newest, Number(m[1]));
  }
  return newest;
}

export function newestEntry(page) {
  return page.evaluate(newestEntryInPage);
}

export async function outputOf(page, n) {
  return page.evaluate((id) => document.getElementById(id)?.textContent ?? null, `output${n}`);
}

export async function commandOf(page, n) {
  return page.evaluate((id) => document.getElementById(id)?.textContent ?? null, `command${n}`);
}

// Waits until the shell has finished the command of entry `before` and
// shows a new, empty command line.
export async function waitForNextPrompt(page, before, timeout = 15000) {
  await page.waitForFunction((b) => {
    let newest = 0;
    for (const element of document.querySelectorAll('[id^="entry"]')) {
      const m = /^entry(\d+)$/.exec(element.id);
      if (m) newest = Math.max(newest, Number(m[1]));
    }
    if (newest <= b) return false;
    const command = document.getElementById(`command${newest}`);
    return command !== null && command.textContent === '';
  }, before, { timeout });
}

// Waits until the newest entry's command line shows `text`; resolves with
// that entry's number.
export async function waitForCommandLine(page, text, timeout = 15000) {
  const handle = await page.waitForFunction((t) => {
    let newest = 0;
    for (const element of document.querySelectorAll('[id^="entry"]')) {
      const m = /^entry(\d+)$/.exec(element.id);
      if (m) newest = Math.max(newest, Number(m[1]));
    }
    return document.getElementById(`command${newest}`)?.textContent === t ? newest : 0;
  }, text, { timeout });
  return handle.jsonValue();
}

// Types `text` as keys and waits until the newest entry's command line
// shows it; resolves with that entry's number. (The shell may open a new
// entry by itself meanwhile: its start-up line after the first key, or a
// prompt drawn again after a resize.)
export async function typeCommand(page, text, timeout = 15000) {
  await page.keyboard.type(text);
  return waitForCommandLine(page, text, timeout);
}

// Types `command` and Enter as keys in the page; resolves with the entry
// the command ran in once the next prompt is there.
export async function runCommand(page, command, timeout = 15000) {
  const typed = await typeCommand(page, command, timeout);
  await page.keyboard.press('Enter');
  await waitForNextPrompt(page, typed, timeout);
  return ranIn(page, typed, command);
}

// The entry, from `first` on, whose command line is `command` (the last
// one: a prompt drawn again moves the line being typed to a new entry).
export function ranIn(page, first, command) {
  return page.evaluate(([f, c]) => {
    let found = f;
    for (let n = f; document.getElementById(`entry${n}`); n++) {
      if (document.getElementById(`command${n}`).textContent === c) found = n;
    }
    return found;
  }, [first, command]);
}

// Runs `command` and returns its output's text.
export async function outputOfCommand(page, command, timeout) {
  const entry = await runCommand(page, command, timeout);
  return outputOf(page, entry);
}

// A script in HOME that announces a stream of kind $1 with the session's
// cookie (or $C when set), writes the file $HOME/$2 and ends the stream.
export function writeStreamScript(home) {
  writeFileSync(path.join(home, 'st'),
                "printf '\\033]7700;%s;%s\\007' \"$1\" \"${C-$VIVAR_COOKIE}\"; " +
                "cat \"$HOME/$2\"; printf '\\000'\n");
}

// Processes whose command line is exactly `argv` and whose HOME is `home`
// (so that tests running at the same time do not see each other's).
export function processesRunning(argv, home) {
  const wanted = argv.join('\0') + '\0';
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readFileSync(`/proc/${entry}/cmdline`, 'latin1') !== wanted) continue;
      const environ = readFileSync(`/proc/${entry}/environ`, 'latin1').split('\0');
      if (environ.includes(`HOME=${home}`)) found.push(Number(entry));
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return found;
}

// Resolves when `check()` is true, polling the system (processes, files),
// which sends no events; fails after `timeout` ms.
export async function waitUntil(check, what, timeout = 10000) {
  const start = Date.now();
  while (!(await check())) {
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}
