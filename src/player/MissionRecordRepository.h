#pragma once
// The missions' records, kept in the preference store.

#include <cstdint>

#include "data/PlayerPrefsRepository.h"
#include "data/RepositoryBean.h"
#include "player/MissionRecord.h"

class MissionRecordRepository : public zub::data::PlayerPrefsRepository<MissionRecord, int32_t> {
 public:
  static constexpr zub::data::RepositoryBean kRepositoryBean = zub::data::RepositoryBean::PlayerPrefs;
};
