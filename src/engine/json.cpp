// Loading edited data and reading its fields with errors that name the file, the
// entry and the field.
#include "platform/json.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace eng {

#ifndef COOK_SOURCE_DIR
// Without a build definition the last place contentDir tries becomes "./content".
#define COOK_SOURCE_DIR "."
#endif

// The environment variable wins, then a "content" directory under the working directory, then the
// one beside the sources. A variable set to an empty text counts as unset. With the error_code
// overload, a failed directory check reads as "not there" instead of throwing.
std::string contentDir() {
  if (const char* env = std::getenv("COOK_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
  return std::string(COOK_SOURCE_DIR) + "/content";
}

Json LoadContentJson(const std::string& relativePath) {
  const std::string name = "content/" + relativePath;
  // Binary mode keeps the bytes as they are on disk, so the byte position in a syntax error
  // matches the file.
  std::ifstream in(contentDir() + "/" + relativePath, std::ios::binary);
  if (!in) throw ContentError(name + ": cannot open file");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseContentJson(text.str(), name);
}

Json ParseContentJson(const std::string& text, const std::string& name) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // parse_error derives from Json::exception, so this handler must stay above the general one or
    // the byte position would be lost.
    throw ContentError(name + ": syntax error at byte " + std::to_string(e.byte) + ": " + e.what());
  } catch (const Json::exception& e) {  // a number too large for a double (1e400), ...
    throw ContentError(name + ": " + e.what());
  }
}

// Writes `out` only when it returns true. Whole floats are accepted: 3.0 gives 3, while 2.5 and
// "3" are refused.
bool JsonToInt(const Json& v, int& out) {
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  // Must be tested first, because is_number_integer is true for unsigned values as well. Read as
  // int64, 18446744073709551615 would turn into -1 and pass the range check below.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // NaN fails the comparison with its floor and infinity fails the bounds. The range is checked
    // before the cast because converting an out-of-range double to int is undefined.
    if (!(d == std::floor(d) && d >= lo && d <= hi)) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

namespace {

// A reader made for a whole file prints "file: field"; one inside it "file: entry.field".
std::string Join(const std::string& where, const std::string& field) {
  // Readers nest by joining again: "a.json" with "items[2]" gives "a.json: items[2]", and that
  // with "price" gives "a.json: items[2].price".
  return where + (where.find(": ") == std::string::npos ? ": " : ".") + field;
}

const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    default:
      return "a number";
  }
}

}  // namespace

// Must never return normally: the callers go on as if the value were good, and Int(field) has no
// return after its last call.
void JsonReader::Fail(const std::string& field, const std::string& message) const {
  throw ContentError(Join(where_, field) + ": " + message);
}

// The result refers into j_ and is valid only as long as that value. A field that is present but
// null is found here and left to the caller's type check.
const Json& JsonReader::Field(const std::string& field) const {
  if (!j_.is_object()) throw ContentError(where_ + ": must be an object, not " + KindName(j_));
  auto it = j_.find(field);
  if (it == j_.end()) Fail(field, "is missing");
  return *it;
}

int JsonReader::Int(const std::string& field) const {
  const Json& v = Field(field);
  int out = 0;
  if (JsonToInt(v, out)) return out;
  // Separates two refusals of JsonToInt: 3000000000 "is out of range", while 2.5 "must be an
  // integer, not a number".
  if (v.is_number_integer()) Fail(field, "is out of range");
  Fail(field, std::string("must be an integer, not ") + KindName(v));
}

// The fallback stands in only when Has says no; a field that is read and has the wrong type still
// throws.
int JsonReader::Int(const std::string& field, int fallback) const {
  return Has(field) ? Int(field) : fallback;
}

float JsonReader::Float(const std::string& field) const { return AsFloat(Field(field), field); }

float JsonReader::AsFloat(const Json& v, const std::string& field) const {
  if (!v.is_number()) Fail(field, std::string("must be a number, not ") + KindName(v));
  double d = v.get<double>();
  // Checked as a double before narrowing: 1e39 is finite here but beyond the largest float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    Fail(field, "is out of range");
  return static_cast<float>(d);
}

std::vector<float> JsonReader::Floats(const std::string& field) const {
  // ArraySize rejects anything but an array, so the indexing below is valid. A bad entry is
  // reported under its own name, such as "speeds[2]".
  const size_t n = ArraySize(field);
  const Json& a = Field(field);
  std::vector<float> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back(AsFloat(a[i], field + "[" + std::to_string(i) + "]"));
  return out;
}

float JsonReader::Float(const std::string& field, float fallback) const {
  return Has(field) ? Float(field) : fallback;
}

bool JsonReader::Bool(const std::string& field, bool fallback) const {
  if (!Has(field)) return fallback;
  const Json& v = Field(field);
  if (!v.is_boolean()) Fail(field, std::string("must be true or false, not ") + KindName(v));
  return v.get<bool>();
}

std::string JsonReader::String(const std::string& field) const {
  const Json& v = Field(field);
  if (!v.is_string()) Fail(field, std::string("must be a string, not ") + KindName(v));
  return v.get<std::string>();
}

std::string JsonReader::String(const std::string& field, const std::string& fallback) const {
  return Has(field) ? String(field) : fallback;
}

size_t JsonReader::ArraySize(const std::string& field) const {
  const Json& v = Field(field);
  if (!v.is_array()) Fail(field, std::string("must be an array, not ") + KindName(v));
  return v.size();
}

JsonReader JsonReader::At(const std::string& field) const {
  const Json& v = Field(field);
  if (!v.is_object()) Fail(field, std::string("must be an object, not ") + KindName(v));
  // The child reader carries the joined path, so its errors name the whole way down from the file.
  return JsonReader(v, Join(where_, field));
}

JsonReader JsonReader::Element(const std::string& field, size_t index) const {
  size_t n = ArraySize(field);
  std::string at = field + "[" + std::to_string(index) + "]";
  // Indexing a const array past its end is undefined in the JSON library, so the bound is checked
  // first.
  if (index >= n) Fail(at, "is missing (the list has " + std::to_string(n) + ")");
  return JsonReader(Field(field)[index], Join(where_, at));
}

}  // namespace eng
