#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/content/Value.h"

namespace bb {

// Everything wrong with the content being loaded, as lines of the form
// "<file>: <json path>: <problem>". Loading goes on after a problem so a
// designer sees all of a file's mistakes at once; the load fails at the end
// if there were any.
class Problems {
 public:
  void add(const Value& at, std::string_view problem);
  void add(std::string_view file, std::string_view where, std::string_view problem);
  void append(const std::vector<std::string>& more);

  bool empty() const { return _lines.empty(); }
  size_t count() const { return _lines.size(); }
  const std::vector<std::string>& lines() const { return _lines; }
  std::vector<std::string> take();

 private:
  void keep(std::string line);
  std::vector<std::string> _lines;
  std::unordered_set<std::string> _seen;  // a file with thousands of problems stays fast
};

// "expected a number, got \"x\"", the most common message.
std::string expected(std::string_view what, const Value& got);

}  // namespace bb
