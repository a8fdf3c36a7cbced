#pragma once

#include <string_view>

// ZENTU_DEFINE_ENUM(Type, VALUES) declares `enum class Type` and `Name(Type)`, which gives a
// value's name exactly as written: the text that goes into analytics event names. VALUES is a
// list macro that applies its argument X to every (name, number) pair of the enum.
#define ZENTU_ENUM_VALUE(name, number) name = number,
#define ZENTU_ENUM_NAME_CASE(name, number) \
  case Enum::name:                         \
    return #name;
#define ZENTU_DEFINE_ENUM(Type, VALUES)         \
  enum class Type { VALUES(ZENTU_ENUM_VALUE) }; \
  constexpr std::string_view Name(Type value) { \
    using Enum = Type;                          \
    switch (value) { VALUES(ZENTU_ENUM_NAME_CASE) } \
    return {};                                  \
  }
