// The terminal page's own functions. The component calls HandleEvent from
// the click handlers it gives prompts and commands, MetaDefault for a meta
// command line with no name (":text"), and the key functions with two
// arguments, shift and control (0 or 1).
//
// Everything here works on the DOM with DOM calls: text from the terminal is
// only ever read or shown as text, never turned into markup or script.

// --- class names, without relying on classList.

function HasClass(element, name) {
  return (" " + (element.className || "") + " ").indexOf(" " + name + " ") >= 0;
}

function SetClass(element, name, on) {
  var classes = (element.className || "").split(" ");
  var kept = [];
  for (var i = 0; i < classes.length; i++) {
    if (classes[i] !== "" && classes[i] !== name) kept.push(classes[i]);
  }
  if (on) kept.push(name);
  element.className = kept.join(" ");
}

function ToggleClass(element, name) {
  var on = !HasClass(element, name);
  SetClass(element, name, on);
  return on;
}

// The entries of the session, oldest first, and the one being typed.
function Entries() {
  var found = [];
  var divs = document.getElementsByTagName("div");
  for (var i = 0; i < divs.length; i++) {
    if (HasClass(divs[i], "entry")) found.push(divs[i]);
  }
  return found;
}

function FinishedEntries() {
  var entries = Entries();
  entries.pop();
  return entries;
}

function Body() {
  return document.getElementsByTagName("body")[0];
}

// --- the shell behind the page.

var vornixShell = null;

// The page's session cookie, which every call into the shell presents.
function VornixCookie() {
  var pairs = String(document.cookie || "").split(";");
  for (var i = 0; i < pairs.length; i++) {
    var pair = pairs[i].replace(/^\s+|\s+$/g, "");
    if (pair.indexOf("vornix=") === 0) return pair;
  }
  return "";
}

// Creates the shell for this page; the terminal starts on the loaded page.
function StartVornix() {
  if (typeof Components === "undefined") return false;
  try {
    vornixShell = Components.classes["@orva-host.org/vornix/vornixshell;1"]
                      .createInstance(Components.interfaces.kexIVornixShell);
    vornixShell.Init(window, "", "");
  } catch (e) {
    // Shown without the component (a page opened on its own): no shell.
    vornixShell = null;
    return false;
  }
  return true;
}

// `text` as one shell word, whatever it holds: single quotes, or $'...'
// with escapes when it holds control characters (a typed line ends at a
// line feed).
function ShellQuote(text) {
  text = String(text);
  if (!/[\x00-\x1f\x7f]/.test(text)) return "'" + text.replace(/'/g, "'\\''") + "'";
  var quoted = "$'";
  for (var i = 0; i < text.length; i++) {
    var c = text.charAt(i), code = text.charCodeAt(i);
    if (c === "\\" || c === "'") {
      quoted += "\\" + c;
    } else if (code < 0x20 || code === 0x7f) {
      quoted += "\\x" + (code < 16 ? "0" : "") + code.toString(16);
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Types `text` into the shell's command line.
function TypeIntoShell(text) {
  if (vornixShell) vornixShell.SendText(text, VornixCookie());
}

// --- clicks on the session's elements.

// eventName is the event ("click"), elementName what was clicked ("prompt",
// "command", or a listing's "directory", "executable", "plainfile"), number
// the entry's number (negative in a listing), extra the element's own text
// (a listed path). A path reaches the shell only quoted: a click on a
// directory changes into it, a click on a file types its name.
function HandleEvent(event, eventName, elementName, number, extra) {
  if (eventName !== "click") return true;
  if (elementName === "directory") {
    TypeIntoShell("cd -- " + ShellQuote(extra) + "\n");
    return false;
  }
  if (elementName === "executable" || elementName === "plainfile") {
    TypeIntoShell(ShellQuote(extra) + " ");
    return false;
  }
  var entry = document.getElementById("entry" + number);
  if (elementName === "prompt" && entry) {
    ToggleClass(entry, "folded");
    return false;
  }
  if (elementName === "command" && entry) {
    ToggleClass(entry, "marked");
    return false;
  }
  return true;
}

// --- the default meta command: ":" alone, or ":help", lists what there is.
// Its result is shown as the entry's output, so it is built as text.
function MetaDefault(args) {
  var text = String(args === undefined ? "" : args).replace(/^\s+|\s+$/g, "");
  if (text === "" || text === "help") {
    return "Meta commands: ls:DIR lists a directory, js:EXPR evaluates an expression, " +
           "tree: walks the page, http:ADDRESS shows a page. Press F1 for the keys.";
  }
  // The answer begins with "Vornix:", so it is shown as text, whatever the
  // command held.
  return "Vornix: unknown meta command " + text;
}

// --- scrolling keys.

function ScrollBy(dy) {
  if (window.scrollBy) window.scrollBy(0, dy);
}

function PageHeight() {
  return window.innerHeight ? Math.floor(window.innerHeight * 0.9) : 400;
}

function ScrollHomeKey(shift, control) {
  if (window.scrollTo) window.scrollTo(0, 0);
  return false;
}

function ScrollEndKey(shift, control) {
  if (window.scrollTo) window.scrollTo(0, 99999999);
  return false;
}

function ScrollPageUpKey(shift, control) {
  ScrollBy(-PageHeight());
  return false;
}

function ScrollPageDownKey(shift, control) {
  ScrollBy(PageHeight());
  return false;
}

// --- function keys; the help that F1 shows lists them.

var helpShown = false;

function F1Key(shift, control) {
  var help = document.getElementById("help");
  if (!help) return false;
  helpShown = !helpShown;
  if (helpShown) {
    help.removeAttribute("hidden");
  } else {
    help.setAttribute("hidden", "");
  }
  return false;
}

function SetOnFinished(name, on) {
  var entries = FinishedEntries();
  for (var i = 0; i < entries.length; i++) SetClass(entries[i], name, on);
}

function F2Key(shift, control) { SetOnFinished("folded", true); return false; }
function F3Key(shift, control) { SetOnFinished("folded", false); return false; }
function F4Key(shift, control) { SetOnFinished("cleared", true); return false; }
function F5Key(shift, control) { SetOnFinished("cleared", false); return false; }
function F6Key(shift, control) { ToggleClass(Body(), "showicons"); return false; }
function F7Key(shift, control) { ToggleClass(Body(), "large"); return false; }
function F8Key(shift, control) { ToggleClass(Body(), "wrap"); return false; }
function F9Key(shift, control) { ToggleClass(Body(), "contrast"); return false; }

StartVornix();

// The terminal takes on a new window size when the window changes, as a
// terminal window does, while the shell waits at its prompt: resizing only
// when a line is sent makes the shell draw its prompt again between the
// line and its output.
document.addEventListener("resize", function () {
  if (vornixShell) vornixShell.Resize();
}, false);
