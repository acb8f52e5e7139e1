#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bb {

class ValueDocument;

// A node of a content file: null, bool, number, string, array or object.
// Every node of a file lives in one shared, read-only document, so a Value
// is a handle: copying one into a definition costs a reference count, not a
// copy of the subtree, and a copy keeps its whole file alive. A node knows
// its file and its parent, so the JSON pointer path a problem needs
// ("/objects/4/components/0/fields/playerY") is built only when asked for.
class Value {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  Value(const Value& other);
  Value& operator=(const Value& other);
  Value(Value&&) noexcept = default;
  Value& operator=(Value&&) noexcept = default;

  // Values that stand alone (made by code, not read from a file), at `path`
  // of `file` for messages.
  static Value null(std::shared_ptr<const std::string> file, std::string path);
  static Value boolean(bool b, std::shared_ptr<const std::string> file, std::string path);
  static Value number(double n, std::shared_ptr<const std::string> file, std::string path);
  static Value string(std::string s, std::shared_ptr<const std::string> file, std::string path);
  static Value array(std::shared_ptr<const std::string> file, std::string path);
  static Value object(std::shared_ptr<const std::string> file, std::string path);

  Type type() const;
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isNumber() const { return type() == Type::Number; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }
  // True for a number without a fractional part.
  bool isInteger() const;

  bool asBool() const;
  double asNumber() const;
  const std::string& asString() const;

  // Array items and object members (objects keep the file's key order).
  const std::vector<Value>& items() const;
  const std::vector<Member>& members() const;
  size_t size() const { return isObject() ? members().size() : items().size(); }
  // Null when this is not an object or has no such key.
  const Value* find(std::string_view key) const;

  const std::string& file() const;
  // Built from the parents on each call: meant for messages.
  std::string path() const;
  // The path as shown in messages: the root is "/".
  std::string where() const;

  // For messages: "a number", "an object", ...
  static const char* typeName(Type type);
  // A short rendering for "got ..." messages: strings quoted, containers
  // summarised, long text cut.
  std::string describe() const;

 private:
  friend class ValueDocument;
  struct Node;

  // The links of a document to its own nodes, which hold no reference to
  // the document (that would keep it alive for ever).
  static Value link(const Node* node) {
    Value v;
    v._node = node;
    return v;
  }
  static std::shared_ptr<ValueDocument> standalone(Type type, std::shared_ptr<const std::string> file,
                                                   std::string path);
  static std::string pathOf(const Node* node);

  const Node* _node = nullptr;
  std::shared_ptr<const ValueDocument> _document;  // empty only for a document's own links
};

struct Value::Node {
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;
  const Node* parent = nullptr;
  uint32_t index = 0;  // in the parent's items or members
  const ValueDocument* document = nullptr;
};

// The nodes of one file, built in file order by the JSON reader: a value is
// added to the innermost open container (or becomes the root).
class ValueDocument : public std::enable_shared_from_this<ValueDocument> {
 public:
  ValueDocument(std::shared_ptr<const std::string> file, std::string rootPath);

  // Adds a value under the open container (a member named `key` of an
  // object) and returns it; containers stay open until close().
  void add(Value::Type type, std::string_view key = {});
  void setBool(bool b) { _last->boolean = b; }
  void setNumber(double n) { _last->number = n; }
  void setText(std::string text) { _last->text = std::move(text); }
  void close();

  size_t depth() const { return _open.size(); }
  bool hasMember(std::string_view key) const;  // of the innermost open object
  // The path the next value added would have, for problems found while reading.
  std::string nextPath(std::string_view key) const;

  Value root() const;
  const std::string& file() const { return *_file; }
  const std::string& rootPath() const { return _rootPath; }

 private:
  std::shared_ptr<const std::string> _file;
  std::string _rootPath;
  std::deque<Value::Node> _nodes;  // a deque never moves what it holds
  std::vector<Value::Node*> _open;
  std::vector<std::set<std::string, std::less<>>> _openKeys;  // per open container, for repeated keys
  Value::Node* _last = nullptr;
};

// Escapes a key for use in a JSON pointer ("~" -> "~0", "/" -> "~1").
std::string pointerToken(std::string_view key);

}  // namespace bb
