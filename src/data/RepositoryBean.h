#pragma once
// Where a repository type keeps its records, declared next to the type:
//
//   class MissionRecordRepository : public zub::data::PlayerPrefsRepository<MissionRecord, int32_t> {
//    public:
//     static constexpr zub::data::RepositoryBean kRepositoryBean = zub::data::RepositoryBean::PlayerPrefs;
//   };
//
// Only PlayerPrefs changes what the factory builds; every other kind (and none) keeps the
// records in memory.

namespace zub::data {

enum class RepositoryBean { None, InMem, PlayerPrefs, Resources, PersistentDataPath };

template <class R>
constexpr RepositoryBean RepositoryBeanOf() {
  if constexpr (requires { R::kRepositoryBean; }) {
    return R::kRepositoryBean;
  } else {
    return RepositoryBean::None;
  }
}

}  // namespace zub::data
