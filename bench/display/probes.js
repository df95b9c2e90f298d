// What the benchmark runs inside the browser page: how each terminal shows
// the current command line and a finished flood, and the timing of one
// event from its key to the frame that paints it. installProbes() is sent
// into the page as source (Playwright's evaluate), so it must stay
// self-contained.
'use strict';

// kind: 'peer' (xterm.js, read through its buffer) or 'ours' (the mirrored
// terminal document, read through its DOM).
function installProbes(kind) {
  const probes = {};

  if (kind === 'peer') {
    const terminal = window.peerTerminal;
    const cursorRow = () => {
      const buffer = terminal.buffer.active;
      return buffer.baseY + buffer.cursorY;
    };
    const rowText = (y) => {
      const line = terminal.buffer.active.getLine(y);
      return line ? line.translateToString(true) : null;
    };
    // What is typed after a fresh "$ " prompt, or null when the cursor is
    // not on a prompt line.
    probes.inputLine = () => {
      const text = rowText(cursorRow());
      if (text === '$') return '';
      return text !== null && text.startsWith('$ ') ? text.slice(2) : null;
    };
    // Changes when a new prompt line is drawn (while the scrollback fills).
    probes.promptMark = () => cursorRow();
    probes.onChange = (callback) => terminal.onWriteParsed(callback);
    // The buffer changes before the renderer draws it in its own animation
    // frame callback: the text counts as painted once the row elements on
    // screen show it (the view follows the cursor at the bottom).
    const shownRow = (y) => {
      const rows = document.querySelector('.xterm-rows');
      const row = rows && rows.children[y];
      return row ? row.textContent.replace(/\u00a0/g, ' ').trimEnd() : null;
    };
    probes.painted = (condition, expected) => {
      const y = terminal.buffer.active.cursorY;
      if (condition === 'input') return shownRow(y) === ('$ ' + expected).trimEnd();
      for (let row = y; row >= Math.max(0, y - 3); --row)
        if (shownRow(row) === expected) return true;
      return false;
    };
    probes.armFlood = () => {};
    probes.floodShows = (last) => {
      const bottom = cursorRow();
      for (let y = bottom; y >= Math.max(0, bottom - 3); --y)
        if (rowText(y) === last) return true;
      return false;
    };
  } else {
    const session = () => document.getElementById('session');
    const currentEntry = () => {
      const container = session();
      let entry = container ? container.lastElementChild : null;
      while (entry && !/^entry\d+$/.test(entry.id)) entry = entry.previousElementSibling;
      return entry;
    };
    const entryNumber = (entry) => entry.id.slice('entry'.length);
    // An entry is a fresh prompt until its command writes output.
    probes.inputLine = () => {
      const entry = currentEntry();
      if (!entry) return null;
      const command = document.getElementById('command' + entryNumber(entry));
      const output = document.getElementById('output' + entryNumber(entry));
      return command && !(output && output.textContent !== '') ? command.textContent : null;
    };
    probes.promptMark = () => {
      const entry = currentEntry();
      return entry ? entry.id : '';
    };
    probes.onChange = (callback) => {
      new MutationObserver(callback).observe(document.documentElement,
          { childList: true, subtree: true, characterData: true });
    };
    // The mirrored document is what the browser paints.
    probes.painted = () => true;
    // The flood's output goes to the entry that was current when it started.
    let floodOutput = null;
    probes.armFlood = () => {
      const entry = currentEntry();
      floodOutput = entry && document.getElementById('output' + entryNumber(entry));
    };
    // The last characters under a node, without reading all of its text.
    const tailText = (node, wanted) => {
      let text = '';
      const walk = (n) => {
        if (n.nodeType === Node.TEXT_NODE) {
          text = n.data + text;
          return text.length >= wanted;
        }
        for (let child = n.lastChild; child; child = child.previousSibling)
          if (walk(child)) return true;
        return false;
      };
      walk(node);
      return text;
    };
    probes.floodShows = (last) => {
      if (!floodOutput) return false;
      const lines = tailText(floodOutput, 64).split('\n').filter((line) => line !== '');
      return lines.length > 0 && lines[lines.length - 1] === last;
    };
  }

  // One timed event: from the key that starts it (timestamped as the page
  // dispatches it) to the first animation frame at which it is painted.
  let pending = null;
  window.benchKeyHook = () => {
    if (pending && pending.start === null) pending.start = performance.now();
  };

  const conditions = {
    input: (expected) => probes.inputLine() === expected,
    flood: (last) => probes.floodShows(last),
  };
  const check = () => {
    const p = pending;
    if (!p || p.start === null || p.seen || !conditions[p.condition](p.expected)) return;
    p.seen = true;
    const frame = () => {
      if (!probes.painted(p.condition, p.expected)) {
        requestAnimationFrame(frame);
        return;
      }
      p.latency = performance.now() - p.start;
      if (p.resolve) p.resolve(p.latency);
    };
    requestAnimationFrame(frame);
  };
  probes.onChange(check);

  // condition: 'input' (the command line reads `expected`) or 'flood' (the
  // flood's last line `expected` is shown).
  probes.arm = (condition, expected) => {
    if (condition === 'flood') probes.armFlood();
    pending = { condition, expected, start: null, seen: false, latency: null, resolve: null };
  };
  probes.wait = (timeoutMs) => new Promise((resolve, reject) => {
    const p = pending;
    if (p.latency !== null) {
      resolve(p.latency);
      return;
    }
    const timer = setTimeout(() => {
      reject(new Error(`not painted within ${timeoutMs} ms: ${p.condition} ` +
          `${JSON.stringify(p.expected)} (key seen: ${p.start !== null}, ` +
          `text seen: ${p.seen}, command line now: ${JSON.stringify(probes.inputLine())})`));
    }, timeoutMs);
    p.resolve = (latency) => {
      clearTimeout(timer);
      resolve(latency);
    };
    check();
  });

  probes.nodeCount = () => {
    let count = 1;
    const walker = document.createTreeWalker(document, NodeFilter.SHOW_ALL);
    while (walker.nextNode()) ++count;
    return count;
  };

  window.benchProbes = probes;
}

// Runs before any script of the page, so that its key listener is the
// first of all: a page that stops a key's propagation cannot hide it.
function installKeyHook() {
  window.addEventListener('keydown', () => {
    if (window.benchKeyHook) window.benchKeyHook();
  }, true);
}

module.exports = { installKeyHook, installProbes };
