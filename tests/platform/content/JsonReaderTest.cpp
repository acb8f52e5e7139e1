/*
 * Covers the two steps that turn content text into typed values: parseJson, which gives a tree
 * whose values know their file and path, and the decode functions, which turn one value into a
 * number, vector, colour or name index. Both report failure through their result and add a message
 * to a Problems list passed in by the caller. The tests therefore check the result and the exact
 * wording or position, since that is what the writer of a content file gets to see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/JsonReader.h"
#include "platform/content/ValueDecode.h"

namespace bb {
namespace {

using ::testing::ElementsAre;

// "b" is written before "a", so a reader that sorted its keys would fail. Paths follow JSON
// Pointer, where a slash inside a key becomes "~1": the key "x/y" in element 1 of "a" gives
// "/a/1/x~1y".
TEST(JsonReader, KeepsPathsAndKeyOrder) {
  Problems problems;
  auto v = parseJson(R"({"b": 1, "a": [true, {"x/y": "s"}]})", "scenes/t.json", problems);
  ASSERT_TRUE(v);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(v->members().size(), 2u);
  EXPECT_EQ(v->members()[0].first, "b");
  const Value& inner = v->find("a")->items()[1].members()[0].second;
  EXPECT_EQ(inner.path(), "/a/1/x~1y");
  EXPECT_EQ(inner.file(), "scenes/t.json");
  EXPECT_EQ(v->where(), "/");
}

TEST(JsonReader, SyntaxErrorSaysLineAndColumn) {
  Problems problems;
  EXPECT_FALSE(parseJson("{\n  \"a\": 1,\n  \"b\": tru\n}", "levels/level3.json", problems));
  ASSERT_EQ(problems.count(), 1u);
  EXPECT_THAT(problems.lines()[0], ::testing::StartsWith("levels/level3.json: line 3, column 11: syntax error"));
}

TEST(JsonReader, TruncatedFileIsAnError) {
  Problems problems;
  EXPECT_FALSE(parseJson("{\"objects\": [", "scenes/cut.json", problems));
  ASSERT_EQ(problems.count(), 1u);
  EXPECT_THAT(problems.lines()[0], ::testing::StartsWith("scenes/cut.json: line 1, column "));
}

// The path leads to the key itself inside the nested object, and the whole parse fails; neither of
// the two values wins.
TEST(JsonReader, RepeatedKeyIsAnError) {
  Problems problems;
  EXPECT_FALSE(parseJson(R"({"o": {"name": "a", "name": "b"}})", "t.json", problems));
  EXPECT_THAT(problems.lines(), ElementsAre("t.json: /o/name: the key \"name\" appears twice"));
}

TEST(JsonReader, CommentsAreAllowed) {
  Problems problems;
  auto v = parseJson("{\n// the paddle\n\"a\": 1 /* one */}", "t.json", problems);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->find("a")->asNumber(), 1);
}

// Sixty-four levels are what content may use; one more is refused at the
// path where it starts, and a hostile file nested 100,000 deep is refused
// as soon as the limit is reached, without building the rest.
TEST(JsonReader, NestingIsBounded) {
  // Arrays only, each the sole element of the one around it: a depth of 2 gives "[[]]".
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  Problems problems;
  EXPECT_TRUE(parseJson(nested(64), "t.json", problems));
  EXPECT_TRUE(problems.empty());

  std::string path;
  // The first array over the limit sits inside 64 others, always as element 0, so its path is "/0"
  // repeated 64 times. Both depths below must stop there with the same single message.
  for (int i = 0; i < 64; ++i) path += "/0";
  for (size_t depth : {65u, 100000u}) {
    Problems deep;
    EXPECT_FALSE(parseJson(nested(depth), "t.json", deep)) << depth;
    EXPECT_THAT(deep.lines(), ElementsAre("t.json: " + path + ": nested deeper than 64 levels")) << depth;
  }
}

// JSON has no infinity; a number past a double's range must not become one.
TEST(JsonReader, NumbersBeyondRangeAreRefused) {
  Problems problems;
  // A double ends near 1.8e308, so -1e400 does not fit. Column 16 is the number's last digit.
  EXPECT_FALSE(parseJson(R"({"a": [1, -1e400]})", "t.json", problems));
  EXPECT_THAT(problems.lines(), ElementsAre("t.json: line 1, column 16: number overflow parsing '-1e400'"));
}

// Copies of values are shared views of the file: they keep their place in it
// after the parsed tree itself is gone.
TEST(JsonReader, CopiedValuesKeepTheirPaths) {
  Value copy;
  {
    Problems problems;
    std::optional<Value> v = parseJson(R"({"objects": [{"name": "a"}, {"name": "b"}]})", "s.json", problems);
    copy = v->find("objects")->items()[1];
  }
  EXPECT_EQ(copy.find("name")->where(), "/objects/1/name");
  EXPECT_EQ(copy.file(), "s.json");
}

// The text must be valid JSON, as the result is dereferenced unchecked. The returned value
// outlives the parsed optional, which works because copies share the file's data.
Value parsed(const std::string& text) {
  Problems problems;
  return *parseJson(text, "t.json", problems);
}

// Three channels, or six hex digits, give an alpha of 1. In the eight-digit form the last pair is
// alpha, so "80" is 128 of 255, and hex digits may be in either case.
TEST(ValueDecode, Colours) {
  struct Case {
    const char* json;
    Color expected;
  } cases[] = {
      {"[1, 0.5, 0]", {1, 0.5f, 0, 1}},
      {"[0, 0, 0, 0.25]", {0, 0, 0, 0.25f}},
      {"\"#ff000080\"", Color::fromBytes(255, 0, 0, 128)},
      {"\"#00FF00\"", Color::fromBytes(0, 255, 0, 255)},
  };
  for (const Case& c : cases) {
    Problems problems;
    Color out;
    EXPECT_TRUE(decode(parsed(c.json), out, problems)) << c.json;
    EXPECT_EQ(out, c.expected) << c.json;
  }
}

// A fault in one channel is reported at that element's path, such as "/1", while a wrong count or
// a bad string is reported at the value itself. Each case must give exactly one message.
TEST(ValueDecode, WrongValuesSayWhatWasExpected) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"\"#ff00\"", "t.json: /: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#ff00\""},
      {"[1, 2]", "t.json: /: expected a colour [r, g, b], [r, g, b, a] or \"#rrggbbaa\", got an array of 2"},
      {"[1, 1.5, 0]", "t.json: /1: colour channels go from 0 to 1, got 1.5"},
      {"[1, \"a\", 0]", "t.json: /1: expected a number, got \"a\""},
  };
  for (const Case& c : cases) {
    Problems problems;
    Color out;
    EXPECT_FALSE(decode(parsed(c.json), out, problems)) << c.json;
    EXPECT_THAT(problems.lines(), ElementsAre(c.message));
  }
}

TEST(ValueDecode, NumbersVectorsAndNames) {
  // One list serves all the calls: only the 2.5 may add to it, so the count of 1 at the end also
  // shows that the successful calls stayed silent.
  Problems problems;
  int32_t n = 0;
  EXPECT_FALSE(decode(parsed("2.5"), n, problems));
  EXPECT_TRUE(decode(parsed("-4"), n, problems));
  EXPECT_EQ(n, -4);
  Vec3 v;
  EXPECT_TRUE(decode(parsed("[1, 2]"), v, problems));
  // Short forms are filled in differently: two numbers leave z at 0, a single scale goes to all
  // three axes, and a single rotation turns about z.
  EXPECT_EQ(v, (Vec3{1, 2, 0}));
  EXPECT_TRUE(decodeScale(parsed("2"), v, problems));
  EXPECT_EQ(v, (Vec3{2, 2, 2}));
  EXPECT_TRUE(decodeRotation(parsed("90"), v, problems));
  EXPECT_EQ(v, (Vec3{0, 0, 90}));
  int32_t index = -1;
  // Names match without regard to case, and the result is the position in the list, here 2.
  EXPECT_TRUE(decodeName(parsed("\"SLICED\""), {"simple", "tiled", "sliced"}, index, problems));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(problems.count(), 1u);
  EXPECT_EQ(problems.lines()[0], "t.json: /: expected a whole number, got 2.5");
}

// One missing letter is close enough for a suggestion; a name that resembles none of the choices
// gets an empty result, so the message can leave the hint out.
TEST(ValueDecode, SuggestsCloseNames) {
  EXPECT_EQ(closestName("horizontalSped", {"horizontalSpeed", "verticalSpeed"}), "horizontalSpeed");
  EXPECT_EQ(closestName("zzz", {"horizontalSpeed", "verticalSpeed"}), "");
}

}  // namespace
}  // namespace bb
