#pragma once
// Records kept in a map from id to record. With a listener, every find reads through it
// first and every change (insert, update, delete by id) is written through it after.
// DeleteAll clears memory only: a listener's medium still holds the records, and the next
// read brings them back. Count counts memory only.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/BasedKeyValueTemplate.h"
#include "data/IdMap.h"

namespace zub::data {

template <Described T, EntityId ID>
class MapKeyValueTemplate : public BasedKeyValueTemplate<T, ID> {
  using Base = BasedKeyValueTemplate<T, ID>;

 public:
  explicit MapKeyValueTemplate(IdMap<ID, T> store = {}, std::shared_ptr<MappingContext> context = nullptr,
                               std::shared_ptr<typename Base::Listener> onChange = nullptr)
      : Base(std::move(context), std::move(onChange)), _store(std::move(store)), _keyValueStore(*this) {}
  // The store view refers back to this template.
  MapKeyValueTemplate(const MapKeyValueTemplate&) = delete;
  MapKeyValueTemplate& operator=(const MapKeyValueTemplate&) = delete;

  using Base::FindAll;
  using Base::Insert;

  T Update(const ID& id, const T& entity) override {
    _store.Set(id, entity);
    AfterWrite();
    return entity;
  }
  T Insert(const ID& id, const T& entity) override { return Update(id, entity); }

  std::optional<T> FindById(const ID& id) override {
    BeforeRead();
    const T* found = _store.Find(id);
    return found ? std::optional<T>(*found) : std::nullopt;
  }

  std::vector<T> FindAll() override {
    BeforeRead();
    return _store.Values();
  }

  std::optional<T> DeleteById(const ID& id) override {
    std::optional<T> removed = _store.Erase(id);
    if (removed) AfterWrite();
    return removed;
  }

  void DeleteAll() override { _store.Clear(); }

  const IdMap<ID, T>& GetStore() const { return _store; }

 protected:
  size_t StoreSize() const override { return _store.Size(); }

 private:
  class KeyValueStore : public IKeyValueStore<T> {
   public:
    explicit KeyValueStore(MapKeyValueTemplate& owner) : _owner(owner) {}
    void SetAll(const std::vector<T>& entities) override {
      auto information = _owner.Information();
      for (const T& entity : entities) _owner._store.Set(information->GetRequiredId(entity), entity);
    }
    std::vector<T> GetAll() const override { return _owner._store.Values(); }

   private:
    MapKeyValueTemplate& _owner;
  };

  void BeforeRead() {
    if (this->listener) this->listener->OnBeforeRead(this->ResolveKeySpace(), typeid(T), _keyValueStore);
  }
  void AfterWrite() {
    if (this->listener) this->listener->OnAfterWrite(this->ResolveKeySpace(), typeid(T), _keyValueStore);
  }

  IdMap<ID, T> _store;
  KeyValueStore _keyValueStore;
};

}  // namespace zub::data
