/*
 * Numbers classes in the order they are first asked for, and keeps a table of kinship answers
 * indexed by those numbers.
 */
#include "platform/core/TypeIds.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bb {
namespace {

std::unordered_map<std::type_index, TypeId>& idsByType() {
  static std::unordered_map<std::type_index, TypeId> ids;
  return ids;
}

// kinships[actual][wanted], grown as classes appear.
std::vector<std::vector<detail::Kinship>>& kinships() {
  static std::vector<std::vector<detail::Kinship>> table;
  return table;
}

}  // namespace

TypeId typeIdOf(const std::type_info& type) {
  auto& ids = idsByType();
  // The size is read before the insertion, so ids run 0, 1, 2; a class already present keeps its
  // number.
  auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<TypeId>(ids.size()));
  return it->second;
}

namespace detail {

Kinship& kinship(TypeId actual, TypeId wanted) {
  auto& table = kinships();
  if (table.size() <= actual) table.resize(actual + 1);
  auto& row = table[actual];
  // New cells start as Unknown, which makes isA ask the object. Growing a row moves its cells, so
  // the returned reference must not be kept across later calls.
  if (row.size() <= wanted) row.resize(wanted + 1, Kinship::Unknown);
  return row[wanted];
}

}  // namespace detail
}  // namespace bb
