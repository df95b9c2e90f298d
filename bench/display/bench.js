// The display benchmark's driver: in one headless Chromium, our terminal
// shown through its display bridge (the `vornix` program) against a peer
// web terminal (xterm.js fed from a pseudo-terminal, peer/server.js), both
// running the same shell with the same commands:
//   - keystroke to character painted, median and p99;
//   - `seq 1 N` until its last line is shown;
//   - the page's DOM node count after that flood.
// Prints a table with both sides, the ratios and whether the targets are
// met. Targets are reported, never enforced: a slow run still exits 0.
//
//   node bench.js [--vornix PATH] [--smoke]
//
// --smoke runs a few keys and a small flood, to show that the harness works.
// Without --vornix (or when the program is missing) only the peer runs.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { installKeyHook, installProbes } = require('./probes');

const smoke = process.argv.includes('--smoke');
const vornixIndex = process.argv.indexOf('--vornix');
const vornixPath = vornixIndex > 0 ? process.argv[vornixIndex + 1] : '';
const launcher = path.join(__dirname, '..', '..', 'testing', 'browser', 'launch.mjs');

const config = smoke
  ? { keys: 20, block: 20, lines: 2000 }
  : { keys: 500, block: 25, lines: 200000 };
config.warmupLines = config.lines / 100;
const viewport = { width: 1000, height: 700 };
const targets = { medianRatio: 1.0, floodRatio: 1.5, nodeGrowth: 1.5 };

const keyTimeoutMs = 10000;
const floodTimeoutMs = 600000;
const promptTimeoutMs = 120000;

// Each key block starts with "#", so its Enter leaves the shell a comment
// and adds nothing but a new prompt.
function blockText(index, length) {
  const letters = 'abcdefghijklmnopqrstuvwxyz';
  let text = '#';
  for (let i = 1; i < length; ++i) text += letters[(index + i) % letters.length];
  return text;
}

// Starts `command` and resolves to the address it prints on its first line
// that matches `pattern`; rejects if it exits or stays silent first.
function startServer(name, command, args, env, pattern, logFile) {
  return new Promise((resolve, reject) => {
    const log = fs.openSync(logFile, 'w');
    const child = spawn(command, args, { env, stdio: ['ignore', 'pipe', log] });
    fs.closeSync(log);
    let buffered = '';
    const timer = setTimeout(() => fail(new Error(`${name} printed no address in 30 s`)), 30000);
    function fail(error) {
      clearTimeout(timer);
      child.kill('SIGKILL');
      reject(error);
    }
    child.on('error', fail);
    child.on('exit', (code, signal) =>
      fail(new Error(`${name} exited (${signal || code}) before printing its address; ` +
          `see ${logFile}`)));
    child.stdout.on('data', (data) => {
      buffered += data.toString();
      const match = buffered.match(pattern);
      if (!match) return;
      clearTimeout(timer);
      child.removeAllListeners('exit');
      child.stdout.removeAllListeners('data');
      child.stdout.resume();
      resolve({ child, url: match[1] });
    });
  });
}

// Ends a server we started: its own process, by id, and only if still there.
function stopServer(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) {
      resolve();
      return;
    }
    const force = setTimeout(() => child.kill('SIGKILL'), 5000);
    child.on('exit', () => {
      clearTimeout(force);
      resolve();
    });
    child.kill('SIGTERM');
  });
}

const sides = {
  peer: {
    async start(home, work) {
      return startServer('the peer server', process.execPath,
          [path.join(__dirname, 'peer', 'server.js'), '--home', home], process.env,
          /^peer: open (http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+)$/m,
          path.join(work, 'peer.log'));
    },
    ready: () => document.documentElement.dataset.peer === 'live' && !!window.peerTerminal,
  },
  ours: {
    async start(home, work) {
      // The same shell as the peer's, through $SHELL as a user would set it.
      // The terminal knows its shell by the program's name: the wrapper is
      // called bash.
      fs.mkdirSync(path.join(home, 'bin'));
      const wrapper = path.join(home, 'bin', 'bash');
      fs.writeFileSync(wrapper, '#!/bin/sh\nexec /bin/bash --norc --noprofile "$@"\n',
          { mode: 0o755 });
      const env = { ...process.env, SHELL: wrapper, PS1: '$ ', HOME: home, LANG: 'C.UTF-8' };
      // The peer's shell gets a clean environment: nothing may run at our
      // prompts that does not run at its.
      delete env.PROMPT_COMMAND;
      return startServer('vornix', vornixPath, ['--no-browser'], env,
          /^vornix: open (http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9A-Za-z_-]+)$/m,
          path.join(work, 'vornix.log'));
    },
    ready: () => document.documentElement.dataset.voDisplay === 'live',
  },
};

async function waitForInput(page, expected, timeout) {
  await page.waitForFunction((text) => window.benchProbes.inputLine() === text, expected,
      { timeout, polling: 20 });
}

// Types a command (untimed) and waits until the command line shows it,
// unless the side was found not to show typed characters at all.
async function typeCommand(page, command, echoes) {
  await page.keyboard.type(command);
  if (echoes) await waitForInput(page, command, promptTimeoutMs);
}

// Each timed key waits a random part of a frame first. Sent right away, it
// would leave a fixed harness round trip after the frame that painted the
// key before it, and so come at the same point of the browser's frame clock
// every time: the figure would then be one frame less that round trip for
// any terminal quicker than it, whatever its own path. The pauses spread
// the keys over the frame, as a typist's keys are; both sides get the same
// pauses (a fixed seed).
const frameMs = 1000 / 60;
function pauseSequence() {
  let state = 0x2545f491;
  return () => {
    // xorshift32: a small, seedable generator.
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return ((state >>> 0) / 0x100000000) * frameMs;
  };
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function measureKeys(page) {
  const latencies = [];
  const pause = pauseSequence();
  for (let block = 0; latencies.length < config.keys; ++block) {
    const text = blockText(block, Math.min(config.block, config.keys - latencies.length));
    for (let i = 1; i <= text.length; ++i) {
      await sleep(pause());
      await page.evaluate(([expected]) => window.benchProbes.arm('input', expected),
          [text.slice(0, i)]);
      await page.keyboard.press(text[i - 1]);
      try {
        latencies.push(await page.evaluate((t) => window.benchProbes.wait(t), keyTimeoutMs));
      } catch (error) {
        // The line typed so far is a comment: Enter leaves a fresh prompt.
        await page.keyboard.press('Enter');
        throw error;
      }
    }
    await page.keyboard.press('Enter');
    await waitForInput(page, '', promptTimeoutMs);
  }
  return latencies;
}

async function measureFlood(page, lines, echoes) {
  await typeCommand(page, `seq 1 ${lines}`, echoes);
  await page.evaluate((last) => window.benchProbes.arm('flood', last), String(lines));
  await page.keyboard.press('Enter');
  const ms = await page.evaluate((t) => window.benchProbes.wait(t), floodTimeoutMs);
  await waitForInput(page, '', promptTimeoutMs);
  return ms;
}

async function measureSide(browser, name, work) {
  const side = sides[name];
  const home = fs.mkdtempSync(path.join(os.tmpdir(), `display-bench-${name}-`));
  let server = null;
  const context = await browser.newContext({ viewport });
  await context.addInitScript(installKeyHook);
  try {
    server = await side.start(home, work);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(side.ready, null, { timeout: 30000 });
    await page.evaluate(installProbes, name);
    await waitForInput(page, '', promptTimeoutMs);
    // Our terminal's first line also carries the shell's set-up, and what
    // is typed on it is not shown: both sides start with an empty line.
    const mark = await page.evaluate(() => window.benchProbes.promptMark());
    await page.keyboard.press('Enter');
    await page.waitForFunction((m) => window.benchProbes.promptMark() !== m &&
        window.benchProbes.inputLine() === '', mark, { timeout: promptTimeoutMs, polling: 20 });
    // A side that never shows a typed character gets no key figures, but
    // its flood is still measured.
    let keys = null;
    let keysNote = '';
    try {
      keys = await measureKeys(page);
    } catch (error) {
      keysNote = error.message.split('\n').find((line) => line.includes('not painted')) ||
          error.message.split('\n')[0];
      await waitForInput(page, '', promptTimeoutMs);
    }
    const echoes = keys !== null;
    await measureFlood(page, config.warmupLines, echoes);
    const nodesSmall = await page.evaluate(() => window.benchProbes.nodeCount());
    const floodMs = await measureFlood(page, config.lines, echoes);
    const nodes = await page.evaluate(() => window.benchProbes.nodeCount());
    await page.close();
    return { keys, keysNote, floodMs, nodesSmall, nodes };
  } finally {
    await context.close();
    if (server) await stopServer(server.child);
    fs.rmSync(home, { recursive: true, force: true });
  }
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(p * sorted.length) - 1))];
}

function summary(result) {
  return {
    median: result.keys && percentile(result.keys, 0.5),
    p99: result.keys && percentile(result.keys, 0.99),
    keysNote: result.keysNote,
    flood: result.floodMs,
    nodesSmall: result.nodesSmall,
    nodes: result.nodes,
    // Bounded: a flood a hundred times larger left the page about as large.
    bounded: result.nodes <= result.nodesSmall * targets.nodeGrowth + 100,
  };
}

function printTable(browserVersion, peer, ours, oursNote) {
  const row = (label, a, b, ratio, verdict) =>
    console.log(label.padEnd(34) + a.padStart(16) + b.padStart(16) + ratio.padStart(10) +
        '  ' + verdict);
  const ms = (v) => (typeof v === 'number' ? v.toFixed(1) : '-');
  const both = (field) => ours && typeof ours[field] === 'number' && typeof peer[field] === 'number';
  const ratio = (field) => (both(field) ? (ours[field] / peer[field]).toFixed(2) : '-');
  const verdict = (field, limit, text) =>
    (both(field) ? `${text}: ${ours[field] <= peer[field] * limit ? 'met' : 'NOT met'}` : text);

  console.log(`display benchmark${smoke ? ' (smoke run)' : ''}: ${config.keys} keys, ` +
      `seq 1 ${config.lines}; headless Chromium ${browserVersion}, ` +
      `viewport ${viewport.width}x${viewport.height}, ${os.cpus().length} cores`);
  row('', 'peer (xterm.js)', 'ours (vornix)', 'ours/peer', 'target');
  row('key to paint, median (ms)', ms(peer.median), ms(ours && ours.median), ratio('median'),
      verdict('median', targets.medianRatio, 'ours <= peer'));
  row('key to paint, p99 (ms)', ms(peer.p99), ms(ours && ours.p99), ratio('p99'), '(reported)');
  row(`seq 1 ${config.lines} until shown (ms)`, ms(peer.flood), ms(ours && ours.flood),
      ratio('flood'), verdict('flood', targets.floodRatio, `ours <= ${targets.floodRatio}x peer`));
  row(`DOM nodes after seq 1 ${config.warmupLines}`, String(peer.nodesSmall),
      ours ? String(ours.nodesSmall) : '-', '', '');
  row(`DOM nodes after seq 1 ${config.lines}`, String(peer.nodes), ours ? String(ours.nodes) : '-',
      ratio('nodes'), `bounded: peer ${peer.bounded ? 'yes' : 'NO'}` +
          (ours ? `, ours ${ours.bounded ? 'yes' : 'NO'}` : ''));
  for (const [title, side] of [['peer (xterm.js)', peer], ['ours (vornix)', ours]])
    if (side && side.keysNote) console.log(`${title}: no key figures: ${side.keysNote}`);
  if (!ours) console.log(`ours (vornix): not measured: ${oursNote}`);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'display-bench-'));
  let oursNote = '';
  if (!vornixPath) oursNote = 'the vornix program is not part of this build';
  else if (!fs.existsSync(vornixPath)) oursNote = `${vornixPath} does not exist (build it first)`;

  const { launchChromium } = await import(pathToFileURL(launcher).href);
  const browser = await launchChromium();
  let failed = false;
  try {
    const peer = summary(await measureSide(browser, 'peer', work));
    let ours = null;
    if (!oursNote) {
      try {
        ours = summary(await measureSide(browser, 'ours', work));
      } catch (error) {
        failed = true;
        oursNote = `failed: ${error.message.split('\n')[0]}`;
        const log = path.join(work, 'vornix.log');
        if (fs.existsSync(log)) process.stderr.write(fs.readFileSync(log, 'utf8'));
      }
    }
    printTable(browser.version(), peer, ours, oursNote);
    // The peer always shows what is typed: without its key figures the
    // harness is broken. Our side's missing figures are a finding, printed.
    if (peer.keysNote) failed = true;
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  // A smoke run checks the harness: a side that could not be started or
  // driven fails it.
  if (failed && smoke) process.exitCode = 1;
}

main().catch((error) => {
  console.error(`display benchmark: ${error.stack || error}`);
  process.exitCode = 1;
});
