/*
 * Holds one optional token for the whole process behind a mutex and hands out copies.
 */
#include "net/AccessTokenHolder.h"

#include <mutex>

#include "engine/log/Log.h"

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::optional<std::string>& Token() {
  static std::optional<std::string> token;
  return token;
}

}  // namespace

std::optional<std::string> AccessTokenHolder::accessToken() {
  std::lock_guard lock(Lock());
  return Token();
}

void AccessTokenHolder::SetAccessToken(std::optional<std::string> token) {
  // Registered before it is stored, so no reader can get a token the log does not know yet.
  if (token) engine::Log::RegisterSecret(*token);
  std::lock_guard lock(Lock());
  Token() = std::move(token);
}
