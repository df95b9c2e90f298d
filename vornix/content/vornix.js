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

// --- clicks on the session's elements.

// eventName is the event ("click"), elementName what was clicked ("prompt",
// "command", or a listing's "directory", "executable", "plainfile"), number
// the entry's number as text, extra the element's own text (a path).
function HandleEvent(event, eventName, elementName, number, extra) {
  if (eventName !== "click") return true;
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
  return "Vornix: unknown meta command " + EscapeText(text);
}

// The text with the characters that markup gives a meaning written as
// references, so that it shows as the same text wherever it lands.
function EscapeText(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
             .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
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
