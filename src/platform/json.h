// JSON for edited data (content/) and remote documents.
//
// Content files are validated at load; every error names the file, the entry and
// the field:  "content/levels_res2.json: levels[3].tiers[1].TotalTime: must be > 0".
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

using Json = nlohmann::json;

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The content folder: $COOK_CONTENT_DIR, else ./content, else the source tree's.
std::string contentDir();
// Reads and parses content/<relativePath>; a missing file or a syntax error throws
// ContentError naming the file.
Json LoadContentJson(const std::string& relativePath);
// Parses content text; every failure is a ContentError naming `name`.
Json ParseContentJson(const std::string& text, const std::string& name);

// `v` as an int when it is an integer inside the int range (or a float without a
// fraction inside it); false otherwise. Content integers are read only through this.
bool JsonToInt(const Json& v, int& out);

// Field readers for validation. `where` is the path printed in errors, for example
// "content/recipes.json: recipes[2]".
class JsonReader {
 public:
  JsonReader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}
  const Json& json() const { return j_; }
  const std::string& where() const { return where_; }
  bool Has(const std::string& field) const { return j_.is_object() && j_.contains(field); }
  int Int(const std::string& field) const;
  int Int(const std::string& field, int fallback) const;
  float Float(const std::string& field) const;
  float Float(const std::string& field, float fallback) const;
  bool Bool(const std::string& field, bool fallback) const;
  std::string String(const std::string& field) const;
  std::string String(const std::string& field, const std::string& fallback) const;
  // An array field; each element is handed out with its index in the path.
  size_t ArraySize(const std::string& field) const;
  // The numbers of an array field ([x, y], a list of steps), each checked as Float does.
  std::vector<float> Floats(const std::string& field) const;
  JsonReader At(const std::string& field) const;  // an object field
  JsonReader Element(const std::string& field, size_t index) const;
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const;

 private:
  const Json& Field(const std::string& field) const;
  float AsFloat(const Json& v, const std::string& field) const;
  const Json& j_;
  std::string where_;
};

}  // namespace eng
