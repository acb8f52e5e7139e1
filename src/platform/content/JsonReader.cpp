#include "platform/content/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace bb {
namespace {

// Builds our tree straight from the parser's events, which keeps the file's
// key order and lets us name duplicate keys.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  TreeBuilder(std::string_view text, const std::string& label, Problems& problems)
      : _text(text), _file(std::make_shared<const std::string>(label)), _problems(problems) {}

  std::optional<Value> result() {
    if (_failed) return std::nullopt;
    return std::move(_root);
  }

  bool null() override { return put(Value::null(_file, nextPath())); }
  bool boolean(bool b) override { return put(Value::boolean(b, _file, nextPath())); }
  bool number_integer(number_integer_t n) override {
    return put(Value::number(static_cast<double>(n), _file, nextPath()));
  }
  bool number_unsigned(number_unsigned_t n) override {
    return put(Value::number(static_cast<double>(n), _file, nextPath()));
  }
  bool number_float(number_float_t n, const string_t&) override { return put(Value::number(n, _file, nextPath())); }
  bool string(string_t& s) override { return put(Value::string(std::move(s), _file, nextPath())); }
  bool binary(binary_t&) override { return false; }  // JSON text has no binary values

  bool start_object(std::size_t) override {
    _open.push_back({Value::object(_file, nextPath()), {}});
    return true;
  }
  bool key(string_t& k) override {
    Open& top = _open.back();
    if (top.value.find(k)) {
      _problems.add(*_file, top.value.path() + "/" + pointerToken(k), "the key \"" + k + "\" appears twice");
      _failed = true;
    }
    top.key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    _open.push_back({Value::array(_file, nextPath()), {}});
    return true;
  }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    _problems.add(*_file, lineAndColumn(position), cleanMessage(ex.what()));
    _failed = true;
    return false;
  }

 private:
  struct Open {
    Value value;
    std::string key;
  };

  std::string nextPath() const {
    if (_open.empty()) return {};
    const Open& top = _open.back();
    if (top.value.isArray()) return top.value.path() + "/" + std::to_string(top.value.size());
    return top.value.path() + "/" + pointerToken(top.key);
  }

  bool put(Value v) {
    if (_open.empty()) {
      _root = std::move(v);
      return true;
    }
    Open& top = _open.back();
    if (top.value.isArray())
      top.value.append(std::move(v));
    else
      top.value.set(top.key, std::move(v));
    return true;
  }

  bool close() {
    Value done = std::move(_open.back().value);
    _open.pop_back();
    return put(std::move(done));
  }

  // The parser counts bytes read; the offending character is the last one.
  std::string lineAndColumn(std::size_t position) const {
    const size_t end = std::min(position, _text.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i + 1 < end; ++i) {
      if (_text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    const size_t column = end > lineStart ? end - lineStart : 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
  // error while parsing value - invalid literal; last read: 'tru,'" -> from
  // "syntax error" on: the position is given separately.
  static std::string cleanMessage(const std::string& what) {
    const size_t column = what.find("column ");
    const size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
  }

  std::string_view _text;
  std::shared_ptr<const std::string> _file;
  Problems& _problems;
  std::vector<Open> _open;
  Value _root;
  bool _failed = false;
};

}  // namespace

std::optional<Value> parseJson(std::string_view text, const std::string& fileLabel, Problems& problems) {
  TreeBuilder builder(text, fileLabel, problems);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, true);
  return builder.result();
}

std::optional<Value> readJsonFile(const std::filesystem::path& root, const std::string& relative, Problems& problems) {
  std::ifstream in(root / relative, std::ios::binary);
  if (!in) {
    problems.add(relative, "/", "the file is missing or cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseJson(text.str(), relative, problems);
}

}  // namespace bb
