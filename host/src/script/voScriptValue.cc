/*
 * Builds tagged script values and turns them into text or a truth value. The From functions set
 * the type tag together with the field that belongs to it. ToString and Truthy switch on that tag,
 * so they read a field only when the tag says it is in use.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/voDefaultScriptEngine.h"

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

voScriptValue voScriptValue::FromObject(voISupports* o) {
  voScriptValue v;
  // A null pointer becomes the Null type, so a value made here with type Object has a non-null
  // object.
  if (!o) {
    v.type = Type::Null;
    return v;
  }
  v.type = Type::Object;
  v.object = o;
  return v;
}

namespace {

std::string NumberText(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  // Catches negative zero as well, which "%.0f" would print as "-0".
  if (n == 0) return "0";
  // Whole numbers below 1e21 have at most 21 digits and fit the buffer; 1e21 itself goes on to the
  // loop and gives "1e+21".
  if (std::fabs(n) < 1e21 && n == std::floor(n)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
  }
  // The shortest text that reads back as the same number.
  char buf[40];
  // For 0.25, precision 1 gives "0.2", which reads back differently, and precision 2 gives "0.25",
  // which ends the loop.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, n);
    if (std::strtod(buf, nullptr) == n) break;
  }
  return buf;
}

}  // namespace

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

