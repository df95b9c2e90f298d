// The peer page: xterm.js (its default DOM renderer) on a WebSocket to the
// server's shell, sized to the window in the same font as our terminal.
// The benchmark reads the terminal through window.peerTerminal and waits
// for documentElement.dataset.peer to be "live".
'use strict';

(function () {
  const font = { family: '"DejaVu Sans Mono", "Liberation Mono", monospace', size: 14 };
  const token = new URLSearchParams(location.search).get('token') || '';

  // The cell the way a browser lays out the font, to fill the window.
  function measureCell() {
    const probe = document.createElement('span');
    probe.style.font = font.size + 'px ' + font.family;
    probe.style.whiteSpace = 'pre';
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    probe.textContent = 'W'.repeat(100);
    document.body.appendChild(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    return { width: box.width / 100, height: box.height };
  }

  const cell = measureCell();
  const host = document.getElementById('terminal');
  const cols = Math.max(20, Math.floor(host.clientWidth / cell.width) - 1);
  const rows = Math.max(5, Math.floor(host.clientHeight / cell.height));
  const terminal = new window.Terminal({
    cols: cols,
    rows: rows,
    fontFamily: font.family,
    fontSize: font.size,
    scrollback: 1000,
  });
  terminal.open(host);
  terminal.focus();
  window.peerTerminal = terminal;

  const query = new URLSearchParams({ token: token, cols: String(cols), rows: String(rows) });
  const socket = new WebSocket('ws://' + location.host + '/pty?' + query.toString());
  socket.onopen = function () {
    document.documentElement.dataset.peer = 'live';
  };
  socket.onmessage = function (event) {
    terminal.write(event.data);
  };
  socket.onclose = function () {
    document.documentElement.dataset.peer = 'closed';
  };
  terminal.onData(function (data) {
    if (socket.readyState === WebSocket.OPEN) socket.send(data);
  });
})();
