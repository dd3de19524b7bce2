/*
 * Turns one level's spawn settings into a record in two ways. FromRow is strict and reports a bad
 * member through the row it came from, while Initialize reads the attached source row and carries
 * on past bad values. Both share ParseCreateArea, and both store k as the value that "weight_k"
 * makes drawable.
 */
#include "defs/CreateLimitDef.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "defs/DefRow.h"

std::vector<int32_t> CreateLimitDef::ParseCreateArea(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Stops after two parts, so in "2,4,x" the "x" is never looked at. Text without a comma gives a
  // single part and raises below.
  while (parts.size() < 2) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  if (parts.size() < 2) throw std::invalid_argument("\"" + text + "\" is not two integers joined by a comma");
  std::vector<int32_t> area;
  for (const auto& part : parts) {
    auto number = ConvertUtils::ParseInt32(part);
    if (!number) throw std::invalid_argument("\"" + part + "\" in \"" + text + "\" is not an integer");
    area.push_back(*number);
  }
  return area;
}

CreateLimitDef CreateLimitDef::FromRow(const DefRow& row) {
  CreateLimitDef def;
  def.id = row.Int("id");
  def.levelId = row.Int("levelId");
  const std::string area = row.Text("createArea");
  try {
    def.createArea = ParseCreateArea(area);
  } catch (const std::invalid_argument& e) {
    row.Fail("createArea", std::string("is not valid: ") + e.what());
  }
  for (int k = 1; k <= kMaxWeightLevel; ++k) {
    const std::string name = "weight_" + std::to_string(k);
    // A weight may be absent, but one that is present has to convert: null still raises in Int.
    if (!row.Has(name)) continue;
    int weight = row.Int(name);
    try {
      // A weight below 1 adds nothing, so that level is never drawn.
      if (weight >= 1) def.alienWeight.AddItem(weight, k);
    } catch (const std::overflow_error&) {
      row.Fail(name, "brings the row's total weight beyond " + std::to_string(std::numeric_limits<int>::max()));
    }
  }
  return def;
}

void CreateLimitDef::Initialize() {
  // When no text comes back, createArea keeps its present value; only text that fails to parse
  // clears it.
  if (std::optional<std::string> area = GetSourceValue("createArea")) {
    try {
      createArea = ParseCreateArea(*area);
    } catch (const std::invalid_argument&) {
      createArea.clear();
    }
  }
  if (!GetSourceJsonData()) return;
  // Starts from an empty group, so a repeated call does not add the weights twice. With no
  // attached row the return above leaves the old weights alone.
  alienWeight = IntWeightGroupRandom<int>();
  for (int k = 1; k <= kMaxWeightLevel; ++k) {
    const int weight = GetSourceValue<int32_t>("weight_" + std::to_string(k));
    try {
      if (weight >= 1) alienWeight.AddItem(weight, k);
    } catch (const std::overflow_error&) {
      // As for a member that does not convert: the weights past the int range are left out.
      break;
    }
  }
}

// alienWeight can be read as text but not set through its description: the setter returns false
// and leaves the record unchanged.
const zub::Fields<CreateLimitDef>& CreateLimitDef::Describe() {
  static const zub::Fields<CreateLimitDef> fields{
      BasedDef::Describe()[0], zub::Field("levelId", &CreateLimitDef::levelId),
      zub::Field("createArea", &CreateLimitDef::createArea),
      zub::FieldInfo<CreateLimitDef>(
          "alienWeight", zub::TypeId::Other, false, std::nullopt, {},
          [](const CreateLimitDef& def) { return zub::Value(def.alienWeight.ToString()); },
          [](CreateLimitDef&, const zub::Value&) { return false; },
          [](const CreateLimitDef& def) { return def.alienWeight.ToString(); })};
  return fields;
}
