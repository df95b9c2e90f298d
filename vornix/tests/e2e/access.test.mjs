// Who may reach the terminal, and the program's contract: the token on
// every request, Host and Origin naming the terminal's own address, one
// address line on standard output, clear errors with their exit statuses,
// and vornix ending with its shell.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import { rmSync } from 'node:fs';
import {
  launchChromium, makeTestHome, openTerminal, startVornix, testEnvironment, typeCommand,
  vornixProgram,
} from './vornixHarness.mjs';

let vornix;

before(async () => {
  vornix = await startVornix();
});

after(async () => {
  await vornix?.stop();
});

// A plain HTTP request to the terminal; resolves with the status, or 101
// when a WebSocket upgrade is accepted.
function request(pathAndQuery, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port: vornix.port, path: pathAndQuery, headers });
    req.on('response', (res) => {
      res.resume();
      resolve(res.statusCode);
    });
    req.on('upgrade', (res, socket) => {
      socket.destroy();
      resolve(res.statusCode);
    });
    req.on('error', reject);
    req.end();
  });
}

function upgradeHeaders(origin) {
  return {
    Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
    'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==', Origin: origin,
  };
}

// The address the client script connects its WebSocket to, as it names it.
async function socketPath() {
  const browser = await launchChromium();
  try {
    const { page } = await openTerminal(browser, vornix.url);
    const seen = new Promise((resolve) => page.on('websocket', (ws) => resolve(ws.url())));
    await page.reload();
    return new URL(await seen).pathname;
  } finally {
    await browser.close();
  }
}

test('a request without the token or with a wrong one gets 403', { timeout: 120_000 }, async () => {
  const self = `127.0.0.1:${vornix.port}`;
  assert.equal(await request(`/?token=${vornix.token}`, { Host: self }), 200);
  assert.equal(await request('/', { Host: self }), 403);
  assert.equal(await request('/?token=', { Host: self }), 403);
  const wrong = vornix.token.slice(0, -1) + (vornix.token.endsWith('0') ? '1' : '0');
  assert.equal(await request(`/?token=${wrong}`, { Host: self }), 403);
  assert.equal(await request(`/?token=${vornix.token}x`, { Host: self }), 403);
  // DNS rebinding: the right token under another name is refused too.
  assert.equal(await request(`/?token=${vornix.token}`, { Host: `evil.example:${vornix.port}` }), 403);
});

test('a WebSocket from another origin, or without the token, is refused', { timeout: 120_000 }, async () => {
  const socket = await socketPath();
  const own = `http://127.0.0.1:${vornix.port}`;
  const query = `${socket}?token=${vornix.token}`;
  assert.equal(await request(query, upgradeHeaders(own)), 101);
  assert.equal(await request(query, upgradeHeaders('http://evil.example')), 403);
  assert.equal(await request(query, upgradeHeaders(`http://localhost.evil.example:${vornix.port}`)), 403);
  assert.equal(await request(socket, upgradeHeaders(own)), 403);
});

test('standard output holds the address line alone', { timeout: 120_000 }, async () => {
  const browser = await launchChromium();
  const other = await startVornix();
  try {
    const { page } = await openTerminal(browser, other.url);
    // The component prints notes of its own (its registration, script
    // results); none may reach standard output. A meta command opens no
    // new prompt: its result is the entry's output.
    const entry = await typeCommand(page, 'js:20+22');
    await page.keyboard.press('Enter');
    await page.waitForFunction((id) => document.getElementById(id)?.textContent === '42',
                               `output${entry}`);
    await page.keyboard.type('exit');
    await page.keyboard.press('Enter');
    assert.deepEqual(await other.exit, { code: 0, signal: null });
    await page.waitForFunction(() => document.documentElement.dataset.voDisplay === 'closed');
    await other.stdoutDone;
    assert.deepEqual(other.stdoutLines, [`vornix: open ${other.url}`]);
    // The shell's end is a normal exit: no warning of a read or a close
    // of the ended terminal.
    assert.equal(other.stderr(), '');
    assert.ok(!other.stderr().includes(other.token), 'the token is never logged');
    assert.ok(other.token.length >= 22, `a token of 128 bits or more: ${other.token}`);
  } finally {
    await browser.close();
    await other.stop();
  }
});

// Runs vornix to its end with `args` and `env`; resolves with its status
// and what it printed.
function runToEnd(args, env = {}) {
  const { home, shell } = makeTestHome();
  return new Promise((resolve) => {
    const child = spawn(vornixProgram, args, { env: testEnvironment(home, shell, env) });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => { stdout += d; });
    child.stderr.on('data', (d) => { stderr += d; });
    child.on('exit', (code) => {
      rmSync(home, { recursive: true, force: true });
      resolve({ code, stdout, stderr });
    });
  });
}

test('a bad command line, a missing shell or a port in use is one clear error', { timeout: 120_000 }, async () => {
  const cases = [
    { args: ['--bogus'], code: 2, says: /unknown option '--bogus'/ },
    { args: ['--no-browser', '--port'], code: 2, says: /--port needs a value/ },
    { args: ['--no-browser', '--port', 'http'], code: 2, says: /--port needs a number/ },
    { args: ['--no-browser', '--port', '70000'], code: 2, says: /--port needs a number/ },
    { args: ['--no-browser', '--listen', '0.0.0.0'], code: 2, says: /--allow-remote/ },
    { args: ['--no-browser'], env: { SHELL: '/nonexistent/shell' }, code: 1,
      says: /no shell to start: \/nonexistent\/shell/ },
    { args: ['--no-browser', '--port', String(vornix.port)], code: 1, says: /cannot serve/ },
  ];
  for (const c of cases) {
    const { code, stdout, stderr } = await runToEnd(c.args, c.env);
    const what = `${c.args.join(' ')} ${JSON.stringify(c.env ?? {})}: ${stderr}`;
    assert.equal(code, c.code, what);
    assert.equal(stdout, '', what);
    assert.match(stderr, c.says, what);
    assert.match(stderr, /^vornix: [^\n]+\n$/, `one line: ${what}`);
  }
});

test('a port asked for is the port served', { timeout: 120_000 }, async () => {
  const free = await new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
  const fixed = await startVornix({ args: ['--no-browser', '--port', String(free)] });
  try {
    assert.equal(fixed.port, free);
  } finally {
    await fixed.stop();
  }
});
