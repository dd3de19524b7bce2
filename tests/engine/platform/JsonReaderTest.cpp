/*
 * Checks the limits and error texts of a JSON reader that wraps nlohmann::json. Helpers build
 * nested input and turn a thrown JsonReadError into its message, so that most cases are plain
 * string comparisons. The messages give positions and reasons but must not repeat the text that
 * was read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/JsonReader.h"

namespace {

using engine::JsonReader;
using engine::JsonReadError;

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// An empty result means that nothing was thrown; an exception of another type passes through and
// fails the test.
std::string ErrorOf(const std::string& text) {
  try {
    JsonReader::Parse(text);
  } catch (const JsonReadError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonReader, NestingIsReadUpToTheLimitAndRefusedPastIt) {
  EXPECT_NO_THROW(JsonReader::Parse(Nested(JsonReader::kMaxDepth)));
  // The object is a level of its own, so with a limit of 256 it has room for 255 nested arrays.
  EXPECT_NO_THROW(JsonReader::ParseOrdered("{\"a\": " + Nested(JsonReader::kMaxDepth - 1) + "}"));
  for (int levels : {JsonReader::kMaxDepth + 1, 100000}) {
    EXPECT_EQ(ErrorOf(Nested(levels)), "nested deeper than 256 levels") << levels;
  }
  EXPECT_THROW(JsonReader::ParseOrdered("{\"a\": " + Nested(JsonReader::kMaxDepth) + "}"), JsonReadError);
}

TEST(JsonReader, TextPastTheSizeLimitIsRefusedBeforeParsing) {
  // Padding a single digit with spaces reaches exactly 16777216 bytes and still parses as 1; one
  // more space is refused.
  std::string text(JsonReader::kMaxBytes, ' ');
  text.front() = '1';
  EXPECT_EQ(JsonReader::Parse(text), 1);
  text += ' ';
  EXPECT_EQ(ErrorOf(text), "16777217 bytes is more than the 16777216 allowed");
}

TEST(JsonReader, FaultsAreOneLineAndQuoteNothingOfTheText) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           // Byte positions count from 1. In the first case the value's closing quote is byte 21
           // and a space is byte 22, so the fault is at the "o" of "oops", byte 23. For a number
           // out of range the position is that of its last character.
           Case{R"({"key": "s3cr3tValue" oops})",
                "syntax error at byte 23: syntax error while parsing object - "
                "invalid literal; expected '}'"},
           Case{"{\"a\": \"line\nbreak\"}",
                "syntax error at byte 12: syntax error while parsing value - invalid "
                "string: control character U+000A (LF) must be escaped to \\u000A or "
                "\\n"},
           Case{"",
                "syntax error at byte 1: syntax error while parsing value - unexpected end of input; expected "
                "'[', '{', or a literal"},
           Case{R"({"n": 1e999})", "a number is out of range at byte 11"},
           Case{R"([-1e400])", "a number is out of range at byte 7"},
       }) {
    EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
  }
}

TEST(JsonReader, CleanMessageKeepsTheExplanationAndDropsTheExcerpt) {
  // The tag and the line and column go, and so does the "last read" part, because it quotes the
  // input.
  EXPECT_EQ(JsonReader::CleanMessage("[json.exception.parse_error.101] parse error at line 1, column 9: syntax error "
                                     "while parsing object - invalid literal; last read: '\"tok3n\" x'; expected '}'"),
            "syntax error while parsing object - invalid literal; expected '}'");
  EXPECT_EQ(JsonReader::CleanMessage("[json.exception.type_error.302] type must be number, but is string"),
            "type must be number, but is string");
}

}  // namespace
