/*
 * Checks the parts beneath Env one at a time, without files or static settings. The parser turns
 * JSON text into ordered maps, a MapPropertySource wraps one map under a name,
 * MutablePropertySources keeps the sources in order of precedence, and the resolver asks them from
 * first to last. StandardEnvironment joins the list and the resolver. Two rules recur throughout:
 * order is preserved, and an empty text is a value while a missing key is nullopt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "env/MapPropertySource.h"
#include "env/MutablePropertySources.h"
#include "env/PropertyResourceParser.h"
#include "env/PropertySourcesPropertyResolver.h"
#include "env/StandardEnvironment.h"
#include "util/ConversionError.h"

namespace {

std::shared_ptr<MapPropertySource> Source(const std::string& name, PropertyMap map = {}) {
  return std::make_shared<MapPropertySource>(name, std::move(map));
}

std::vector<std::string> Names(const PropertySources& sources) {
  std::vector<std::string> names;
  for (const auto& source : sources) names.push_back(source->Name());
  return names;
}

}  // namespace

TEST(MapPropertySourceTest, KeepsFileOrderAndLetsLaterDuplicateReplaceTheValue) {
  // The second b overwrites the value but not the position, so the names stay b, a, empty and b
  // reads as 3.
  MapPropertySource source("default", {{"b", "1"}, {"a", "2"}, {"b", "3"}, {"empty", ""}});
  EXPECT_EQ(source.GetPropertyNames(), (std::vector<std::string>{"b", "a", "empty"}));
  EXPECT_EQ(source.GetProperty("b"), "3");
  EXPECT_EQ(source.GetProperty("empty"), "");
  EXPECT_TRUE(source.ContainsProperty("empty"));
  EXPECT_FALSE(source.ContainsProperty("missing"));
  EXPECT_EQ(source.GetProperty("missing"), std::nullopt);
}

TEST(MutablePropertySourcesTest, AddFirstAndAddLastMoveTheSameObjectInsteadOfDuplicatingIt) {
  MutablePropertySources sources;
  auto a = Source("a");
  auto b = Source("b");
  auto c = Source("c");
  sources.AddFirst(a);
  sources.AddFirst(b);
  sources.AddLast(c);
  EXPECT_EQ(Names(sources), (std::vector<std::string>{"b", "a", "c"}));

  // Adding c again takes it from the end to the front, b, a, c becoming c, b, a. Were it only
  // inserted, the list would hold four entries and c would be consulted twice.
  sources.AddFirst(c);
  EXPECT_EQ(Names(sources), (std::vector<std::string>{"c", "b", "a"}));
  sources.AddLast(c);
  EXPECT_EQ(Names(sources), (std::vector<std::string>{"b", "a", "c"}));
  // A null source is refused on entry, so code walking the list can use each element without a
  // check.
  EXPECT_THROW(sources.AddFirst(nullptr), std::invalid_argument);
}

TEST(MutablePropertySourcesTest, DistinctSourcesWithOneNameAreBothKeptAndGetFindsTheFirst) {
  MutablePropertySources sources;
  auto first = Source("same", {{"k", "first"}});
  auto second = Source("same", {{"k", "second"}});
  sources.AddLast(first);
  sources.AddLast(second);
  // Sources are told apart by object and not by name; a second one with the same name neither
  // replaces nor moves the first.
  EXPECT_EQ(sources.Size(), 2u);
  EXPECT_EQ(sources.Get("same"), first);
  EXPECT_TRUE(sources.Contains("same"));
  EXPECT_FALSE(sources.Contains("other"));
  EXPECT_EQ(sources.Get("other"), nullptr);
}

TEST(PropertySourcesPropertyResolverTest, FirstSourceHoldingTheKeyWinsEvenWithAnEmptyText) {
  MutablePropertySources sources;
  sources.AddLast(Source("high", {{"url", ""}, {"only-high", "h"}}));
  sources.AddLast(Source("low", {{"url", "http://low"}, {"only-low", "l"}}));
  // The resolver is given the address of the list, so the list is declared first and outlives it.
  PropertySourcesPropertyResolver resolver(&sources);

  struct Case {
    const char* key;
    std::optional<std::string> expected;
  };
  // The search stops at the first source that has the key, even if the text is empty: url gives
  // the empty text from high, not the address in low. The index operator must agree with
  // GetProperty, also for a key found nowhere.
  for (const Case& c : {Case{"url", ""}, Case{"only-high", "h"}, Case{"only-low", "l"}, Case{"none", std::nullopt}}) {
    EXPECT_EQ(resolver.GetProperty(c.key), c.expected) << c.key;
    EXPECT_EQ(resolver[c.key], c.expected) << c.key;
  }
}

TEST(PropertySourcesPropertyResolverTest, WithoutSourcesEveryLookupIsTheDefault) {
  // A null list is allowed and behaves like an empty one, with typed lookups returning zero or
  // false.
  PropertySourcesPropertyResolver resolver(nullptr);
  EXPECT_EQ(resolver.GetProperty("any"), std::nullopt);
  EXPECT_EQ(resolver.GetProperty<int32_t>("any"), 0);
  EXPECT_FALSE(resolver.GetProperty<bool>("any"));
}

TEST(PropertySourcesPropertyResolverTest, TypedLookupConvertsByTheConversionRules) {
  MutablePropertySources sources;
  sources.AddLast(Source("p", {{"spaced", " 42 "}, {"fraction", "4.2"}, {"flag", "True"}, {"word", "abc"}}));
  PropertySourcesPropertyResolver resolver(&sources);

  EXPECT_EQ(resolver.GetProperty<int32_t>("spaced"), 42);
  EXPECT_EQ(resolver.GetProperty<int32_t>("missing"), 0);
  EXPECT_DOUBLE_EQ(resolver.GetProperty<double>("fraction"), 4.2);
  EXPECT_TRUE(resolver.GetProperty<bool>("flag"));
  // An integer lookup refuses a fraction just as it refuses a word, so a wrong setting shows up as
  // an error and not as a silently rounded number.
  EXPECT_THROW(resolver.GetProperty<int32_t>("fraction"), zub::ConversionError);
  EXPECT_THROW(resolver.GetProperty<int32_t>("word"), zub::ConversionError);
  EXPECT_EQ(resolver.GetProperty("fraction"), "4.2");  // the plain lookup never fails on content
}

TEST(StandardEnvironmentTest, SeesSourcesAddedAfterCreationAndKeepsFirstOccurrenceOfEachProfile) {
  StandardEnvironment environment;
  EXPECT_EQ(environment.GetProperty("k"), std::nullopt);
  // The first lookup has already run without a result, so this shows that lookups read the current
  // list and remember neither a copy nor a miss.
  environment.propertySources().AddFirst(Source("default", {{"k", "v"}}));
  EXPECT_EQ(environment.GetProperty("k"), "v");

  // The first occurrence fixes the place: a, b, a, c, b becomes a, b, c. A second call replaces
  // the list and does not add to it.
  environment.SetActiveProfiles({"a", "b", "a", "c", "b"});
  EXPECT_EQ(environment.ActiveProfiles(), (std::vector<std::string>{"a", "b", "c"}));
  environment.SetActiveProfiles({"z"});
  EXPECT_EQ(environment.ActiveProfiles(), (std::vector<std::string>{"z"}));
}

TEST(PropertyResourceParserTest, KeepsFileOrderAndARepeatedKeyOrProfileKeepsItsPlaceAndLastValue) {
  const auto profiles = PropertyResourceParser::ParseCombined(
      R"({"release": {"z": "1", "a": 2, "z": true, "n": null},
          "default": {"k": "v"},
          "release": {"b": 1.5, "a": "x", "b": "2"}})",
      "Config/AppMulti");
  ASSERT_EQ(profiles.size(), 2u);
  EXPECT_EQ(profiles[0].first, "release");
  // The second release section replaces the first as a whole, so z is gone, but the profile keeps
  // its first place ahead of default. Within the section, b goes from 1.5 to 2 and stays before a.
  EXPECT_EQ(profiles[0].second, (PropertyMap{{"b", "2"}, {"a", "x"}}));
  EXPECT_EQ(profiles[1].first, "default");
  EXPECT_EQ(profiles[1].second, (PropertyMap{{"k", "v"}}));

  // Inside one profile a repeated key follows the same rule: z stays first and ends as False. The
  // null entry n is left out altogether.
  EXPECT_EQ(PropertyResourceParser::ParseProfile(R"({"z": "1", "a": 2, "z": false, "n": null})", "Config/App-x"),
            (PropertyMap{{"z", "False"}, {"a", "2"}}));
}
