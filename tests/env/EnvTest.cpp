/*
 * Checks how Env builds an environment from the configuration files and how lookups choose between
 * profiles. Each active profile that has a section becomes a property source; the last active one
 * is asked first and default last. Env's static settings and the files are read when an
 * environment is created, so tests set both beforehand, and changes made later reach only new
 * environments. Creation also logs a dump of all sources and of the merged result, which the last
 * two tests examine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "env/Env.h"
#include "env/IEnvironment.h"
#include "env/StandardEnvironment.h"
#include "util/ConversionError.h"

namespace {

// The key shared is in all four sections, so its value tells which profile won. The empty url in
// b, the blanks around 42 and the unquoted scalars each serve an edge case below.
constexpr const char* kCombined = R"({
  "default": {"shared": "base", "only-default": "d", "url": "http://default", "count": " 42 ",
              "ratio": 4.2, "int": 7, "on": true, "off": false},
  "a": {"shared": "from-a", "only-a": "a"},
  "b": {"shared": "from-b", "url": ""},
  "c": {"shared": "from-c"}
})";

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches would count too.
  for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
  return n;
}

}  // namespace

class EnvTest : public EnvFixture {
 protected:
  // Each call builds a new environment and leaves the shared instance alone, so a test can call it
  // repeatedly with different profiles.
  std::shared_ptr<StandardEnvironment> Create(std::vector<std::string> profiles) {
    assets.Write("Config/AppMulti", kCombined);
    Env::activeProfiles(std::move(profiles));
    return Env::NewInstance();
  }
};

TEST_F(EnvTest, LaterActiveProfileWinsThenEarlierProfilesThenDefault) {
  struct Case {
    std::vector<std::string> profiles;
    const char* key;
    std::optional<std::string> expected;
  };
  // Swapping a and b swaps the winner, so the order of activation decides and not the order in the
  // file. An unknown profile between two others does not disturb the lookup, and with no active
  // profile default still answers.
  const Case cases[] = {
      {{"a", "b"}, "shared", "from-b"}, {{"b", "a"}, "shared", "from-a"},
      {{"a", "b"}, "only-a", "a"},      {{"a", "b"}, "only-default", "d"},
      {{"a", "b"}, "url", ""},  // an empty text in a higher source still wins
      {{"a"}, "url", "http://default"}, {{"a", "missing", "c"}, "shared", "from-c"},
      {{}, "shared", "base"},           {{"a", "b"}, "nowhere", std::nullopt},
  };
  for (const auto& c : cases) {
    auto environment = Create(c.profiles);
    EXPECT_EQ(environment->GetProperty(c.key), c.expected) << c.key << " with " << c.profiles.size() << " profiles";
  }
}

TEST_F(EnvTest, SourcesRunFromLastActiveProfileToDefaultAndSkipProfilesWithoutASection) {
  auto environment = Create({"a", "missing", "b"});
  std::vector<std::string> names;
  for (const auto& source : environment->propertySources()) names.push_back(source->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "default"}));
  // The profile without a section has no source, yet it stays in the list of active profiles.
  EXPECT_EQ(environment->ActiveProfiles(), (std::vector<std::string>{"a", "missing", "b"}));
}

TEST_F(EnvTest, RepeatedProfileStaysInEnvButOnceInTheEnvironment) {
  auto environment = Create({"a", "b", "a"});
  EXPECT_EQ(Env::activeProfiles(), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(environment->ActiveProfiles(), (std::vector<std::string>{"a", "b"}));
  // The sources follow the repeated list, in which a comes last. Going by the shortened list of a
  // and b would make b win and give from-b.
  EXPECT_EQ(environment->GetProperty("shared"), "from-a");
}

TEST_F(EnvTest, ScalarValuesAreKeptAsTheirTextAndTypedLookupsConvertThem) {
  auto environment = Create({});
  EXPECT_EQ(environment->GetProperty("int"), "7");
  EXPECT_EQ(environment->GetProperty("ratio"), "4.2");
  // JSON booleans become text with a capital letter, so code comparing the plain text must expect
  // True and False.
  EXPECT_EQ(environment->GetProperty("on"), "True");
  EXPECT_EQ(environment->GetProperty("off"), "False");

  // Blanks around a number are ignored, a missing key gives the type's zero value, and 4.2 read as
  // an integer throws instead of being cut to 4.
  EXPECT_EQ(environment->GetProperty<int32_t>("count"), 42);
  EXPECT_EQ(environment->GetProperty<int32_t>("nowhere"), 0);
  EXPECT_THROW(environment->GetProperty<int32_t>("ratio"), zub::ConversionError);
  EXPECT_TRUE(environment->GetProperty<bool>("on"));
}

TEST_F(EnvTest, MissingDefaultSectionReadsAsEmpty) {
  assets.Write("Config/AppMulti", R"({"a": {"k": "v"}})");
  Env::activeProfiles({"a"});
  auto environment = Env::NewInstance();
  EXPECT_EQ(environment->GetProperty("k"), "v");
  EXPECT_EQ(environment->GetProperty("other"), std::nullopt);
}

TEST_F(EnvTest, SharedInstanceIsCreatedOnceAndServesGet) {
  assets.Write("Config/AppMulti", kCombined);
  Env::activeProfiles({"a"});
  auto first = Env::sharedInstance();
  EXPECT_EQ(Env::Get("shared"), "from-a");
  EXPECT_EQ(Env::Get("nowhere"), std::nullopt);

  // Later settings and files affect only environments created afterwards.
  Env::activeProfile("b");
  assets.Write("Config/AppMulti", R"({"default": {"shared": "rewritten"}})");
  // This compares pointers: the same object must come back, not an equal one built from the
  // rewritten file.
  EXPECT_EQ(Env::sharedInstance(), first);
  EXPECT_EQ(Env::Get("shared"), "from-a");
  EXPECT_EQ(Env::activeProfiles(), (std::vector<std::string>{"b"}));
}

TEST_F(EnvTest, PerProfileResourcesAreUsedWhenMultiIsOffAndMissingOnesReadAsEmpty) {
  assets.Write("Config/App-default", R"({"shared": "base", "only-default": "d"})");
  assets.Write("Config/App-a", R"({"shared": "from-a"})");
  Env::multiEnabled(false);
  Env::activeProfiles({"a", "gone"});
  LogRecorder log;
  auto environment = Env::NewInstance();

  EXPECT_EQ(environment->GetProperty("shared"), "from-a");
  EXPECT_EQ(environment->GetProperty("only-default"), "d");
  // The dollar sign is part of the logged text. A missing per-profile file is reported here and
  // otherwise treated as having no keys.
  EXPECT_EQ(log.FirstStartingWith("[Env] Not found location: $"), "[Env] Not found location: $Config/App-gone");
}

TEST_F(EnvTest, DumpFollowsTheLaidOutFormat) {
  assets.Write("Config/AppMulti", R"({"default": {"b": "1", "a": "2"}, "demo": {"a": "3"}})");
  Env::activeProfiles({"demo", "release"});
  LogRecorder log;
  Env::NewInstance();

  // Source sections show the resolved value (default's a is 3), in the source's own order;
  // the result is sorted; a profile without a section is still listed as active.
  EXPECT_EQ(log.FirstStartingWith("[Env] Dump"),
            "[Env] Dump \n"
            "activeProfile: [demo,release] \n"
            "#################  demo ################# \n"
            "a = 3\n"
            "\n\n"
            "#################  default ################# \n"
            "b = 1\n"
            "a = 3\n"
            "\n\n"
            "#################  result ################# \n"
            "a = 3\n"
            "b = 1\n"
            "\n\n");
}

TEST_F(EnvTest, DumpListsEveryKeyOncePerSourceAndOnceSortedInTheResult) {
  LogRecorder log;
  Create({"a", "b", "c"});
  const std::string dump = log.FirstStartingWith("[Env] Dump");
  // Everything before this heading belongs to single sources and everything after it to the merged
  // result, so the two parts can be counted apart.
  const size_t result = dump.find("#################  result ################# \n");
  ASSERT_NE(result, std::string::npos);
  const std::string sources = dump.substr(0, result);
  const std::string resolved = dump.substr(result);

  struct Case {
    const char* line;
    size_t inSources;
  };
  // Source sections print the winning value, so from-c appears four times, once for each section
  // holding shared. The key url is in b and default, hence 2, with b's empty text both times. The
  // value of count keeps its own blanks, which explains the double space.
  for (const Case& c : {Case{"shared = from-c\n", 4}, Case{"only-a = a\n", 1}, Case{"url = \n", 2},
                        Case{"only-default = d\n", 1}, Case{"count =  42 \n", 1}}) {
    EXPECT_EQ(Count(sources, c.line), c.inSources) << c.line;
    EXPECT_EQ(Count(resolved, c.line), 1u) << c.line;
  }

  std::vector<std::string> keys;
  size_t pos = resolved.find('\n') + 1;
  // Each round takes the text before " = " as a key and then jumps past the end of that line. The
  // heading was skipped above, and the closing empty lines contain no " = ", so the loop ends
  // there.
  for (size_t end; (end = resolved.find(" = ", pos)) != std::string::npos; pos = resolved.find('\n', end) + 1) {
    keys.push_back(resolved.substr(pos, end - pos));
  }
  // Default has eight keys and a adds only-a, which makes nine; b and c bring no new ones.
  EXPECT_EQ(keys.size(), 9u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}
