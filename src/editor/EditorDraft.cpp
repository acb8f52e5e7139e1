/*
 * Turns an unsaved drawing into JSON text and back, and keeps such drafts on disk, one file for
 * each level. keep() skips a draft equal to the last one, otherwise writes it to a temporary file
 * and renames that into place. take() and takeLatest() first move a legacy draft into the folder,
 * then parse a file with range checks on its numbers. All of them share _written, the draft last
 * written or taken, which decides what keep() may skip or remove and what clear() deletes.
 */
#include "editor/EditorDraft.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/LevelFileText.h"
#include "platform/content/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/PercentEscape.h"

namespace bb {
namespace {

// Nine significant digits bring a float back to the same value, so a draft read again equals the
// one written: 0.1f becomes 0.100000001.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Drafts are found by the level file's whole path, whatever folder the
// editor was started in.
std::string levelKey(const std::string& levelFile) {
  // Empty stands for a new level and must stay empty, as keep() and take() compare these keys.
  if (levelFile.empty()) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(levelFile, ec);
  // Without an absolute path the name is normalized as given. Started in /home, "levels/../a.json"
  // becomes "/home/a.json", so both spellings share one draft; symbolic links are not followed.
  return (ec ? std::filesystem::path(levelFile) : absolute).lexically_normal().string();
}

// Every byte but letters, digits, '-', '_' and '.' as %XX ('%' too), so two
// paths never make one name; a path always starts with "%2F", so no path
// is named as the new level's draft.
std::string draftNameFor(const std::string& levelFile) {
  if (levelFile.empty()) return "new-level.json";
  const std::string key = levelKey(levelFile);
  std::string name =
      percentEscaped(key, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
  // Within what a file name may hold: the path's end, after a hash of it all.
  constexpr size_t kLongest = 200, kKept = 150;
  // The shortened name is 16 hex digits, a dash and 150 characters, 167 in all; ".json" and a
  // ".saving" or ".broken" ending bring it to 179.
  if (name.size() > kLongest) {
    // FNV-1a over the unescaped key, where unsigned overflow wraps as intended. With another hash,
    // take() would no longer find drafts kept under long names.
    uint64_t hash = 14695981039346656037ull;
    for (const char ch : key) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx-", static_cast<unsigned long long>(hash));
    name = hex + name.substr(name.size() - kKept);
  }
  return name + ".json";
}

// Reads the draft's fields, the first mistake in `error`.
class DraftReader {
 public:
  explicit DraftReader(std::string& error) : _error(&error) {}

  // The false result lets a caller report and give up in one return statement.
  bool fail(const Value& at, const std::string& what) {
    if (_error->empty()) *_error = at.file() + ": " + at.where() + ": " + what;
    return false;
  }
  const Value* member(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v) fail(object, "missing \"" + std::string(key) + "\"");
    return v;
  }
  bool text(const Value& object, std::string_view key, std::string& out) {
    const Value* v = member(object, key);
    if (!v) return false;
    if (!v->isString()) return fail(*v, "expected a string, got " + v->describe());
    out = v->asString();
    return true;
  }
  bool integer(const Value& v, int64_t lo, int64_t hi, int64_t& out) {
    // The range is tested on the double before the cast, so a number like 1e30 is refused instead
    // of overflowing the conversion.
    if (!v.isInteger() || v.asNumber() < static_cast<double>(lo) || v.asNumber() > static_cast<double>(hi))
      return fail(v, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                         v.describe());
    out = static_cast<int64_t>(v.asNumber());
    return true;
  }
  bool integer(const Value& object, std::string_view key, int64_t lo, int64_t hi, int32_t& out) {
    const Value* v = member(object, key);
    int64_t read = 0;
    if (!v || !integer(*v, lo, hi, read)) return false;
    // The bound `hi` must fit in 32 bits for this cast to keep the value; the largest one passed
    // below is 100,000,000.
    out = static_cast<int32_t>(read);
    return true;
  }

 private:
  // The caller's string: it must outlive the reader and start empty, because fail() leaves text
  // already there alone.
  std::string* _error;
};

}  // namespace

// Kind, motion and pickup are written as their enum numbers, so the order of those enums is part
// of the draft format: a value inserted in the middle would change what older drafts mean.
std::string draftText(const EditorDraft& draft) {
  const EditorLevel& l = draft.level;
  std::string out = "{\n  \"editorDraft\": 1,\n  \"file\": " + jsonQuoted(draft.file) + ",\n";
  out += "  \"name\": " + jsonQuoted(l.name) + ",\n  \"description\": " + jsonQuoted(l.description) + ",\n";
  out += "  \"targetScore\": " + std::to_string(l.targetScore) +
         ", \"powerupsHardLimit\": " + std::to_string(l.powerupsHardLimit) +
         ", \"powerupsSoftLimit\": " + std::to_string(l.powerupsSoftLimit) +
         ", \"touchControls\": " + (l.touchControls ? "true" : "false") + ",\n";
  // A brick a line: row, column, kind, motion, speed, pickup.
  out += "  \"bricks\": [";
  bool first = true;
  for (const auto& [cell, b] : l.bricks) {
    out += std::string(first ? "\n" : ",\n") + "    [" + std::to_string(cell.row) + ", " + std::to_string(cell.column) +
           ", " + std::to_string(static_cast<int>(b.kind)) + ", " + std::to_string(static_cast<int>(b.motion)) + ", " +
           number(b.speed) + ", " + std::to_string(static_cast<int>(b.pickup)) + "]";
    first = false;
  }
  // Without bricks the list closes right behind its bracket, as []; otherwise the bracket gets a
  // line of its own.
  return out + (first ? "]\n}\n" : "\n  ]\n}\n");
}

std::optional<EditorDraft> parseDraft(const std::string& text, const std::string& label, std::string& error) {
  error.clear();
  Problems problems;
  const std::optional<Value> root = parseJson(text, label, problems);
  if (!root) {
    error = problems.empty() ? label + ": not JSON" : problems.lines().front();
    return std::nullopt;
  }
  DraftReader read(error);
  // Only the presence of the marker is tested, not its number.
  if (!root->isObject() || !root->find("editorDraft")) {
    read.fail(*root, "not an editor draft");
    return std::nullopt;
  }
  EditorDraft draft;
  EditorLevel& l = draft.level;
  // The chain stops at the first field that fails, and the half-filled draft is dropped with the
  // return.
  if (!read.text(*root, "file", draft.file) || !read.text(*root, "name", l.name) ||
      !read.text(*root, "description", l.description) ||
      !read.integer(*root, "targetScore", 0, 100'000'000, l.targetScore) ||
      !read.integer(*root, "powerupsHardLimit", 0, 1000, l.powerupsHardLimit) ||
      !read.integer(*root, "powerupsSoftLimit", 0, 1000, l.powerupsSoftLimit))
    return std::nullopt;
  const Value* touchControls = read.member(*root, "touchControls");
  // Looked up only when touchControls was found, so the single null test below covers both.
  const Value* bricks = touchControls ? read.member(*root, "bricks") : nullptr;
  if (!bricks) return std::nullopt;
  if (!touchControls->isBool()) {
    read.fail(*touchControls, "expected true or false, got " + touchControls->describe());
    return std::nullopt;
  }
  l.touchControls = touchControls->asBool();
  if (!bricks->isArray()) {
    read.fail(*bricks, "expected a list of bricks, got " + bricks->describe());
    return std::nullopt;
  }
  for (const Value& b : bricks->items()) {
    if (!b.isArray() || b.size() != 6) {
      read.fail(b, "expected [row, column, kind, motion, speed, pickup], got " + b.describe());
      return std::nullopt;
    }
    const std::vector<Value>& f = b.items();
    int64_t row = 0, column = 0, kind = 0, motion = 0, pickup = 0;
    // These ranges make the enum casts below valid and keep the cell inside the grid.
    if (!read.integer(f[0], 0, grid::kRows - 1, row) || !read.integer(f[1], 0, grid::kColumns - 1, column) ||
        !read.integer(f[2], 0, kBrickKindCount - 1, kind) || !read.integer(f[3], 0, kMotionCount - 1, motion) ||
        !read.integer(f[5], 0, kPickupCount - 1, pickup))
      return std::nullopt;
    // A speed may be fractional or negative, so integer() does not fit. NaN needs the finite test,
    // since comparing it with the limit is false.
    if (!f[4].isNumber() || !std::isfinite(f[4].asNumber()) || std::abs(f[4].asNumber()) > 10'000) {
      read.fail(f[4], "expected a speed, got " + f[4].describe());
      return std::nullopt;
    }
    const Cell cell{static_cast<int>(row), static_cast<int>(column)};
    // emplace() leaves a taken cell as it is and answers false, which is how a second brick is
    // noticed.
    if (!l.bricks
             .emplace(cell, EditorBrick{static_cast<BrickKind>(kind), static_cast<Motion>(motion),
                                        static_cast<float>(f[4].asNumber()), static_cast<Pickup>(pickup)})
             .second) {
      read.fail(b, "a second brick at row " + std::to_string(row) + ", column " + std::to_string(column));
      return std::nullopt;
    }
  }
  return draft;
}

DraftFolder::DraftFolder(std::string folder, std::string legacyFile)
    : _folder(std::move(folder)), _legacyFile(std::move(legacyFile)) {}

std::string DraftFolder::pathFor(const std::string& levelFile) const {
  return (std::filesystem::path(_folder) / draftNameFor(levelFile)).string();
}

void DraftFolder::keep(EditorDraft draft) {
  // Made a key before the comparison, so a relative and an absolute spelling of the same file
  // count as one draft.
  draft.file = levelKey(draft.file);
  if (_folder.empty() || _written == draft) return;
  namespace fs = std::filesystem;
  const std::string path = pathFor(draft.file);
  const fs::path temporary = path + ".saving";
  std::error_code ec;
  // Said once, not at every brick drawn, until a write works again.
  const auto fail = [&](const std::string& why) {
    if (!_failing) logProblem(path + ": the unsaved drawing cannot be kept: " + why);
    _failing = true;
    // This overwrites `ec`, but the reason was already turned into text by the caller.
    fs::remove(temporary, ec);
  };
  // An error here is not tested: without the folder, opening the temporary file fails just below.
  fs::create_directories(_folder, ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << draftText(draft);
    // Closed before the test, so that a write error found only when the buffer is flushed, such as
    // a full disk, still counts and the rename is not reached.
    out.close();
    if (!out) return fail("the file cannot be written");
  }
  fs::rename(temporary, path, ec);
  if (ec) return fail(ec.message());
  // The draft of the former file goes only once the new one is in place. When a new level's
  // drawing gets a file name, this removes new-level.json.
  if (_written && _written->file != draft.file) fs::remove(pathFor(_written->file), ec);
  _failing = false;
  // Not reached after a failure, so the next keep() tries again even if the drawing is the same.
  _written = std::move(draft);
}

void DraftFolder::clear() {
  if (_folder.empty() || !_written) return;
  std::error_code ec;
  std::filesystem::remove(pathFor(_written->file), ec);
  // Forgotten as well as deleted, so the next keep() writes even a drawing equal to the deleted
  // one.
  _written.reset();
}

std::optional<EditorDraft> DraftFolder::read(const std::string& path, std::string& error) {
  std::error_code ec;
  // Having no draft is the normal case: `error` stays untouched, which is how callers tell it from
  // a broken file.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string label = std::filesystem::path(path).filename().string();
  std::optional<EditorDraft> draft = in ? parseDraft(text.str(), label, error) : std::nullopt;
  if (!draft) {
    if (error.empty()) error = label + ": cannot be read";
    // The new ending also keeps the file out of takeLatest(), which looks at ".json" only.
    std::filesystem::rename(path, path + ".broken", ec);
  }
  return draft;
}

void DraftFolder::moveLegacyDraft(std::string& error) {
  if (_legacyChecked || _legacyFile.empty()) return;
  // Set before reading, so the move is tried once in a run, whether or not it works.
  _legacyChecked = true;
  const std::optional<EditorDraft> draft = read(_legacyFile, error);
  if (!draft) return;
  namespace fs = std::filesystem;
  const std::string target = pathFor(draft->file);
  std::error_code ec;
  // Only this version writes into the folder: a draft already there is the newer.
  if (fs::exists(target, ec)) {
    logProblem(_legacyFile + ": left where it is, " + target + " is a newer draft of the same level");
    return;
  }
  fs::create_directories(_folder, ec);
  fs::rename(_legacyFile, target, ec);
  if (ec) logProblem(_legacyFile + ": cannot be moved to " + target + ": " + ec.message());
}

std::optional<EditorDraft> DraftFolder::take(const std::string& levelFile, std::string& error) {
  error.clear();
  if (_folder.empty()) return std::nullopt;
  moveLegacyDraft(error);
  // A broken legacy draft ends this call with its error. The next call skips the legacy step and
  // looks in the folder.
  if (!error.empty()) return std::nullopt;
  std::optional<EditorDraft> draft = read(pathFor(levelFile), error);
  // A long name is shortened with a hash of it: the draft says whose it is.
  if (!draft || levelKey(draft->file) != levelKey(levelFile)) return std::nullopt;
  draft->file = levelKey(draft->file);
  // Counts as written from here on: keep() skips it while unchanged, and clear() may remove its
  // file.
  _written = draft;
  return draft;
}

std::optional<EditorDraft> DraftFolder::takeLatest(std::string& error) {
  error.clear();
  if (_folder.empty()) return std::nullopt;
  moveLegacyDraft(error);
  if (!error.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::optional<std::pair<fs::file_time_type, fs::path>> latest;
  // With a missing folder the iterator starts at its end, and the answer is no draft.
  for (const fs::directory_entry& entry : fs::directory_iterator(_folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    // Pairs compare by time first and by path on a tie, so the choice does not depend on the
    // folder's listing order.
    const std::pair candidate{entry.last_write_time(ec), entry.path()};
    if (!latest || candidate > *latest) latest = candidate;
  }
  if (!latest) return std::nullopt;
  std::optional<EditorDraft> draft = read(latest->second.string(), error);
  if (!draft) return std::nullopt;
  // Read again through take(), so the owner check and _written are handled in one place. A broken
  // latest draft has already returned its error above; older ones are not tried.
  return take(draft->file, error);
}

}  // namespace bb
