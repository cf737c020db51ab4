#include "system/ini_text.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "system/ini.h"

namespace voltarix {
namespace {

/// What the profile calls take off both ends of a line, a name and a value; the end-of-text byte among them.
constexpr std::string_view kBlanks = " \t\n\v\f\r\x1a";

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool less_folded(std::string_view left, std::string_view right) {
  return std::ranges::lexicographical_compare(left, right, [](char a, char b) {
    return static_cast<unsigned char>(folded(a)) < static_cast<unsigned char>(folded(b));
  });
}

bool equal_folded(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, {}, folded, folded);
}

std::string_view trimmed(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() > UINT32_MAX) throw std::length_error("INI file too large");
  // The keys before the first section name belong to a section without a name.
  sections_.push_back({});
  for (std::string_view rest = bytes_; !rest.empty();) {
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    add_line(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  sections_.back().last = entry_count();

  // Stable sorts: of two equal names the first in the file is found first.
  const auto section_name = [this](std::uint32_t i) { return text(sections_[i].name); };
  sections_by_name_.resize(sections_.size());
  std::iota(sections_by_name_.begin(), sections_by_name_.end(), 0U);
  std::ranges::stable_sort(sections_by_name_, less_folded, section_name);

  const auto entry_name = [this](std::uint32_t i) { return text(entries_[i].name); };
  entries_by_name_.resize(entries_.size());
  std::iota(entries_by_name_.begin(), entries_by_name_.end(), 0U);
  for (const Section& section : sections_) {
    std::stable_sort(
        entries_by_name_.begin() + section.first, entries_by_name_.begin() + section.last,
        [&](std::uint32_t a, std::uint32_t b) { return less_folded(entry_name(a), entry_name(b)); });
  }
}

IniText::Span IniText::span_of(std::string_view part) const {
  return {static_cast<std::uint32_t>(part.data() - bytes_.data()), static_cast<std::uint32_t>(part.size())};
}

std::uint32_t IniText::entry_count() const { return static_cast<std::uint32_t>(entries_.size()); }

void IniText::add_line(std::string_view line) {
  // A zero byte ends a name or a value, but not the line.
  const auto part = [this](std::string_view text) {
    const std::string_view kept = trimmed(text);
    return span_of(kept.substr(0, kept.find('\0')));
  };

  line = trimmed(line);
  if (line.empty()) return;
  if (const std::size_t close = line.rfind(']'); line.front() == '[' && close != line.npos) {
    sections_.back().last = entry_count();
    sections_.push_back({.name = part(line.substr(1, close - 1)), .first = entry_count()});
    return;
  }
  // A line without "=" is no key at all.
  const std::size_t equals = line.find('=');
  if (equals == line.npos) return;
  entries_.push_back({.name = part(line.substr(0, equals)), .value = part(line.substr(equals + 1))});
}

const IniText::Section* IniText::section_named(std::string_view name) const {
  const auto found = std::ranges::lower_bound(sections_by_name_, name, less_folded,
                                              [this](std::uint32_t i) { return text(sections_[i].name); });
  if (found == sections_by_name_.end() || !equal_folded(text(sections_[*found].name), name)) return nullptr;
  return &sections_[*found];
}

const IniText::Entry* IniText::entry_named(const Section& section, std::string_view name) const {
  const auto first = entries_by_name_.begin() + section.first;
  const auto last = entries_by_name_.begin() + section.last;
  const auto found = std::lower_bound(first, last, name, [this](std::uint32_t i, std::string_view wanted) {
    return less_folded(text(entries_[i].name), wanted);
  });
  if (found == last || !equal_folded(text(entries_[*found].name), name)) return nullptr;
  return &entries_[*found];
}

std::vector<std::string> IniText::keys(std::string_view section) const {
  std::vector<std::string> names;
  const Section* found = section_named(section);
  if (found == nullptr) return names;
  for (std::uint32_t i = found->first; i < found->last; ++i) {
    const std::string_view name = text(entries_[i].name);
    // The list of names that Windows gives ends at an empty one; a comment is no name.
    if (name.empty()) break;
    if (!name.starts_with(';')) names.emplace_back(name);
  }
  return names;
}

std::string IniText::value(std::string_view section, std::string_view key) const {
  // Unlike the list of keys, a lookup takes the blanks off the names it is given.
  const Section* in = section_named(trimmed(section));
  const Entry* entry = in == nullptr ? nullptr : entry_named(*in, trimmed(key));
  if (entry == nullptr) return {};
  std::string_view value = text(entry->value);
  const bool quoted =
      value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  if (quoted) value.remove_prefix(1);
  std::string shown(value.substr(0, kMaxProfileValue));
  // The closing quote goes only when it is within the limit, as Windows does it.
  if (quoted && value.size() <= kMaxProfileValue + 1) shown.pop_back();
  return shown;
}

}  // namespace voltarix
