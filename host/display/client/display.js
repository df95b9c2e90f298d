// The display's client: shows a mirror of a document that lives in the host
// process and sends the user's input back. The document's scripts and
// markup never run here: nodes are built one by one with DOM calls, event
// handler attributes and script addresses are dropped, elements that could
// run or load something are kept inert, and frames are sandboxed without
// scripts. Events are caught at the top and forwarded; the host decides.
//
// Readiness, for whoever drives this page: <html data-vo-display> is
// "connecting", then "live" once the first snapshot is shown, then
// "closed" when the connection ends ("data-vo-display-reason" says why).
'use strict';

(function () {
  const root = document.documentElement;
  const token = new URLSearchParams(window.location.search).get('token') || '';

  // ---- what is never made live ----

  // Elements that run script, load or embed something, or change how the
  // page itself is read: kept (with their id and class) but hidden and inert.
  const INERT = new Set(['script', 'style', 'link', 'meta', 'base', 'object', 'embed', 'applet',
                         'param', 'noscript', 'template', 'portal', 'frameset', 'audio', 'video',
                         'source', 'track', 'head', 'html', 'body', 'title', 'svg', 'math']);
  const FRAMES = new Set(['iframe', 'frame']);
  // Attributes holding an address.
  const URL_ATTRIBUTES = new Set(['href', 'src', 'action', 'formaction', 'xlink:href', 'data',
                                  'poster', 'background', 'srcset', 'cite', 'codebase', 'longdesc',
                                  'usemap', 'ping', 'lowsrc', 'dynsrc', 'manifest', 'profile',
                                  'classid', 'archive', 'icon', 'imagesrcset']);
  // Never applied at all.
  const DROPPED = new Set(['srcdoc', 'sandbox', 'allow', 'http-equiv', 'is', 'nonce',
                           'integrity']);

  // Schemes that run script or carry a whole document. Browsers ignore
  // controls and white space where they read a scheme, so they are
  // removed before comparing.
  function dangerousAddress(value) {
    const s = String(value).replace(/[\u0000-\u0020\u007f-\u00a0\u1680\u2000-\u200d\u2028\u2029\u202f\u205f\u3000\ufeff]/g, '').toLowerCase();
    return /^(javascript|vbscript|livescript|mocha|data):/.test(s);
  }

  // Bitmap images only: an SVG image is a document of its own.
  function bitmapDataAddress(value) {
    const s = String(value).replace(/[\u0000-\u0020]/g, '').toLowerCase();
    return /^data:image\/(png|gif|jpeg|jpg|webp|bmp)[;,]/.test(s);
  }

  function attributeAllowed(element, name, value) {
    const n = String(name).trim().toLowerCase();
    if (n.startsWith('on') || DROPPED.has(n)) return false;
    if (element.hasAttribute('data-vo-tag')) return n === 'id' || n === 'class';
    if (FRAMES.has(element.localName) && (n === 'src' || n === 'name')) return false;
    if (URL_ATTRIBUTES.has(n) && dangerousAddress(value)) {
      return n === 'src' && element.localName === 'img' && bitmapDataAddress(value);
    }
    return true;
  }

  // The images of the host's packages ("chrome://package/content/file")
  // come through the display, which serves package images only.
  function reachableAddress(name, value) {
    const n = String(name).toLowerCase();
    const s = String(value).trim();
    if (n === 'src' && /^chrome:\/\//i.test(s)) {
      return '/chrome/' + s.slice(9) + (s.includes('?') ? '&' : '?') + 'token=' +
          encodeURIComponent(token);
    }
    return value;
  }

  function setAttribute(element, name, value) {
    const n = String(name).trim().toLowerCase();
    if (value === null || !attributeAllowed(element, name, value)) {
      if (n === 'style') element.style.cssText = '';
      else if (!n.startsWith('on') && !(element.hasAttribute('data-vo-tag') && n !== 'id' && n !== 'class')) {
        try { element.removeAttribute(name); } catch (e) { /* a name we never set */ }
      }
      return;
    }
    if (n === 'style') {
      // Through the style object: the page's policy allows no style
      // attributes, and this way none is written.
      element.style.cssText = value;
      return;
    }
    try {
      element.setAttribute(name, reachableAddress(name, value));
    } catch (e) {
      // Not a name the browser takes; the host's node keeps it.
    }
  }

  // ---- the mirror ----

  const nodes = new Map();     // id -> node
  const ids = new WeakMap();   // node -> id
  const frames = new WeakMap();  // iframe -> {bodyId, children}

  function remember(id, node) {
    nodes.set(id, node);
    ids.set(node, id);
  }

  function forget(node) {
    const stack = [node];
    while (stack.length) {
      const n = stack.pop();
      const id = ids.get(n);
      if (id !== undefined && nodes.get(id) === n) nodes.delete(id);
      for (let c = n.firstChild; c; c = c.nextSibling) stack.push(c);
      const frame = frames.get(n);
      if (frame) for (const c of frame.children) stack.push(c);
    }
  }

  function makeElement(doc, name) {
    const tag = String(name).toLowerCase();
    if (FRAMES.has(tag)) {
      const frame = doc.createElement('iframe');
      // Same origin so that this script can fill it; no scripts inside.
      frame.setAttribute('sandbox', 'allow-same-origin');
      frame.addEventListener('load', () => fillFrame(frame));
      return frame;
    }
    if (INERT.has(tag)) {
      const inert = doc.createElement('span');
      inert.setAttribute('data-vo-tag', tag);
      return inert;
    }
    try {
      return doc.createElement(tag);
    } catch (e) {
      const other = doc.createElement('span');
      other.setAttribute('data-vo-tag', tag);
      return other;
    }
  }

  // Builds the nodes a snapshot or an insertion describes:
  // {i, n, a: [name, value, ...], c: [...], f} for elements, {i, x} for
  // text, {i, m} for comments.
  function build(doc, d) {
    let node;
    if (d.x !== undefined) {
      node = doc.createTextNode(d.x);
    } else if (d.m !== undefined) {
      node = doc.createComment(d.m);
    } else {
      node = makeElement(doc, d.n);
      const a = d.a || [];
      for (let k = 0; k + 1 < a.length; k += 2) setAttribute(node, a[k], a[k + 1]);
      for (const c of d.c || []) node.appendChild(build(doc, c));
      if (node.localName === 'iframe' && d.f !== undefined) setFrame(node, d.f);
    }
    remember(d.i, node);
    return node;
  }

  function applyBodyAttributes(target, d) {
    for (const name of Array.from(target.getAttributeNames())) target.removeAttribute(name);
    const a = d.a || [];
    for (let k = 0; k + 1 < a.length; k += 2) setAttribute(target, a[k], a[k + 1]);
  }

  // A frame's document: its body's children are built here and moved into
  // the frame's own document whenever it has one (again after a move,
  // which gives the frame a new document).
  function setFrame(frame, d) {
    const old = frames.get(frame);
    if (old) for (const c of old.children) forget(c);
    if (!d) {
      frames.set(frame, {bodyId: 0, attrs: null, children: []});
    } else {
      const doc = document.implementation.createHTMLDocument('');
      const children = (d.c || []).map((c) => build(doc, c));
      frames.set(frame, {bodyId: d.i, attrs: d, children: children});
    }
    fillFrame(frame);
  }

  function fillFrame(frame) {
    const state = frames.get(frame);
    const doc = frame.contentDocument;
    if (!state || !doc || !doc.body) return;
    while (doc.body.firstChild) doc.body.removeChild(doc.body.firstChild);
    if (state.attrs) applyBodyAttributes(doc.body, state.attrs);
    for (const c of state.children) doc.body.appendChild(c);
    if (state.bodyId) remember(state.bodyId, doc.body);
    forwardInputFrom(frame.contentWindow);
  }

  function fillFrames(within) {
    for (const frame of within.querySelectorAll('iframe')) {
      if (frames.has(frame) && frame.contentDocument &&
          frame.contentDocument.body && !frame.contentDocument.body.firstChild) fillFrame(frame);
    }
  }

  // Resolves once every stylesheet has loaded (or failed).
  function styleSheets(generation, count) {
    for (const old of document.querySelectorAll('link[data-vo-style]')) old.remove();
    const loads = [];
    for (let k = 0; k < count; ++k) {
      const link = document.createElement('link');
      loads.push(new Promise((resolve) => {
        link.addEventListener('load', resolve);
        link.addEventListener('error', resolve);
      }));
      link.setAttribute('rel', 'stylesheet');
      link.setAttribute('data-vo-style', '');
      // The token in the path: relative url()s in the stylesheet keep it.
      link.setAttribute('href', '/style/' + encodeURIComponent(token) + '/' + generation + '/' + k +
                        '/sheet.css');
      document.head.appendChild(link);
    }
    return Promise.all(loads);
  }

  function applySnapshot(m) {
    forget(document.body);
    nodes.clear();
    while (document.body.firstChild) document.body.removeChild(document.body.firstChild);
    document.title = m.title || '';
    // The cell is measured with the document's own fonts.
    styleSheets(m.generation, m.styles || 0).then(sendSize);
    if (m.body) {
      applyBodyAttributes(document.body, m.body);
      for (const c of m.body.c || []) document.body.appendChild(build(document, c));
      remember(m.body.i, document.body);
    }
    fillFrames(document.body);
    caret = null;
    placeCaret();
  }

  // ---- presentation ----

  let caret = null;  // [id, offset]
  const caretMark = document.createElement('div');
  caretMark.className = 'vo-caret';

  // The caret stays solid while it moves, as in most editors, and blinks
  // again once it has rested a while (display.css).
  const kBlinkAfterMs = 600;
  let blinkTimer = 0;
  function holdBlink() {
    if (caretMark.classList.contains('vo-caret-resting')) caretMark.classList.remove('vo-caret-resting');
    clearTimeout(blinkTimer);
    blinkTimer = setTimeout(() => caretMark.classList.add('vo-caret-resting'), kBlinkAfterMs);
  }

  function placeCaret() {
    const node = caret && nodes.get(caret[0]);
    if (!node || !node.isConnected || node.ownerDocument !== document) {
      caretMark.remove();
      return;
    }
    const range = document.createRange();
    const length = node.nodeType === Node.TEXT_NODE ? node.data.length : node.childNodes.length;
    range.setStart(node, Math.min(Math.max(caret[1], 0), length));
    let rect = range.getClientRects()[0];
    if (!rect) {
      const holder = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
      if (!holder) return;
      rect = holder.getBoundingClientRect();
    }
    const left = (rect.left + window.scrollX) + 'px';
    const top = (rect.top + window.scrollY) + 'px';
    if (left !== caretMark.style.left || top !== caretMark.style.top) holdBlink();
    caretMark.style.left = left;
    caretMark.style.top = top;
    caretMark.style.height = Math.max(rect.height, 8) + 'px';
    if (!caretMark.isConnected) root.appendChild(caretMark);
  }

  // Once the host has put the view at its end, the view stays at the end
  // while the page grows, as a terminal follows its output: the page grows
  // here by more than the host's estimate says, and a batch that does not
  // move the host's view brings no new position. The user scrolling away,
  // or the host placing the view elsewhere, ends it.
  let followEnd = false;

  function scrollTo(x, y, maxX, maxY) {
    // The host's content size is its estimate; its end is this page's end.
    followEnd = y > 0 && y >= maxY;
    if (followEnd) window.scrollTo(x, root.scrollHeight);
    else window.scrollTo(x, y);
    hostScroll = [Math.round(window.scrollX), Math.round(window.scrollY)];
  }

  // The host is told where this puts the view, as of a scroll by the user:
  // its view did not move with the page.
  function keepAtEnd() {
    if (!viewAtEnd()) window.scrollTo(window.scrollX, root.scrollHeight);
  }

  // The host's content size is its estimate: the end here is its end.
  function viewAtEnd() {
    return window.scrollY + root.clientHeight >= root.scrollHeight - 1;
  }

  // The user scrolled (wheel, scroll bar, the browser's keys): the host
  // learns the position once per frame, as its idea of the visible area.
  // Where the host itself put the page is not sent back.
  let hostScroll = null;
  let scrollPending = false;

  function sendScroll() {
    scrollPending = false;
    const x = Math.round(window.scrollX);
    const y = Math.round(window.scrollY);
    if (hostScroll && hostScroll[0] === x && hostScroll[1] === y) return;
    hostScroll = null;
    const end = y > 0 && viewAtEnd();
    followEnd = end;
    send({t: 'scroll', x: x, y: y, end: end});
  }

  window.addEventListener('scroll', () => {
    if (scrollPending) return;
    scrollPending = true;
    window.requestAnimationFrame(sendScroll);
  }, {passive: true});

  // ---- changes ----

  function applyBatch(ops) {
    const limbo = new Set();
    let caretMoved = false;
    for (const op of ops) {
      switch (op[0]) {
        case 'r': {
          const n = nodes.get(op[1]);
          if (n && n.parentNode) n.parentNode.removeChild(n);
          if (n) limbo.add(n);
          break;
        }
        case 'i': {
          const parent = nodes.get(op[1]);
          if (!parent || parent.localName === 'iframe') break;
          const before = op[2] ? nodes.get(op[2]) : null;
          const child = typeof op[3] === 'number' ? nodes.get(op[3]) :
              build(parent.ownerDocument, op[3]);
          if (!child) break;
          limbo.delete(child);
          parent.insertBefore(child, before && before.parentNode === parent ? before : null);
          if (child.nodeType === Node.ELEMENT_NODE) fillFrames(child.parentNode);
          break;
        }
        case 'a': {
          const n = nodes.get(op[1]);
          if (n && n.nodeType === Node.ELEMENT_NODE) setAttribute(n, op[2], op[3]);
          break;
        }
        case 'x': {
          const n = nodes.get(op[1]);
          if (n && n.nodeType !== Node.ELEMENT_NODE) n.data = op[2];
          break;
        }
        case 't': {
          const n = nodes.get(op[1]);
          if (n && n.nodeType !== Node.ELEMENT_NODE) n.appendData(op[2]);
          break;
        }
        case 'f': {
          const n = nodes.get(op[1]);
          if (n && n.localName === 'iframe') setFrame(n, op[2]);
          break;
        }
        case 's': {
          const n = nodes.get(op[1]);
          const element = n && (n.nodeType === Node.ELEMENT_NODE ? n : n.parentElement);
          if (element && element.ownerDocument === document) viewLater = element;
          break;
        }
        case 'p':
          positionLater = op;
          viewLater = null;
          break;
        case 'c':
          caret = op[1] ? [op[1], op[2]] : null;
          caretMoved = true;
          holdBlink();
          break;
        case 'v':
          root.dataset.voVisibleArea = op[1] + 'x' + op[2];
          break;
        default:
          break;
      }
    }
    for (const n of limbo) if (!n.isConnected) forget(n);
    if (caret || caretMoved || positionLater || viewLater || followEnd) presentSoon();
  }

  // Scrolling and the caret's place need the page laid out: they wait for
  // the next frame, where the page is laid out once for all the batches
  // that came since (a flood brings many per frame). The last position
  // goes, then the last node to bring into view after it.
  let positionLater = null;
  let viewLater = null;
  let presentPending = false;
  function presentSoon() {
    if (presentPending) return;
    presentPending = true;
    window.requestAnimationFrame(() => {
      presentPending = false;
      if (positionLater) scrollTo(positionLater[1], positionLater[2], positionLater[3], positionLater[4]);
      else if (followEnd) keepAtEnd();
      if (viewLater && viewLater.isConnected) viewLater.scrollIntoView({block: 'nearest'});
      positionLater = viewLater = null;
      placeCaret();
    });
  }

  // ---- the connection ----

  let socket = null;

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  function connect() {
    const scheme = window.location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(scheme + '//' + window.location.host + '/ws?token=' +
                           encodeURIComponent(token));
    socket.addEventListener('message', (event) => {
      let m;
      try {
        m = JSON.parse(event.data);
      } catch (e) {
        return;
      }
      if (m.t === 'snapshot') {
        applySnapshot(m);
        root.dataset.voDisplay = 'live';
      } else if (m.t === 'batch') {
        applyBatch(m.ops || []);
      }
    });
    socket.addEventListener('close', (event) => {
      root.dataset.voDisplayReason = event.reason || String(event.code);
      root.dataset.voDisplay = 'closed';
    });
  }

  // ---- input ----

  // The id of the mirrored node at or above `node`, or 0.
  function mirroredId(node) {
    for (let n = node; n; n = n.parentNode) {
      const id = ids.get(n);
      if (id !== undefined && nodes.get(id) === n) return id;
    }
    return 0;
  }

  function modifiers(event) {
    return {shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey};
  }

  // In the window the key was typed in: a frame's document keeps its own
  // selection.
  function hasSelection(view) {
    const s = (view || window).getSelection();
    return s && !s.isCollapsed && String(s).length > 0;
  }

  // Keys left to the browser: copying a selection, pasting (which comes
  // back as a paste event), and the developer and full-screen keys.
  function browserKey(event) {
    const k = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    const command = (event.ctrlKey || event.metaKey) && !event.altKey;
    if (command && (k === 'c' || k === 'Insert') && hasSelection(event.view)) return true;
    if (command && k === 'v') return true;
    if (event.shiftKey && k === 'Insert') return true;
    return k === 'F11' || k === 'F12';
  }

  function characterOf(event) {
    const chars = Array.from(event.key);
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }

  function onKeyDown(event) {
    if (event.isComposing || event.key === 'Dead' || event.key === 'Process' ||
        event.key === 'Unidentified' || browserKey(event)) return;
    event.preventDefault();
    send(Object.assign({t: 'key', phase: 'down', keyCode: event.keyCode,
                        charCode: characterOf(event), target: mirroredId(document.activeElement)},
                       modifiers(event)));
  }

  function onKeyUp(event) {
    if (event.isComposing || browserKey(event)) return;
    send(Object.assign({t: 'key', phase: 'up', keyCode: event.keyCode, charCode: 0,
                        target: mirroredId(document.activeElement)}, modifiers(event)));
  }

  function onKeyPress(event) {
    event.preventDefault();
  }

  function onPaste(event) {
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (text) send({t: 'paste', text: text});
  }

  // What an input method composed arrives as typed characters, one key
  // per character, as printable keys do.
  function onCompositionEnd(event) {
    const target = mirroredId(document.activeElement);
    for (const c of Array.from(event.data || '')) {
      const charCode = c.codePointAt(0);
      send({t: 'key', phase: 'down', keyCode: 0, charCode: charCode, target: target});
      send({t: 'key', phase: 'up', keyCode: 0, charCode: 0, target: target});
    }
  }

  // Text dropped onto the page is pasted; dropped files are not taken.
  function onDragOver(event) {
    event.preventDefault();
    if (event.dataTransfer) {
      const text = Array.from(event.dataTransfer.types || []).includes('text/plain');
      event.dataTransfer.dropEffect = text ? 'copy' : 'none';
    }
  }

  function onDrop(event) {
    event.preventDefault();
    const data = event.dataTransfer;
    if (!data || (data.files && data.files.length > 0)) return;
    const text = data.getData('text/plain');
    if (text) send({t: 'paste', text: text});
  }

  const INPUT_HANDLERS = [['keydown', onKeyDown], ['keyup', onKeyUp], ['keypress', onKeyPress],
                          ['paste', onPaste], ['compositionend', onCompositionEnd],
                          ['dragover', onDragOver], ['drop', onDrop]];

  // Once the user clicked into a frame, its document has the focus and the
  // keys go there: the same handlers listen in every frame's window (ours
  // may, the frame being of our origin; the frame itself runs nothing).
  // Adding a handler twice adds it once.
  function forwardInputFrom(view) {
    if (!view) return;
    for (const [type, handler] of INPUT_HANDLERS) view.addEventListener(type, handler, true);
  }

  function forwardMouse(event) {
    const message = Object.assign({t: 'mouse', type: event.type, target: mirroredId(event.target),
                                   button: event.button, detail: event.detail,
                                   x: Math.round(event.clientX), y: Math.round(event.clientY),
                                   screenX: Math.round(event.screenX),
                                   screenY: Math.round(event.screenY)}, modifiers(event));
    const place = document.caretRangeFromPoint ?
        document.caretRangeFromPoint(event.clientX, event.clientY) : null;
    if (place) {
      message.rangeNode = mirroredId(place.startContainer);
      if (message.rangeNode && nodes.get(message.rangeNode) === place.startContainer)
        message.rangeOffset = place.startOffset;
    }
    send(message);
  }

  for (const type of ['mousedown', 'mouseup', 'dblclick']) window.addEventListener(type, forwardMouse, true);
  // Clicks go to the host only: a link or a form in the mirror never
  // navigates this page.
  window.addEventListener('click', (event) => {
    event.preventDefault();
    forwardMouse(event);
  }, true);
  window.addEventListener('auxclick', (event) => event.preventDefault(), true);
  window.addEventListener('submit', (event) => event.preventDefault(), true);
  window.addEventListener('dragstart', (event) => event.preventDefault(), true);

  forwardInputFrom(window);

  window.addEventListener('focus', () => send({t: 'focus', focused: true}));
  window.addEventListener('blur', () => send({t: 'focus', focused: false}));

  // The visible area and one cell of monospace text as this page draws it.
  function sendSize() {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font-family:monospace';
    probe.textContent = 'X'.repeat(100);
    document.body.appendChild(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    send({t: 'resize', width: root.clientWidth, height: root.clientHeight,
          cellWidth: box.width / 100, cellHeight: box.height});
  }

  let resizePending = false;
  window.addEventListener('resize', () => {
    if (resizePending) return;
    resizePending = true;
    window.requestAnimationFrame(() => {
      resizePending = false;
      sendSize();
      placeCaret();
    });
  });

  connect();
})();
