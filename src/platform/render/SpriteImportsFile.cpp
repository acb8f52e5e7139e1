/*
 * Parses the text of the sprite import settings into entries and lays an entry's settings over a
 * sprite's own. readSpriteImports runs a Reader over the text: document() walks the outer object,
 * entry() one sprite's settings, and string(), number() and numbers() the values. They share one
 * position that moves only forward, so each method starts where the last one stopped. The first
 * problem is logged and returned as false through every caller, which ends the parse.
 */
#include "platform/render/SpriteImportsFile.h"

#include <cctype>
#include <charconv>

#include "platform/core/Log.h"

namespace bb {
namespace {

// A recursive-descent reader for the JSON subset sprites.json uses (objects,
// arrays, numbers, strings; true/false/null are accepted and rejected by the
// shape checks). No string escapes other than \" and \\ occur in sprite names.
class Reader {
 public:
  // Both the text and `origin` are referred to, not copied, so they must outlive the reader.
  Reader(std::string_view text, const std::string& origin) : _text(text), _origin(origin) {}

  // The result is false in every case, so a caller can log and give up in one return statement.
  bool fail(const std::string& where, const std::string& what) {
    logProblem(_origin + ": " + where + ": " + what);
    return false;
  }
  // For problems in the text itself, where the byte offset reached stands in for a JSON path.
  bool syntax(const std::string& what) { return fail("offset " + std::to_string(_pos), what); }

  void skipSpace() {
    while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
  }
  bool consume(char c) {
    skipSpace();
    if (_pos < _text.size() && _text[_pos] == c) {
      ++_pos;
      return true;
    }
    return false;
  }
  char peek() {
    skipSpace();
    return _pos < _text.size() ? _text[_pos] : '\0';
  }
  bool atEnd() {
    skipSpace();
    return _pos >= _text.size();
  }

  bool string(std::string& out) {
    if (!consume('"')) return syntax("expected a string");
    out.clear();
    // Spaces are skipped before the opening quote but kept inside the string.
    while (_pos < _text.size() && _text[_pos] != '"') {
      char c = _text[_pos++];
      if (c == '\\') {
        // A backslash at the very end of the text falls through to the unterminated string report.
        if (_pos >= _text.size()) break;
        c = _text[_pos++];
        if (c != '"' && c != '\\' && c != '/') return syntax("unsupported escape in string");
      }
      out.push_back(c);
    }
    if (_pos >= _text.size()) return syntax("unterminated string");
    ++_pos;
    return true;
  }

  bool number(float& out) {
    // from_chars does not skip leading spaces itself.
    skipSpace();
    const char* first = _text.data() + _pos;
    const char* last = _text.data() + _text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec != std::errc() || ptr == first) return syntax("expected a number");
    _pos += static_cast<size_t>(ptr - first);
    return true;
  }

  // [n, n, ...] of exactly `count` numbers.
  bool numbers(float* out, size_t count, const std::string& where) {
    if (!consume('[')) return fail(where, "expected an array of " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) {
      if (i > 0 && !consume(',')) return fail(where, "expected " + std::to_string(count) + " numbers");
      // A bad element is logged twice: by number() with its offset, then here with its path.
      if (!number(out[i])) return fail(where, "expected " + std::to_string(count) + " numbers");
    }
    if (!consume(']')) return fail(where, "expected " + std::to_string(count) + " numbers");
    return true;
  }

  bool entry(SpriteImportEntry& e) {
    const std::string base = "$[\"" + e.name + "\"]";
    if (!consume('{')) return fail(base, "expected an object of import settings");
    // Tested before the loop, since the loop requires a key. For the same reason a comma just
    // before the closing brace is an error.
    if (consume('}')) return true;
    do {
      std::string key;
      if (!string(key)) return false;
      if (!consume(':')) return syntax("expected ':'");
      const std::string where = base + "." + key;
      if (key == "pixelsPerUnit") {
        float ppu = 0;
        if (!number(ppu)) return fail(where, "expected a number");
        if (ppu <= 0) return fail(where, "must be positive");
        e.pixelsPerUnit = ppu;
      } else if (key == "pivot") {
        float v[2];
        if (!numbers(v, 2, where)) return false;
        e.pivot = Vec2{v[0], v[1]};
      } else if (key == "border") {
        float v[4];
        if (!numbers(v, 4, where)) return false;
        // The array runs left, bottom, right, top: [1, 2, 3, 4] sets bottom to 2 and top to 4.
        e.border = SpriteBorder{v[0], v[1], v[2], v[3]};
      } else {
        return fail(where, "unknown setting (pixelsPerUnit, pivot, border)");
      }
    } while (consume(','));
    if (!consume('}')) return syntax("expected ',' or '}'");
    return true;
  }

  bool document(std::vector<SpriteImportEntry>& out) {
    if (atEnd()) return true;  // an empty file overrides nothing
    if (!consume('{')) return fail("$", "expected an object of sprite names");
    if (consume('}')) return atEnd() || syntax("trailing text");
    do {
      SpriteImportEntry e;
      if (!string(e.name)) return false;
      if (!consume(':')) return syntax("expected ':'");
      if (!entry(e)) return false;
      // A name that occurs twice yields two entries, in file order.
      out.push_back(std::move(e));
    } while (consume(','));
    if (!consume('}')) return syntax("expected ',' or '}'");
    return atEnd() || syntax("trailing text");
  }

 private:
  std::string_view _text;
  const std::string& _origin;
  size_t _pos = 0;
};

}  // namespace

// `base` is a copy, so the caller's settings stay as they were. An entry with just a pivot changes
// the pivot and keeps the scale and border of `base`.
SpriteImport SpriteImportEntry::appliedTo(SpriteImport base) const {
  if (pixelsPerUnit) base.pixelsPerUnit = *pixelsPerUnit;
  if (pivot) base.pivot = *pivot;
  if (border) base.border = *border;
  return base;
}

bool readSpriteImports(std::string_view json, const std::string& origin, std::vector<SpriteImportEntry>& out) {
  Reader reader(json, origin);
  // Collected apart from `out`, which is replaced on success and left untouched on failure.
  std::vector<SpriteImportEntry> entries;
  if (!reader.document(entries)) return false;
  out = std::move(entries);
  return true;
}

}  // namespace bb
