#pragma once
// Shell command on the player's per-mission records: records [PROPERTY] [asc|desc] lists
// them sorted by one of MissionRecord's properties (best score, highest first, by default).

#include <memory>
#include <string>
#include <vector>

#include "dev/shell/ShellMethod.h"

class MissionRecordManager;

namespace zub {
class Injector;
}

class RecordsCommandBean {
 public:
  void Inject(zub::Injector& in);

  std::string Records(std::string property, std::string order);

  static std::vector<zub::shell::AnnotatedMethod> ShellMethods();

  std::shared_ptr<MissionRecordManager> records;
};
