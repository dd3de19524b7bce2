#include "game/AlienViewCreater.h"

#include "zub/InjectionBinder.h"

void AlienViewCreater::Inject(zub::Injector& /*in*/) {}
void AlienViewCreater::Init() {}
void AlienViewCreater::GameStart() {}
void AlienViewCreater::SetAlienWaveCreateTime() {}
void AlienViewCreater::OnGamePause() { startAnimalCreate = false; }
void AlienViewCreater::OnGameReview() { startAnimalCreate = true; }
AlienView* AlienViewCreater::CreateAnimalView(int32_t /*level*/, engine::Transform* /*parent*/) { return nullptr; }
void AlienViewCreater::CreateAlienView(int32_t, engine::Transform*, engine::Vector2, int32_t) {}
void AlienViewCreater::AnimalCreateCheck() {}
void AlienViewCreater::StartCreateAlienWave() {}
void AlienViewCreater::Update() {}
float AlienViewCreater::FieldZoom() const { return 1; }
engine::Routine AlienViewCreater::AlienWaveCreateIE() { co_return; }
int32_t AlienViewCreater::PlayerLevel() const { return 1; }
int32_t AlienViewCreater::CurrentGroup() const { return 1; }
