#pragma once
// The test accounts of the stand-in server, each with its secret: the
// network layer asks it for the secret an account's link must prove, and
// QUEUE's logic whether an account is one of them.
#include <cstdint>
#include <map>
#include <string>

#include "corekit/network_service.h"

namespace kvzk2_server {

class TestAccounts final : public IAccountSecrets {
 public:
  // False when the account is there already.
  bool Add(std::int64_t account, std::string secret) { return secrets_.emplace(account, std::move(secret)).second; }
  bool Has(std::int64_t account) const { return secrets_.count(account) != 0; }
  std::size_t Size() const { return secrets_.size(); }

  const char* FindSecret(std::int64_t account) override {
    auto it = secrets_.find(account);
    return it != secrets_.end() ? it->second.c_str() : nullptr;
  }

 private:
  std::map<std::int64_t, std::string> secrets_;
};

}  // namespace kvzk2_server
