/*
 * Numbers the reasons for showing an ad and pairs each with its name, so that a value can be
 * turned into text, for instance in event names. A compile-time check ties the enum and the table
 * together, so both have to change in step.
 */
#pragma once
// Why an ad is requested; carried by every ad request and every ad broadcast. Fixed numbers.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

// The numbers run from 0 to 26 without gaps. A new reason goes at the end with the next number;
// renumbering or inserting would change what existing numbers mean.
enum class EventSource : int32_t {
  Null = 0,
  Gm = 1,
  AnswerAgain = 2,
  AnswerSuccess = 3,
  AddDpAd = 4,
  AddCoinAd = 5,
  AddCoinRecovery = 6,
  MissionFailNative = 7,
  MissionSuccessNative = 8,
  MissionSuccessReward = 9,
  OpenRedGift = 10,
  RedGiftGiveUp = 11,
  BandMemberUnlock = 12,
  WatchAdGetGift = 13,
  WatchAdGetGold = 14,
  ForcusIN = 15,
  XPing = 16,
  Banner = 17,
  SuperEvolution = 18,
  Restart = 19,
  TripleScore = 20,
  GamePause = 21,
  EatBigProp = 22,
  EatClearProp = 23,
  EatDouleExpProp = 24,
  EatLevelUpProp = 25,
  ReturnMainMenu = 26,
};

// Each string repeats its enumerator letter for letter, unusual spellings included. The array size
// must grow with the list: if it is too large, the tail is filled with Null and a null name, and
// the check on the last entry fails.
template <>
struct zub::EnumMembers<EventSource> {
  static constexpr std::array<std::pair<EventSource, const char*>, 27> list{{
      {EventSource::Null, "Null"},
      {EventSource::Gm, "Gm"},
      {EventSource::AnswerAgain, "AnswerAgain"},
      {EventSource::AnswerSuccess, "AnswerSuccess"},
      {EventSource::AddDpAd, "AddDpAd"},
      {EventSource::AddCoinAd, "AddCoinAd"},
      {EventSource::AddCoinRecovery, "AddCoinRecovery"},
      {EventSource::MissionFailNative, "MissionFailNative"},
      {EventSource::MissionSuccessNative, "MissionSuccessNative"},
      {EventSource::MissionSuccessReward, "MissionSuccessReward"},
      {EventSource::OpenRedGift, "OpenRedGift"},
      {EventSource::RedGiftGiveUp, "RedGiftGiveUp"},
      {EventSource::BandMemberUnlock, "BandMemberUnlock"},
      {EventSource::WatchAdGetGift, "WatchAdGetGift"},
      {EventSource::WatchAdGetGold, "WatchAdGetGold"},
      {EventSource::ForcusIN, "ForcusIN"},
      {EventSource::XPing, "XPing"},
      {EventSource::Banner, "Banner"},
      {EventSource::SuperEvolution, "SuperEvolution"},
      {EventSource::Restart, "Restart"},
      {EventSource::TripleScore, "TripleScore"},
      {EventSource::GamePause, "GamePause"},
      {EventSource::EatBigProp, "EatBigProp"},
      {EventSource::EatClearProp, "EatClearProp"},
      {EventSource::EatDouleExpProp, "EatDouleExpProp"},
      {EventSource::EatLevelUpProp, "EatLevelUpProp"},
      {EventSource::ReturnMainMenu, "ReturnMainMenu"},
  }};
};
// The last enumerator is named here by hand, so adding a reason means updating this line as well
// as the enum and the table.
static_assert(zub::NumberedInOrder<EventSource>() &&
                  zub::EnumMembers<EventSource>::list.back().first == EventSource::ReturnMainMenu,
              "every EventSource is listed once, by its fixed number, up to the last one");
