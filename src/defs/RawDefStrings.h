/*
 * One row of texts under a code, laid out for typed reading through its field table. All members
 * are strings, so a JSON number such as 12 is read as "12", while a boolean raises an error.
 */
#pragma once

#include <string>

#include "defs/RawDefBased.h"
#include "util/Describe.h"

class RawDefStrings : public RawDefBased {
 public:
  std::string code;
  std::string zhcnValue;
  std::string enValue;
  std::string rusValue;
  std::string protValue;
  std::string spanValue;
  std::string indonValue;
  std::string melaValue;
  std::string thaiValue;
  std::string vietnValue;
  std::string turkValue;

  /* ReadRecord looks each member up by the name given here, so the spelling must match the JSON
     exactly. A name the row lacks is passed over without an error, and its text stays empty. */
  static const zub::Fields<RawDefStrings>& Describe() {
    static const zub::Fields<RawDefStrings> fields{zub::Field("code", &RawDefStrings::code),
                                                   zub::Field("zhcnValue", &RawDefStrings::zhcnValue),
                                                   zub::Field("enValue", &RawDefStrings::enValue),
                                                   zub::Field("rusValue", &RawDefStrings::rusValue),
                                                   zub::Field("protValue", &RawDefStrings::protValue),
                                                   zub::Field("spanValue", &RawDefStrings::spanValue),
                                                   zub::Field("indonValue", &RawDefStrings::indonValue),
                                                   zub::Field("melaValue", &RawDefStrings::melaValue),
                                                   zub::Field("thaiValue", &RawDefStrings::thaiValue),
                                                   zub::Field("vietnValue", &RawDefStrings::vietnValue),
                                                   zub::Field("turkValue", &RawDefStrings::turkValue)};
    return fields;
  }
};
