// The display benchmark's peer: a web terminal made the common way, xterm.js
// in a page fed over a WebSocket from a shell on a pseudo-terminal.
//
//   node server.js --home DIR [--port N]
//
// Serves 127.0.0.1 only and prints one line on standard output,
//   peer: open http://127.0.0.1:<port>/?token=<token>
// then runs until killed. Every request must carry the token and name this
// address in Host (and in Origin for the WebSocket): the socket starts a
// shell, which nothing else on the machine may reach.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const pty = require('node-pty');
const { WebSocketServer } = require('ws');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const home = option('--home');
if (!home) {
  process.stderr.write('usage: server.js --home DIR [--port N]\n');
  process.exit(2);
}
const token = crypto.randomBytes(16).toString('hex');
const xtermDir = path.dirname(require.resolve('@xterm/xterm/package.json'));
const files = {
  '/': ['index.html', path.join(__dirname, 'index.html')],
  '/client.js': ['text/javascript', path.join(__dirname, 'client.js')],
  '/xterm.js': ['text/javascript', path.join(xtermDir, 'lib', 'xterm.js')],
  '/xterm.css': ['text/css', path.join(xtermDir, 'css', 'xterm.css')],
};

let address = '';  // "127.0.0.1:<port>", once listening

function sameToken(given) {
  const a = Buffer.from(String(given || ''));
  const b = Buffer.from(token);
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

function allowed(request, needOrigin) {
  const url = new URL(request.url, 'http://' + address);
  if (request.headers.host !== address || !sameToken(url.searchParams.get('token'))) return null;
  if (needOrigin && request.headers.origin !== 'http://' + address) return null;
  return url;
}

const server = http.createServer((request, response) => {
  const url = allowed(request, false);
  const file = url && request.method === 'GET' && files[url.pathname];
  if (!file) {
    response.writeHead(url ? 404 : 403).end();
    return;
  }
  const type = file[0] === 'index.html' ? 'text/html; charset=utf-8' : file[0];
  response.writeHead(200, {
    'Content-Type': type,
    'Cache-Control': 'no-store',
    // xterm.js sets its theme through a style element of its own.
    'Content-Security-Policy': "default-src 'none'; script-src 'self'; " +
        "style-src 'self' 'unsafe-inline'; connect-src ws://" + address,
  });
  if (file[0] === 'index.html') {
    // The page's own requests carry the token too; it is hex, so it needs
    // no escaping in the markup.
    response.end(fs.readFileSync(file[1], 'utf8').replaceAll('@TOKEN@', token));
  } else {
    fs.createReadStream(file[1]).pipe(response);
  }
});

function sizeParam(url, name, fallback, max) {
  const n = Number.parseInt(url.searchParams.get(name), 10);
  return Number.isInteger(n) && n > 0 && n <= max ? n : fallback;
}

const sockets = new WebSocketServer({ noServer: true });
server.on('upgrade', (request, socket, head) => {
  const url = allowed(request, true);
  if (!url || url.pathname !== '/pty') {
    socket.end('HTTP/1.1 403 Forbidden\r\nConnection: close\r\n\r\n');
    return;
  }
  sockets.handleUpgrade(request, socket, head, (ws) => {
    const shell = pty.spawn('/bin/bash', ['--norc', '--noprofile'], {
      name: 'xterm-256color',
      cols: sizeParam(url, 'cols', 80, 1000),
      rows: sizeParam(url, 'rows', 24, 1000),
      cwd: home,
      env: {
        HOME: home,
        PATH: process.env.PATH || '/usr/bin:/bin',
        LANG: 'C.UTF-8',
        TERM: 'xterm-256color',
        PS1: '$ ',
      },
    });
    shell.onData((data) => ws.send(data));
    shell.onExit(() => ws.close());
    ws.on('message', (data) => shell.write(data.toString()));
    ws.on('close', () => {
      try { shell.kill('SIGHUP'); } catch (e) { /* already gone */ }
    });
  });
});

server.listen(Number.parseInt(option('--port', '0'), 10), '127.0.0.1', () => {
  address = '127.0.0.1:' + server.address().port;
  process.stdout.write(`peer: open http://${address}/?token=${token}\n`);
});
