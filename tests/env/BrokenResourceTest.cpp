/*
 * Feeds faulty configuration files to environment creation and checks that the resulting
 * EnvironmentLoadError names the file and the fault without leaking values. A test writes JSON
 * into a temporary assets folder, sets Env's static profile settings, then creates an environment
 * through Env::sharedInstance, Env::NewInstance or Env::Get. Files are read during creation, so
 * they must be written first. The last tests also cover two gaps that are tolerated: a missing
 * per-profile file and a null value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "env/Env.h"
#include "env/EnvironmentLoadError.h"
#include "env/StandardEnvironment.h"

class BrokenResourceTest : public EnvFixture {};

namespace {
std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}
}  // namespace

TEST_F(BrokenResourceTest, EachFaultStopsCreationWithOneLineNamingTheFileAndThePlace) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file at all
    std::vector<std::string> mentions;
  };
  // Byte positions count from 1: in the "not JSON" row the second comma is byte 23, and the
  // truncated text has 18 bytes, so its fault lies at 19, one past the end. The deeply nested rows
  // must give an ordinary error about the outermost value instead of exhausting the stack. The
  // oversized row holds 16777216 x's plus 22 bytes of JSON around them, just over the limit.
  const Case cases[] = {
      {"missing", std::nullopt, {"not found", "Config/AppMulti"}},
      {"not JSON", R"({"default": {"a": "1",, }})", {"not valid JSON", "at byte 23"}},
      {"truncated", R"({"default": {"a": )", {"not valid JSON", "at byte 19"}},
      {"empty file", "", {"not valid JSON", "at byte 1"}},
      {"number out of range", R"({"default": {"a": 1e999}})", {"not valid JSON", "out of range"}},
      {"array at top", R"([{"default": {}}])", {"top level", "array"}},
      {"text at top", R"("default")", {"top level", "string"}},
      {"profile not an object", R"({"default": {}, "release": "on"})", {"profile \"release\"", "string"}},
      {"profile an array", R"({"default": [1, 2]})", {"profile \"default\"", "array"}},
      {"nested value", R"({"default": {"a": {"b": 1}}})", {"profile \"default\"", "key \"a\"", "object"}},
      {"names with line breaks", R"({"de\nfault": {"a\nb": {}}})", {"profile \"de\\nfault\"", "key \"a\\nb\""}},
      {"deeply nested value",
       R"({"default": {"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
       {"profile \"default\"", "key \"a\"", "array"}},
      {"deeply nested profile",
       R"({"default": )" + Repeat(R"({"a": )", 60000) + "1" + std::string(60000, '}') + "}",
       {"profile \"default\"", "key \"a\"", "object"}},
      {"larger than the reader takes",
       R"({"default": {"a": ")" + std::string(16u << 20, 'x') + R"("}})",
       {"bytes is more than the 16777216 allowed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder replaces the fixture's for one iteration, so no case can find a file left by
    // another.
    TempAssets local;
    if (c.text) local.Write("Config/AppMulti", *c.text);
    // An instance cached earlier would be returned without reading this case's file.
    Env::ResetSharedInstance();
    try {
      Env::sharedInstance();
      ADD_FAILURE() << "no error";
    } catch (const EnvironmentLoadError& e) {
      const std::string message = e.what();
      // The row with line breaks in its names passes only if the message spells them as a
      // backslash and an n.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_NE(message.find(local.PathOf("Config/AppMulti")), std::string::npos) << message;
      for (const auto& part : c.mentions) EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
  }
}

TEST_F(BrokenResourceTest, SyntaxErrorMessageDoesNotQuoteTheFileText) {
  // The stray word directly follows the value, so parsing fails just after the credential was
  // read, when quoting the last token would expose it.
  assets.Write("Config/AppMulti", R"({"default": {"social.applovin.sdk-key": "s3cr3tValue" oops}})");
  try {
    Env::NewInstance();
    ADD_FAILURE() << "no error";
  } catch (const EnvironmentLoadError& e) {
    EXPECT_EQ(std::string(e.what()).find("s3cr3tValue"), std::string::npos) << e.what();
  }
}

TEST_F(BrokenResourceTest, FailedCreationLeavesNoSharedInstanceAndALaterGoodFileIsRead) {
  assets.Write("Config/AppMulti", "[]");
  EXPECT_THROW(Env::sharedInstance(), EnvironmentLoadError);
  assets.Write("Config/AppMulti", R"({"default": {"k": "v"}})");
  // Get creates the shared instance itself here, which works only if the failed attempt cached
  // nothing.
  EXPECT_EQ(Env::Get("k"), "v");
}

TEST_F(BrokenResourceTest, MalformedPerProfileResourceFailsWhileAMissingOneDoesNot) {
  Env::multiEnabled(false);
  Env::activeProfiles({"release"});
  assets.Write("Config/App-default", R"({"k": "v"})");
  EXPECT_NO_THROW(Env::NewInstance());
  assets.Write("Config/App-release", R"(["k"])");
  try {
    Env::NewInstance();
    ADD_FAILURE() << "no error";
  } catch (const EnvironmentLoadError& e) {
    EXPECT_NE(std::string(e.what()).find(assets.PathOf("Config/App-release")), std::string::npos) << e.what();
  }
}

TEST_F(BrokenResourceTest, NullValueLeavesTheKeyToLowerProfiles) {
  assets.Write("Config/AppMulti", R"({"default": {"k": "base"}, "release": {"k": null}})");
  Env::activeProfiles({"release"});
  EXPECT_EQ(Env::NewInstance()->GetProperty("k"), "base");
}
