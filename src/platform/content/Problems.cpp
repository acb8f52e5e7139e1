/*
 * Collects load problems as text lines. Both add overloads and append end in keep, which drops a
 * line it has seen, so lines stay in the order of their first report.
 */
#include "platform/content/Problems.h"

namespace bb {

void Problems::add(const Value& at, std::string_view problem) { add(at.file(), at.where(), problem); }

void Problems::add(std::string_view file, std::string_view where, std::string_view problem) {
  std::string line;
  // The 4 is for the two ": " separators.
  line.reserve(file.size() + where.size() + problem.size() + 4);
  line.append(file).append(": ").append(where).append(": ").append(problem);
  keep(std::move(line));
}

void Problems::append(const std::vector<std::string>& more) {
  for (const std::string& line : more) keep(line);
}

// The same mistake reached twice (a template placed many times) is said once.
void Problems::keep(std::string line) {
  // insert copies the line into the set, so it can still be moved into the list.
  if (_seen.insert(line).second) _lines.push_back(std::move(line));
}

std::vector<std::string> Problems::take() {
  std::vector<std::string> lines = std::move(_lines);
  // A moved-from vector has unspecified contents, hence the clear. Emptying _seen lets the same
  // line be reported again after a take.
  _lines.clear();
  _seen.clear();
  return lines;
}

std::string expected(std::string_view what, const Value& got) {
  return "expected " + std::string(what) + ", got " + got.describe();
}

}  // namespace bb
