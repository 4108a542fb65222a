#pragma once
// Reads back the one-object-a-line JSON files the game writes (event logs, recordings): objects,
// arrays, strings, numbers, booleans and null. Numbers keep their text too, so a float written
// with enough digits reads back to the same bits.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::json {

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;  // a string's contents, or a number as written
    std::vector<Value> items;                           // an array's
    std::vector<std::pair<std::string, Value>> fields;  // an object's, in file order

    // The field named `key` of an object, or null.
    const Value* Find(std::string_view key) const;
    double NumberOr(std::string_view key, double fallback) const;
    int64_t IntOr(std::string_view key, int64_t fallback) const;
    std::string StringOr(std::string_view key, std::string fallback) const;
};

// False (with `out` unspecified) unless `line` holds exactly one JSON value.
bool Parse(std::string_view line, Value& out);

}  // namespace eng::json
