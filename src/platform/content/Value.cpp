#include "platform/content/Value.h"

#include <cmath>
#include <cstdio>

namespace bb {

Value Value::null(std::shared_ptr<const std::string> file, std::string path) {
  return Value(Type::Null, std::move(file), std::move(path));
}

Value Value::boolean(bool b, std::shared_ptr<const std::string> file, std::string path) {
  Value v(Type::Bool, std::move(file), std::move(path));
  v._bool = b;
  return v;
}

Value Value::number(double n, std::shared_ptr<const std::string> file, std::string path) {
  Value v(Type::Number, std::move(file), std::move(path));
  v._number = n;
  return v;
}

Value Value::string(std::string s, std::shared_ptr<const std::string> file, std::string path) {
  Value v(Type::String, std::move(file), std::move(path));
  v._string = std::move(s);
  return v;
}

Value Value::array(std::shared_ptr<const std::string> file, std::string path) {
  return Value(Type::Array, std::move(file), std::move(path));
}

Value Value::object(std::shared_ptr<const std::string> file, std::string path) {
  return Value(Type::Object, std::move(file), std::move(path));
}

bool Value::isInteger() const { return _type == Type::Number && std::trunc(_number) == _number; }

const Value* Value::find(std::string_view key) const {
  for (const Member& m : _members) {
    if (m.first == key) return &m.second;
  }
  return nullptr;
}

void Value::append(Value item) { _items.push_back(std::move(item)); }

void Value::set(std::string key, Value value) {
  for (Member& m : _members) {
    if (m.first == key) {
      m.second = std::move(value);
      return;
    }
  }
  _members.emplace_back(std::move(key), std::move(value));
}

const std::string& Value::file() const {
  static const std::string unknown = "(content)";
  return _file ? *_file : unknown;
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
  switch (_type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return _bool ? "true" : "false";
    case Type::Number: {
      char text[32];
      std::snprintf(text, sizeof text, "%g", _number);
      return text;
    }
    case Type::String: {
      constexpr size_t kLongest = 40;
      if (_string.size() <= kLongest) return "\"" + _string + "\"";
      return "\"" + _string.substr(0, kLongest) + "...\"";
    }
    case Type::Array:
      return "an array of " + std::to_string(_items.size());
    case Type::Object:
      return "an object";
  }
  return {};
}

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
