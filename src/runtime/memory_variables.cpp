/*
 * Holds the variables in one map shared by the whole program, under names that UPPER has put in
 * capitals. Saving and releasing both select by mask through `matching_variables`, and restoring
 * writes through `set_variable`.
 */
#include "runtime/memory_variables.h"

#include <optional>
#include <utility>

#include "runtime/error.h"
#include "runtime/memory_file.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

Variables& variables() {
  static Variables all;
  return all;
}

}  // namespace

// Assigning to an existing variable keeps its map entry, so a pointer from `find_variable` then
// shows the new value.
void set_variable(std::string_view name, Value value) { variables()[UPPER(name)] = std::move(value); }

// Returns a copy, which outlasts the release of the variable.
Value get_variable(std::string_view name) {
  const Value* value = find_variable(name);
  if (value == nullptr) raise_error(base_error(gen_code::kNoVariable, sub_code::kNoVariable, UPPER(name)));
  return *value;
}

const Value* find_variable(std::string_view name) {
  const auto found = variables().find(UPPER(name));
  return found == variables().end() ? nullptr : &found->second;
}

Variables matching_variables(std::string_view mask) {
  const std::string upper_mask = UPPER(mask);
  Variables matching;
  for (const auto& variable : variables()) {
    if (matches_mask(variable.first, upper_mask)) matching.insert(variable);
  }
  return matching;
}

void release_variables(std::string_view mask) {
  // Walks over a copy, so erasing from the map does not disturb the loop.
  for (const auto& variable : matching_variables(mask)) variables().erase(variable.first);
}

std::string save_variables(std::string_view mask) { return encode_memory_file(matching_variables(mask)); }

void restore_variables(std::string_view bytes, std::string_view file_name) {
  // The whole file is decoded before the first variable is set, so a damaged one changes nothing.
  std::optional<Variables> restored = decode_memory_file(bytes);
  if (!restored) {
    Error error = base_error(gen_code::kCorruption, sub_code::kMemoryFile, "RESTORE");
    error.fileName = file_name;
    raise_error(error);
  }
  for (auto& [name, value] : *restored) set_variable(name, std::move(value));
}

}  // namespace voltarix
