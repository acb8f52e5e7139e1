#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bb {

// A node of a content file: null, bool, number, string, array or object,
// remembering the file it came from and its JSON pointer path in that file
// ("/objects/4/components/0/fields/playerY"), so every problem found later,
// even in values copied into other definitions, can say where it is.
class Value {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  static Value null(std::shared_ptr<const std::string> file, std::string path);
  static Value boolean(bool b, std::shared_ptr<const std::string> file, std::string path);
  static Value number(double n, std::shared_ptr<const std::string> file, std::string path);
  static Value string(std::string s, std::shared_ptr<const std::string> file, std::string path);
  static Value array(std::shared_ptr<const std::string> file, std::string path);
  static Value object(std::shared_ptr<const std::string> file, std::string path);

  Type type() const { return _type; }
  bool isNull() const { return _type == Type::Null; }
  bool isBool() const { return _type == Type::Bool; }
  bool isNumber() const { return _type == Type::Number; }
  bool isString() const { return _type == Type::String; }
  bool isArray() const { return _type == Type::Array; }
  bool isObject() const { return _type == Type::Object; }
  // True for a number without a fractional part.
  bool isInteger() const;

  bool asBool() const { return _bool; }
  double asNumber() const { return _number; }
  const std::string& asString() const { return _string; }

  // Array items and object members (objects keep the file's key order).
  const std::vector<Value>& items() const { return _items; }
  const std::vector<Member>& members() const { return _members; }
  size_t size() const { return _type == Type::Object ? _members.size() : _items.size(); }
  // Null when this is not an object or has no such key.
  const Value* find(std::string_view key) const;

  void append(Value item);
  void set(std::string key, Value value);  // replaces an existing key in place

  const std::string& file() const;
  const std::string& path() const { return _path; }
  // The path as shown in messages: the root is "/".
  std::string where() const { return _path.empty() ? "/" : _path; }

  // For messages: "a number", "an object", ...
  static const char* typeName(Type type);
  // A short rendering for "got ..." messages: strings quoted, containers
  // summarised, long text cut.
  std::string describe() const;

 private:
  Value(Type type, std::shared_ptr<const std::string> file, std::string path)
      : _type(type), _file(std::move(file)), _path(std::move(path)) {}

  Type _type = Type::Null;
  bool _bool = false;
  double _number = 0;
  std::string _string;
  std::vector<Value> _items;
  std::vector<Member> _members;
  std::shared_ptr<const std::string> _file;
  std::string _path;
};

// Escapes a key for use in a JSON pointer ("~" -> "~0", "/" -> "~1").
std::string pointerToken(std::string_view key);

}  // namespace bb
