#include "platform/content/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace bb {
namespace {

// Deeper than any content the game has (the menu nests 16 levels); a file
// nested deeper is refused before it costs more than its text.
constexpr size_t kMaxDepth = 64;

// Builds our tree straight from the parser's events, which keeps the file's
// key order and lets us name duplicate keys.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  TreeBuilder(std::string_view text, const std::string& label, Problems& problems)
      : _text(text),
        _document(std::make_shared<ValueDocument>(std::make_shared<const std::string>(label), std::string())),
        _problems(problems) {}

  std::optional<Value> result() {
    if (_failed) return std::nullopt;
    return _document->root();
  }

  bool null() override { return put(Value::Type::Null); }
  bool boolean(bool b) override {
    put(Value::Type::Bool);
    _document->setBool(b);
    return true;
  }
  bool number_integer(number_integer_t n) override { return number(static_cast<double>(n)); }
  bool number_unsigned(number_unsigned_t n) override { return number(static_cast<double>(n)); }
  bool number_float(number_float_t n, const string_t&) override { return number(n); }
  bool string(string_t& s) override {
    put(Value::Type::String);
    _document->setText(std::move(s));
    return true;
  }
  bool binary(binary_t&) override { return false; }  // JSON text has no binary values

  bool start_object(std::size_t) override { return open(Value::Type::Object); }
  bool key(string_t& k) override {
    if (_document->hasMember(k)) {
      _problems.add(_document->file(), _document->nextPath(k), "the key \"" + k + "\" appears twice");
      _failed = true;
    }
    _key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Value::Type::Array); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    _problems.add(_document->file(), lineAndColumn(position), cleanMessage(ex.what()));
    _failed = true;
    return false;
  }

 private:
  bool put(Value::Type type) {
    _document->add(type, _key);
    return true;
  }

  bool number(double n) {
    put(Value::Type::Number);
    _document->setNumber(n);
    return true;
  }

  bool open(Value::Type type) {
    if (_document->depth() >= kMaxDepth) {
      _problems.add(_document->file(), where(_document->nextPath(_key)),
                    "nested deeper than " + std::to_string(kMaxDepth) + " levels");
      _failed = true;
      return false;  // stops the parser: nothing deeper is read
    }
    return put(type);
  }

  bool close() {
    _document->close();
    return true;
  }

  static std::string where(const std::string& path) { return path.empty() ? "/" : path; }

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
  std::shared_ptr<ValueDocument> _document;
  Problems& _problems;
  std::string _key;  // of the next member of the open object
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
