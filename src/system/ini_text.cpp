#include "system/ini_text.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "system/ini.h"
#include "win32/code_page.h"

namespace voltarix {
namespace {

/// What the profile calls take off both ends of a line, a name and a value; the end-of-text byte among them.
template <typename Char>
bool is_blank(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

template <typename Char>
std::basic_string_view<Char> trimmed(std::basic_string_view<Char> text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

/// A name or a value as the profile calls keep it: trimmed, and ended by a zero, which does not end the line.
template <typename Char>
std::basic_string_view<Char> bare(std::basic_string_view<Char> text) {
  text = trimmed(text);
  return text.substr(0, text.find(Char{'\0'}));
}

template <typename Char>
bool is_quoted(std::basic_string_view<Char> text) {
  return text.size() > 1 && (text.front() == Char{'"'} || text.front() == Char{'\''}) &&
         text.back() == text.front();
}

bool is_high_surrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool less_folded(std::string_view left, std::string_view right) {
  return std::ranges::lexicographical_compare(left, right, [](char a, char b) {
    return static_cast<unsigned char>(folded(a)) < static_cast<unsigned char>(folded(b));
  });
}

bool equal_folded(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, {}, folded, folded);
}

/// The characters of a file that begins with a byte-order mark. Nothing for any other, which is in the
/// Windows code page.
std::optional<std::wstring> marked_text(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kUtf8Mark)) return utf8_to_wide(bytes.substr(kUtf8Mark.size()));
  const bool little_endian = bytes.starts_with("\xFF\xFE");
  if (!little_endian && !bytes.starts_with("\xFE\xFF")) return std::nullopt;
  std::wstring text;
  text.reserve(bytes.size() / 2);
  // An odd byte at the end is no character.
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const auto low = static_cast<unsigned char>(bytes[little_endian ? at : at + 1]);
    const auto high = static_cast<unsigned char>(bytes[little_endian ? at + 1 : at]);
    text.push_back(static_cast<wchar_t>(high << 8 | low));
  }
  return text;
}

}  // namespace

IniText::IniText(std::string bytes, std::size_t most_names) : names_left_(most_names) {
  if (bytes.size() > UINT32_MAX) throw std::length_error("INI file too large");
  // The keys before the first section name belong to a section without a name.
  sections_.push_back({});
  if (const std::optional<std::wstring> text = marked_text(bytes)) {
    // Only the characters are needed from here on.
    std::string().swap(bytes);
    add_lines(std::wstring_view(*text));
  } else {
    bytes_ = std::move(bytes);
    add_lines(std::string_view(bytes_));
  }
  sections_.back().last = entry_count();

  // Stable sorts: of two equal names the first in the file is found first, and one that no name given in the
  // code page can be comes after the others.
  const auto before = [this](Span left, bool left_findable, Span right, bool right_findable) {
    if (less_folded(text(left), text(right))) return true;
    return left_findable && !right_findable && !less_folded(text(right), text(left));
  };
  sections_by_name_.resize(sections_.size());
  std::iota(sections_by_name_.begin(), sections_by_name_.end(), 0U);
  std::ranges::stable_sort(sections_by_name_, [&](std::uint32_t a, std::uint32_t b) {
    return before(sections_[a].name, sections_[a].findable, sections_[b].name, sections_[b].findable);
  });

  entries_by_name_.resize(entries_.size());
  std::iota(entries_by_name_.begin(), entries_by_name_.end(), 0U);
  for (const Section& section : sections_) {
    std::stable_sort(entries_by_name_.begin() + section.first, entries_by_name_.begin() + section.last,
                     [&](std::uint32_t a, std::uint32_t b) {
                       return before(entries_[a].name, entries_[a].findable, entries_[b].name,
                                     entries_[b].findable);
                     });
  }
}

std::uint32_t IniText::entry_count() const { return static_cast<std::uint32_t>(entries_.size()); }

template <typename Char>
void IniText::add_lines(std::basic_string_view<Char> text) {
  constexpr std::array<Char, 2> kBreaks{'\r', '\n'};
  const std::basic_string_view<Char> breaks(kBreaks.data(), kBreaks.size());
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(breaks), text.size());
    add_line(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

void IniText::count_name() {
  if (names_left_ == 0) throw std::length_error("INI file of too many names");
  --names_left_;
}

template <typename Char>
void IniText::add_line(std::basic_string_view<Char> line) {
  line = trimmed(line);
  if (line.empty()) return;
  count_name();
  if (const std::size_t close = line.rfind(Char{']'}); line.front() == Char{'['} && close != line.npos) {
    sections_.back().last = entry_count();
    const Piece name = piece_of(bare(line.substr(1, close - 1)));
    sections_.push_back({.name = name.span, .findable = name.findable, .first = entry_count()});
    return;
  }
  // A line without "=" is a key without value: it hides any later key of its name.
  const std::size_t equals = line.find(Char{'='});
  const Piece name = piece_of(bare(line.substr(0, equals)));
  Entry entry{.name = name.span, .findable = name.findable, .comment = name.comment};
  if (equals != line.npos) {
    const Piece value = value_piece_of(bare(line.substr(equals + 1)));
    entry.value = value.span;
    entry.has_value = true;
    entry.quoted = value.quoted;
  }
  entries_.push_back(entry);
}

IniText::Piece IniText::piece_of(std::string_view text) {
  return {.span = {static_cast<std::uint32_t>(text.data() - bytes_.data()),
                   static_cast<std::uint32_t>(text.size())},
          .quoted = is_quoted(text),
          .comment = text.starts_with(';')};
}

IniText::Piece IniText::piece_of(std::wstring_view text) {
  Piece part{.span = {.at = static_cast<std::uint32_t>(bytes_.size())},
             .quoted = is_quoted(text),
             .comment = text.starts_with(L';')};
  // In stretches, so that a name as long as the file costs no copy of its whole; a pair of surrogates is
  // never parted.
  constexpr std::size_t kStretch = 64 * 1024;
  for (std::wstring_view rest = text; !rest.empty();) {
    std::size_t size = std::min(rest.size(), kStretch);
    if (size < rest.size() && is_high_surrogate(rest[size - 1])) --size;
    const std::wstring_view stretch = rest.substr(0, size);
    const std::string converted = from_wide(stretch);
    // A letter that the code page lacks has been given the closest one, or a "?".
    part.findable = part.findable && to_wide(converted) == stretch;
    bytes_ += converted;
    rest.remove_prefix(size);
  }
  part.span.size = static_cast<std::uint32_t>(bytes_.size() - part.span.at);
  return part;
}

IniText::Piece IniText::value_piece_of(std::string_view text) { return piece_of(text); }

IniText::Piece IniText::value_piece_of(std::wstring_view text) {
  // Enough to tell whether a closing quote is within the limit. Two units a byte, as a pair of surrogates may
  // become one "?".
  constexpr std::size_t kSeen = kMaxProfileValue + 3;
  Piece part = piece_of(text.substr(0, 2 * kSeen));
  part.span.size = std::min<std::uint32_t>(part.span.size, kSeen);
  bytes_.resize(part.span.at + part.span.size);
  part.quoted = is_quoted(text);
  return part;
}

const IniText::Section* IniText::section_named(std::string_view name) const {
  const auto found = std::ranges::lower_bound(sections_by_name_, name, less_folded,
                                              [this](std::uint32_t i) { return text(sections_[i].name); });
  if (found == sections_by_name_.end()) return nullptr;
  const Section& section = sections_[*found];
  return section.findable && equal_folded(text(section.name), name) ? &section : nullptr;
}

const IniText::Entry* IniText::entry_named(const Section& section, std::string_view name) const {
  const auto first = entries_by_name_.begin() + section.first;
  const auto last = entries_by_name_.begin() + section.last;
  const auto found = std::lower_bound(first, last, name, [this](std::uint32_t i, std::string_view wanted) {
    return less_folded(text(entries_[i].name), wanted);
  });
  if (found == last) return nullptr;
  const Entry& entry = entries_[*found];
  return entry.findable && equal_folded(text(entry.name), name) ? &entry : nullptr;
}

template <typename Take>
void IniText::for_each_key(const Section& section, Take take) const {
  for (std::uint32_t i = section.first; i < section.last; ++i) {
    const Entry& entry = entries_[i];
    // A comment and a key without value are no names; the list that Windows gives ends at an empty one.
    if (!entry.has_value || entry.comment) continue;
    const std::string_view name = text(entry.name);
    if (name.empty() || !take(name)) return;
  }
}

void IniText::for_each_key(std::string_view section,
                           const std::function<bool(std::string_view)>& take) const {
  if (const Section* found = section_named(section)) for_each_key(*found, take);
}

std::vector<std::string_view> IniText::key_names(std::string_view section, std::size_t most) const {
  std::vector<std::string_view> names;
  if (const Section* found = section_named(section); found != nullptr && most > 0) {
    for_each_key(*found, [&](std::string_view name) {
      names.push_back(name);
      return names.size() < most;
    });
  }
  return names;
}

std::vector<std::string> IniText::keys(std::string_view section, std::size_t most) const {
  const std::vector<std::string_view> names = key_names(section, most);
  return {names.begin(), names.end()};
}

std::size_t IniText::key_count(std::string_view section) const {
  std::size_t count = 0;
  if (const Section* found = section_named(section)) {
    for_each_key(*found, [&](std::string_view /*name*/) { return ++count > 0; });
  }
  return count;
}

std::string IniText::value(std::string_view section, std::string_view key) const {
  // Unlike the list of keys, a lookup takes the blanks off the names it is given.
  const Section* in = section_named(trimmed(section));
  const Entry* entry = in == nullptr ? nullptr : entry_named(*in, trimmed(key));
  if (entry == nullptr || !entry->has_value) return {};
  std::string_view value = text(entry->value);
  const bool quoted = entry->quoted;
  if (quoted) value.remove_prefix(1);
  std::string shown(value.substr(0, kMaxProfileValue));
  // The closing quote goes only when it is within the limit, as Windows does it.
  if (quoted && value.size() <= kMaxProfileValue + 1) shown.pop_back();
  return shown;
}

}  // namespace voltarix
