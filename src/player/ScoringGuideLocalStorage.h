#pragma once
// Where the rating prompt keeps its count and state between runs. The two keys differ in
// their separator; both are kept exactly as they have always been stored.

#include <cstdint>

class ScoringGuideLocalStorage {
 public:
  static constexpr const char* kCurrentNumberKey = "ScoringGuideLocalStorage.CurrentNumberKey";
  static constexpr const char* kStateCodeKey = "ScoringGuideLocalStorage_StateCode";

  // Both read 0 when absent or stored as another kind.
  int32_t currentNumber() const;
  void currentNumber(int32_t value);
  int32_t stateCode() const;
  void stateCode(int32_t value);
};
