/*
 * Implements the handles that content is read through and the document that owns the nodes behind
 * them. A builder calls add() for a value, then the setter for its content, and close() once a
 * container is full; root() then hands out a handle that shares ownership. Links between nodes own
 * nothing, and copying one turns it into an owning handle, so callers can keep any part they copy.
 */
#include "platform/content/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bb {
namespace {

const std::string& unknownFile() {
  static const std::string unknown = "(content)";
  return unknown;
}

}  // namespace

// Copying needs the document to be held by a shared_ptr, or shared_from_this() throws. Moving
// skips this step, so links stay non-owning when a node's vectors grow.
Value::Value(const Value& other) : _node(other._node), _document(other._document) {
  // A copy of a document's own link owns the document like any other copy.
  if (!_document && _node) _document = _node->document->shared_from_this();
}

Value& Value::operator=(const Value& other) {
  // The copy is complete before the old document is released, so `v = *v.find("a")` works even if
  // v was its last owner.
  if (this != &other) *this = Value(other);
  return *this;
}

std::shared_ptr<ValueDocument> Value::standalone(Type type, std::shared_ptr<const std::string> file, std::string path) {
  auto document = std::make_shared<ValueDocument>(std::move(file), std::move(path));
  document->add(type);
  // Closed at once, so the container stays empty. The last added node is still remembered, which
  // lets the factories below set its content.
  if (type == Type::Array || type == Type::Object) document->close();
  return document;
}

Value Value::null(std::shared_ptr<const std::string> file, std::string path) {
  return standalone(Type::Null, std::move(file), std::move(path))->root();
}

Value Value::boolean(bool b, std::shared_ptr<const std::string> file, std::string path) {
  auto document = standalone(Type::Bool, std::move(file), std::move(path));
  document->setBool(b);
  return document->root();
}

Value Value::number(double n, std::shared_ptr<const std::string> file, std::string path) {
  auto document = standalone(Type::Number, std::move(file), std::move(path));
  document->setNumber(n);
  return document->root();
}

Value Value::string(std::string s, std::shared_ptr<const std::string> file, std::string path) {
  auto document = standalone(Type::String, std::move(file), std::move(path));
  document->setText(std::move(s));
  return document->root();
}

Value Value::array(std::shared_ptr<const std::string> file, std::string path) {
  return standalone(Type::Array, std::move(file), std::move(path))->root();
}

Value Value::object(std::shared_ptr<const std::string> file, std::string path) {
  return standalone(Type::Object, std::move(file), std::move(path))->root();
}

Value::Type Value::type() const { return _node ? _node->type : Type::Null; }

// isNumber() comes first because it also rules out a handle without a node. 2.0 counts as whole,
// 2.5 does not.
bool Value::isInteger() const { return isNumber() && std::trunc(_node->number) == _node->number; }

// The accessors do not check the type: a node of another type gives its untouched default, here
// false. Callers that care must ask isBool() first.
bool Value::asBool() const { return _node && _node->boolean; }

double Value::asNumber() const { return _node ? _node->number : 0; }

const std::string& Value::asString() const {
  static const std::string none;
  return _node ? _node->text : none;
}

// Anything but an array gives an empty list, so a loop over it simply does nothing.
const std::vector<Value>& Value::items() const {
  static const std::vector<Value> none;
  return _node ? _node->items : none;
}

const std::vector<Value::Member>& Value::members() const {
  static const std::vector<Member> none;
  return _node ? _node->members : none;
}

// Searches in file order, so the first of two equal keys would win. The pointer leads into the
// document and is valid only while that lives; copy the Value to keep it.
const Value* Value::find(std::string_view key) const {
  for (const Member& m : members()) {
    if (m.first == key) return &m.second;
  }
  return nullptr;
}

const std::string& Value::file() const { return _node ? _node->document->file() : unknownFile(); }

// Climbs to the root, then writes the steps in reverse. For item 4 of the root's member "objects"
// the chain is [4, objects], which gives the root path plus "/objects/4".
std::string Value::pathOf(const Node* node) {
  std::vector<const Node*> chain;
  for (const Node* n = node; n->parent; n = n->parent) chain.push_back(n);
  std::string path = node->document->rootPath();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node& parent = *(*it)->parent;
    path += '/';
    if (parent.type == Type::Array)
      path += std::to_string((*it)->index);
    else
      path += pointerToken(parent.members[(*it)->index].first);
  }
  return path;
}

std::string Value::path() const { return _node ? pathOf(_node) : std::string(); }

std::string Value::where() const {
  std::string p = path();
  return p.empty() ? "/" : p;
}

const char* Value::typeName(Type type) {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "a boolean";
    case Type::Number:
      return "a number";
    case Type::String:
      return "a string";
    case Type::Array:
      return "an array";
    case Type::Object:
      return "an object";
  }
  return "a value";
}

std::string Value::describe() const {
  switch (type()) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return asBool() ? "true" : "false";
    case Type::Number: {
      char text[32];  // whole numbers in full: "2147483647", not "2.14748e+09"
      std::snprintf(text, sizeof text, "%.15g", asNumber());
      return text;
    }
    case Type::String: {
      constexpr size_t kLongest = 40;
      const std::string& s = asString();
      if (s.size() <= kLongest) return "\"" + s + "\"";
      // The limit counts bytes: 40 are shown in full, while 41 are cut to the first 40 and "...".
      return "\"" + s.substr(0, kLongest) + "...\"";
    }
    case Type::Array:
      return "an array of " + std::to_string(items().size());
    case Type::Object:
      return "an object";
  }
  return {};
}

// A null file name is replaced here, because file() dereferences the pointer without a check.
ValueDocument::ValueDocument(std::shared_ptr<const std::string> file, std::string rootPath)
    : _file(file ? std::move(file) : std::make_shared<const std::string>(unknownFile())),
      _rootPath(std::move(rootPath)) {}

// With no container open the node gets no parent, and root() returns the first node added, so the
// root must come first.
void ValueDocument::add(Value::Type type, std::string_view key) {
  Value::Node& node = _nodes.emplace_back();
  node.type = type;
  node.document = this;
  if (!_open.empty()) {
    Value::Node& parent = *_open.back();
    node.parent = &parent;
    if (parent.type == Value::Type::Array) {
      node.index = static_cast<uint32_t>(parent.items.size());
      // The link goes in as a temporary and is moved. Storing a copy would make the document own
      // itself and never be freed.
      parent.items.push_back(Value::link(&node));
    } else {
      node.index = static_cast<uint32_t>(parent.members.size());
      parent.members.emplace_back(std::string(key), Value::link(&node));
      _openKeys.back().emplace(key);
    }
  }
  // The setters write to this node, so they must be called before the next add().
  _last = &node;
  if (type == Value::Type::Array || type == Value::Type::Object) {
    _open.push_back(&node);
    _openKeys.emplace_back();
  }
}

// Both stacks shrink together, as hasMember() expects. Something must be open: popping an empty
// vector is undefined.
void ValueDocument::close() {
  _open.pop_back();
  _openKeys.pop_back();
}

bool ValueDocument::hasMember(std::string_view key) const {
  // An open array has a key set too, but it stays empty, so the answer there is false.
  return !_openKeys.empty() && _openKeys.back().contains(key);
}

// The value does not exist yet, so its place is worked out from the open parent: in an array with
// two items it ends in "/2", and the key is ignored.
std::string ValueDocument::nextPath(std::string_view key) const {
  if (_open.empty()) return _rootPath;
  const Value::Node& parent = *_open.back();
  std::string path = Value::pathOf(&parent) + "/";
  if (parent.type == Value::Type::Array) return path + std::to_string(parent.items.size());
  return path + pointerToken(key);
}

Value ValueDocument::root() const {
  if (_nodes.empty()) return {};
  Value v = Value::link(&_nodes.front());
  v._document = shared_from_this();
  return v;
}

// Going character by character keeps the "~" of a fresh "~1" from being escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string pointerToken(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else
      token += c;
  }
  return token;
}

}  // namespace bb
