/*
 * Runs scripts made of statements separated by semicolons: literals, arithmetic, string joining
 * and calls to host functions registered by name, without variables or control flow. The engine
 * hands each script to a fresh evaluator, which computes values while it parses, so calls made
 * before a syntax error have already taken effect. The precedence levels call one another from
 * sums down to single operands, and start again at sums inside parentheses and call arguments.
 * Calls are logged in a list that the engine keeps across runs until it is cleared. A shared
 * default engine is created on first request.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "host/voDefaultScriptEngine.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocument.h"
#include "host/voSupportsImpl.h"

// ---- values ----

voScriptValue voScriptValue::FromBool(bool b) {
  voScriptValue v;
  v.type = Type::Boolean;
  v.boolean = b;
  return v;
}

voScriptValue voScriptValue::FromNumber(double n) {
  voScriptValue v;
  v.type = Type::Number;
  v.number = n;
  return v;
}

voScriptValue voScriptValue::FromString(const voString& s) {
  voScriptValue v;
  v.type = Type::String;
  v.string = s;
  return v;
}

// A null pointer becomes Type::Null, so a value of Type::Object made here holds a real pointer.
// Primary relies on this for the word null.
voScriptValue voScriptValue::FromObject(voISupports* o) {
  voScriptValue v;
  if (!o) {
    v.type = Type::Null;
    return v;
  }
  v.type = Type::Object;
  v.object = o;
  return v;
}

namespace {

// Negative zero gives "0", and whole numbers below 1e21 are written without an exponent. 1e21
// itself goes on to the loop below and gives "1e+21".
std::string NumberText(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  if (n == 0) return "0";
  if (std::fabs(n) < 1e21 && n == std::floor(n)) {
    // The longest text here is a minus sign, 21 digits and the closing zero, 23 bytes in all.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
  }
  // The shortest text that reads back as the same number.
  char buf[40];
  // 17 significant digits bring back any double, so the loop ends with an exact text. 0.5 stops at
  // precision 1, 0.25 at 2 and 1.0 / 3 at 16.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, n);
    if (std::strtod(buf, nullptr) == n) break;
  }
  return buf;
}

}  // namespace

// Undefined gives the same text as an empty string, which is why Evaluate reports it separately
// through isUndefined.
voString voScriptValue::ToString() const {
  switch (type) {
    case Type::Undefined:
      return voString();
    case Type::Null:
      return u"null";
    case Type::Boolean:
      return boolean ? u"true" : u"false";
    case Type::Number:
      return voString::FromASCII(NumberText(number).c_str());
    case Type::String:
      return string;
    case Type::Object:
      return u"[object]";
  }
  return voString();
}

// Undefined and null take the default branch. A string is judged by its length alone, so "0" is
// true although the number 0 is false.
bool voScriptValue::Truthy() const {
  switch (type) {
    case Type::Boolean:
      return boolean;
    case Type::Number:
      return number != 0 && !std::isnan(number);
    case Type::String:
      return !string.empty();
    case Type::Object:
      return true;
    default:
      return false;
  }
}

namespace {

// Undefined and objects become NaN, which then carries through the arithmetic, while null and
// blank text count as 0.
double ToNumber(const voScriptValue& v) {
  switch (v.type) {
    case voScriptValue::Type::Boolean:
      return v.boolean ? 1 : 0;
    case voScriptValue::Type::Number:
      return v.number;
    case voScriptValue::Type::Null:
      return 0;
    case voScriptValue::Type::String: {
      std::string s = v.string.ToUTF8();
      size_t b = s.find_first_not_of(" \t\n\r");
      if (b == std::string::npos) return 0;
      char* end = nullptr;
      double d = std::strtod(s.c_str() + b, &end);
      while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
      // For " 12 " end has moved past the last space to the closing zero, and the result is 12.
      // For "12px" it stops at the p, and the result is NaN.
      return end && *end == '\0' ? d : NAN;
    }
    default:
      return NAN;
  }
}

// A recursive-descent evaluator over the script text.
class Evaluator {
 public:
  // The text, the functions and the call list are kept by reference and must outlive the
  // evaluator. A null event is allowed; the name event is then not defined for the script.
  Evaluator(const voString& text, const std::map<std::string, voScriptFunction>& functions,
            std::vector<voScriptCall>& calls, voIDOMEvent* event, const std::string& docURL)
      : s_(text), functions_(functions), calls_(calls), event_(event), docURL_(docURL) {}

  // The result is the value of the last statement run, so "1; 2" gives 2. It is written only on
  // success. A return ends the run at once, and the text after its expression is not parsed.
  voresult Run(voScriptValue* result) {
    voScriptValue last;
    while (true) {
      Skip();
      if (pos_ >= s_.size()) break;
      if (Peek(u';')) {
        ++pos_;
        continue;
      }
      bool isReturn = Keyword(u"return");
      voScriptValue v;
      Skip();
      // A bare return has to be caught here, because Expression fails when it finds no operand.
      if (isReturn && (pos_ >= s_.size() || Peek(u';'))) {
        v = voScriptValue::Undefined();
      } else {
        voresult rv = Expression(&v);
        if (VO_FAILED(rv)) return rv;
      }
      last = v;
      Skip();
      if (isReturn) break;
      // A line break does not end a statement, since Skip has already passed over it. "a() b()"
      // fails here after a has run.
      if (pos_ < s_.size() && !Peek(u';')) return VO_ERROR_FAILURE;  // syntax error
    }
    *result = last;
    return VO_OK;
  }

 private:
  bool Peek(char16_t c) const { return pos_ < s_.size() && s_[pos_] == c; }

  // Moves pos_ to the next character that matters. A // comment is skipped up to its line break,
  // which the next round takes as white space.
  void Skip() {
    while (pos_ < s_.size()) {
      char16_t c = s_[pos_];
      if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
        ++pos_;
      } else if (c == u'/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'/') {
        while (pos_ < s_.size() && s_[pos_] != u'\n') ++pos_;
      } else {
        break;
      }
    }
  }

  static bool IdentStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$';
  }
  static bool IdentChar(char16_t c) { return IdentStart(c) || (c >= u'0' && c <= u'9'); }

  // Skip leaves pos_ no greater than the text's size, as compare requires. The character after the
  // word is tested so that "returned()" is still read as a name, and on a mismatch pos_ stays at
  // the start of the word.
  bool Keyword(const char16_t* word) {
    Skip();
    size_t n = std::char_traits<char16_t>::length(word);
    if (s_.compare(pos_, n, word) != 0) return false;
    if (pos_ + n < s_.size() && IdentChar(s_[pos_ + n])) return false;
    pos_ += n;
    return true;
  }

  // Folds from left to right, so 10 - 4 - 3 gives 3. Operands come from Term, which binds tighter:
  // 1 + 2 * 3 adds 1 and 6.
  voresult Expression(voScriptValue* out) {
    voresult rv = Term(out);
    while (VO_SUCCEEDED(rv)) {
      Skip();
      if (!Peek(u'+') && !Peek(u'-')) break;
      char16_t op = s_[pos_++];
      voScriptValue rhs;
      rv = Term(&rhs);
      if (VO_FAILED(rv)) return rv;
      // One string operand is enough to make "+" join text. 1 + 2 + "a" first adds to 3 and then
      // gives "3a", while null + 1 goes through ToNumber and gives 1.
      if (op == u'+' &&
          (out->type == voScriptValue::Type::String || rhs.type == voScriptValue::Type::String)) {
        *out = voScriptValue::FromString(out->ToString() + rhs.ToString());
      } else {
        double a = ToNumber(*out), b = ToNumber(rhs);
        *out = voScriptValue::FromNumber(op == u'+' ? a + b : a - b);
      }
    }
    return rv;
  }

  voresult Term(voScriptValue* out) {
    voresult rv = Unary(out);
    while (VO_SUCCEEDED(rv)) {
      Skip();
      if (!Peek(u'*') && !Peek(u'/') && !Peek(u'%')) break;
      char16_t op = s_[pos_++];
      voScriptValue rhs;
      rv = Unary(&rhs);
      if (VO_FAILED(rv)) return rv;
      // The arithmetic is on doubles, so 7 / 2 gives 3.5. fmod keeps the sign of the left operand,
      // so -7 % 3 gives -1.
      double a = ToNumber(*out), b = ToNumber(rhs);
      *out = voScriptValue::FromNumber(op == u'*' ? a * b : op == u'/' ? a / b : std::fmod(a, b));
    }
    return rv;
  }

  // The operand of a sign is itself a Unary, so operators stack: !!"a" gives true and --1 gives 1.
  voresult Unary(voScriptValue* out) {
    Skip();
    if (Peek(u'-') || Peek(u'!') || Peek(u'+')) {
      char16_t op = s_[pos_++];
      voresult rv = Unary(out);
      if (VO_FAILED(rv)) return rv;
      if (op == u'!')
        *out = voScriptValue::FromBool(!out->Truthy());
      else
        *out = voScriptValue::FromNumber(op == u'-' ? -ToNumber(*out) : ToNumber(*out));
      return VO_OK;
    }
    return Primary(out);
  }

  // Expects pos_ at the opening quote and reads up to the same kind of quote, so the other kind
  // may stand inside. An unescaped line break fails, and out is set only when the string is
  // complete.
  voresult String(voScriptValue* out) {
    char16_t quote = s_[pos_++];
    voString text;
    while (pos_ < s_.size() && s_[pos_] != quote) {
      char16_t c = s_[pos_++];
      if (c == u'\n') return VO_ERROR_FAILURE;
      if (c != u'\\') {
        text += c;
        continue;
      }
      if (pos_ >= s_.size()) return VO_ERROR_FAILURE;
      char16_t e = s_[pos_++];
      switch (e) {
        case u'n':
          text += u'\n';
          break;
        case u't':
          text += u'\t';
          break;
        case u'r':
          text += u'\r';
          break;
        case u'0':
          text += u'\0';
          break;
        case u'x':
        case u'u': {
          // Exactly two digits follow x and four follow u. The length test covers them all, so the
          // loop can read without checking the end. For \x41 the loop computes 4 * 16 + 1 = 65,
          // the letter A.
          size_t digits = e == u'x' ? 2 : 4;
          if (pos_ + digits > s_.size()) return VO_ERROR_FAILURE;
          unsigned v = 0;
          for (size_t i = 0; i < digits; ++i) {
            char16_t h = s_[pos_++];
            int d = (h >= u'0' && h <= u'9')   ? h - u'0'
                    : (h >= u'a' && h <= u'f') ? h - u'a' + 10
                    : (h >= u'A' && h <= u'F') ? h - u'A' + 10
                                               : -1;
            if (d < 0) return VO_ERROR_FAILURE;
            v = v * 16 + static_cast<unsigned>(d);
          }
          text += static_cast<char16_t>(v);
          break;
        }
        // Any other escaped character stands for itself, which is how quotes and the backslash are
        // written.
        default:
          text += e;
      }
    }
    // The loop stops at the closing quote or at the end of the text; the second means the string
    // was never closed.
    if (pos_ >= s_.size()) return VO_ERROR_FAILURE;
    ++pos_;
    *out = voScriptValue::FromString(text);
    return VO_OK;
  }

  // Collects the characters that could belong to a number and lets strtod judge them. A sign is
  // taken only right after e or E, so 1e-2 is one number while 1-2 stops before the minus.
  voresult Number(voScriptValue* out) {
    size_t start = pos_;
    while (pos_ < s_.size() && ((s_[pos_] >= u'0' && s_[pos_] <= u'9') || s_[pos_] == u'.' ||
                                s_[pos_] == u'e' || s_[pos_] == u'E' ||
                                ((s_[pos_] == u'+' || s_[pos_] == u'-') && pos_ > start &&
                                 (s_[pos_ - 1] == u'e' || s_[pos_ - 1] == u'E'))))
      ++pos_;
    std::string text = voString(s_.substr(start, pos_ - start)).ToUTF8();
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // The whole run must convert. "1.2.3" is collected in full, but strtod stops at the second
    // point and the script fails.
    if (!end || *end) return VO_ERROR_FAILURE;
    *out = voScriptValue::FromNumber(d);
    return VO_OK;
  }

  voresult Primary(voScriptValue* out) {
    Skip();
    if (pos_ >= s_.size()) return VO_ERROR_FAILURE;
    char16_t c = s_[pos_];
    if (c == u'"' || c == u'\'') return String(out);
    if ((c >= u'0' && c <= u'9') || c == u'.') return Number(out);
    if (c == u'(') {
      ++pos_;
      voresult rv = Expression(out);
      if (VO_FAILED(rv)) return rv;
      Skip();
      if (!Peek(u')')) return VO_ERROR_FAILURE;
      ++pos_;
      return VO_OK;
    }
    if (!IdentStart(c)) return VO_ERROR_FAILURE;
    // A dotted name: window.foo, top.bar ...
    size_t start = pos_;
    while (pos_ < s_.size() && (IdentChar(s_[pos_]) || s_[pos_] == u'.')) ++pos_;
    std::string name = voString(s_.substr(start, pos_ - start)).ToUTF8();
    Skip();
    // Tested before the fixed words below, so any name followed by a parenthesis, with or without
    // space between, is looked up as a function.
    if (Peek(u'(')) return Call(name, out);
    if (name == "true" || name == "false") {
      *out = voScriptValue::FromBool(name == "true");
    } else if (name == "null") {
      *out = voScriptValue::FromObject(nullptr);
    } else if (name == "undefined") {
      *out = voScriptValue::Undefined();
    } else if (name == "event" && event_) {
      *out = voScriptValue::FromObject(event_);
    } else {
      return VO_ERROR_FAILURE;  // not defined
    }
    return VO_OK;
  }

  // Entered with pos_ at the opening parenthesis. Arguments are evaluated before the call is
  // logged, so f(g()) logs g first and then f.
  voresult Call(const std::string& name, voScriptValue* out) {
    ++pos_;  // "("
    voScriptCall call;
    call.function = name;
    call.documentURL = docURL_;
    Skip();
    if (!Peek(u')')) {
      while (true) {
        voScriptValue arg;
        voresult rv = Expression(&arg);
        if (VO_FAILED(rv)) return rv;
        call.arguments.push_back(arg);
        Skip();
        if (Peek(u',')) {
          ++pos_;
          continue;
        }
        if (Peek(u')')) break;
        return VO_ERROR_FAILURE;
      }
    }
    ++pos_;  // ")"
    // Logged before the lookup and under the name as written, so calls to unknown functions are
    // listed too and a window prefix stays visible.
    calls_.push_back(call);
    // Names given with a window prefix resolve to the plain name.
    std::string plain = name;
    // Each prefix is removed at most once and in this order: window.top.foo becomes top.foo and
    // then foo.
    for (const char* prefix : {"window.", "top.", "self."})
      if (plain.rfind(prefix, 0) == 0) plain = plain.substr(std::strlen(prefix));
    auto it = functions_.find(plain);
    if (it == functions_.end()) return VO_ERROR_FAILURE;  // not a function
    *out = voScriptValue::Undefined();
    // Passes the local call rather than the logged entry, because the function may clear the log
    // or run another script that makes it grow. A failure code from the function ends the whole
    // script.
    return it->second(call.arguments, out);
  }

  const voString& s_;
  size_t pos_ = 0;
  const std::map<std::string, voScriptFunction>& functions_;
  std::vector<voScriptCall>& calls_;
  voIDOMEvent* event_;
  std::string docURL_;
};

class voDefaultScriptEngineImpl final
    : public voSupportsImpl<voDefaultScriptEngineImpl, voDefaultScriptEngine> {
 public:
  voresult Evaluate(voIDOMDocument* document, const voString& script, voIPrincipal*,
                    voIDOMEvent* event, const char*, uint32_t, voString& result,
                    bool* isUndefined) override {
    std::string docURL;
    if (auto doc = VO_Query<voIDocument>(document)) {
      voCString url;
      doc->GetDocumentURL(url);
      docURL = url;
    }
    // Functions may redefine functions while they run; evaluate over a copy.
    std::map<std::string, voScriptFunction> functions = functions_;
    voScriptValue value;
    // The evaluator sees the copy, so a function defined or removed during the run counts from the
    // next Evaluate on. The call list is the engine's own and fills as the script runs.
    Evaluator ev(script, functions, calls_, event, docURL);
    voresult rv = ev.Run(&value);
    // Set before the failure test, so a failed script leaves an empty result that is marked
    // undefined.
    result.clear();
    if (isUndefined) *isUndefined = true;
    if (VO_FAILED(rv)) return rv;
    result = value.ToString();
    if (isUndefined) *isUndefined = value.type == voScriptValue::Type::Undefined;
    return VO_OK;
  }
  void DefineFunction(const char* name, voScriptFunction function) override {
    if (name) functions_[name] = std::move(function);
  }
  void RemoveFunction(const char* name) override {
    if (name) functions_.erase(name);
  }
  const std::vector<voScriptCall>& Calls() const override { return calls_; }
  void ClearCalls() override { calls_.clear(); }

 private:
  std::map<std::string, voScriptFunction> functions_;
  std::vector<voScriptCall> calls_;
};

voDefaultScriptEngine* gDefaultEngine = nullptr;

}  // namespace

voCOMPtr<voDefaultScriptEngine> VO_NewDefaultScriptEngine() {
  return voCOMPtr<voDefaultScriptEngine>(new voDefaultScriptEngineImpl());
}

voCOMPtr<voDefaultScriptEngine> VO_GetDefaultScriptEngine() {
  if (!gDefaultEngine) {
    gDefaultEngine = new voDefaultScriptEngineImpl();
    // This reference belongs to the global and is given back in VO_DropDefaultScriptEngine.
    gDefaultEngine->AddRef();
  }
  return voCOMPtr<voDefaultScriptEngine>(gDefaultEngine);
}

void VO_DropDefaultScriptEngine() {
  if (gDefaultEngine) {
    voDefaultScriptEngine* e = gDefaultEngine;
    // The global is cleared before the release, so code that asks for the default engine during
    // the release gets a new one and not the one going away.
    gDefaultEngine = nullptr;
    e->Release();
  }
}
