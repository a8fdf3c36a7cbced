#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// One answer of the promotion server: its code (0: success), message and data (the list, as a
// JSON string holding XML).
class RMD {
 public:
  int32_t rc = -1;
  std::string msg;
  nlohmann::json data;

  void setRc(int32_t value) { rc = value; }
  void setMsg(std::string value) { msg = std::move(value); }
  void setData(nlohmann::json value) { data = std::move(value); }
};
