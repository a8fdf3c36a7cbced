#pragma once

#include <map>
#include <string>
#include <utility>

namespace engine {

// One ad request: the extras the network reads (for example "npa" = "1", non-personalised ads).
// Built with AdRequest::Builder and copied into every load it is given to.
class AdRequest {
 public:
  using Extras = std::map<std::string, std::string, std::less<>>;

  class Builder {
   public:
    // A later value of the same key replaces the earlier one.
    Builder& AddExtra(std::string key, std::string value) {
      extras_[std::move(key)] = std::move(value);
      return *this;
    }
    AdRequest Build() const { return AdRequest(extras_); }

   private:
    Extras extras_;
  };

  AdRequest() = default;

  const Extras& extras() const { return extras_; }

 private:
  explicit AdRequest(Extras extras) : extras_(std::move(extras)) {}

  Extras extras_;
};

}  // namespace engine
