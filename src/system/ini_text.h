#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An INI file read whole, in one pass, by the rules of the profile calls of ini.h: names compared without
// regard to case, blanks trimmed from both ends of names and values, the first of two sections or keys of one
// name the one that counts, a line without "=" a key without value, and a file that begins with the
// byte-order mark of UTF-8 or UTF-16 read in that encoding. A command file is read this way, since a call for
// each key takes time that grows with the square of the keys.

namespace voltarix {

class IniText {
 public:
  /// Keeps at most `most_names` sections and keys, lines without "=" and comments included, and throws
  /// std::length_error for a file with more: each costs about 24 bytes, however short its line.
  explicit IniText(std::string bytes, std::size_t most_names = SIZE_MAX);

  /// The key names of a section, in file order, repeated names included, as GETPVPROFSECTION gives them; no
  /// more than `most` of the first.
  std::vector<std::string> keys(std::string_view section, std::size_t most = SIZE_MAX) const;

  /// Calls `take` with each name that keys() gives, as a view of this text, until it answers false.
  void for_each_key(std::string_view section, const std::function<bool(std::string_view)>& take) const;

  /// The names that keys() gives, as views of this text.
  std::vector<std::string_view> key_names(std::string_view section, std::size_t most = SIZE_MAX) const;

  /// How many names keys() gives, without making them.
  std::size_t key_count(std::string_view section) const;

  /// The value of a key as GETPVPROFSTRING gives it: without one pair of enclosing quotes and cut to
  /// kMaxProfileValue characters. Empty when the section or the key is absent.
  std::string value(std::string_view section, std::string_view key) const;

 private:
  /// A stretch of `bytes_`. Offsets rather than views, so that moving the text leaves them valid.
  struct Span {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };
  /// A name or a value in the Windows code page, and how it stood in the file.
  struct Piece {
    Span span;
    /// False when the file held characters that the code page lacks: no name given in it can be that one.
    bool findable = true;
    bool quoted = false;   ///< Between a pair of the same quotes.
    bool comment = false;  ///< Begins with ";".
  };
  /// Kept small, since a file may hold a key on every other byte.
  struct Entry {
    Span name;
    Span value;
    bool findable = true;    ///< Of the name, as in Piece.
    bool comment = false;    ///< Of the name.
    bool has_value = false;  ///< False on a line without "=".
    bool quoted = false;     ///< Of the value.
  };
  struct Section {
    Span name;
    bool findable = true;
    std::uint32_t first = 0;  ///< Its entries are [first, last) of entries_.
    std::uint32_t last = 0;
  };

  std::string_view text(Span span) const { return std::string_view(bytes_).substr(span.at, span.size); }
  const Section* section_named(std::string_view name) const;
  const Entry* entry_named(const Section& section, std::string_view name) const;

  std::uint32_t entry_count() const;
  /// Calls `take` with the name of each key that keys() lists, until it answers false.
  template <typename Take>
  void for_each_key(const Section& section, Take take) const;
  void count_name();
  template <typename Char>
  void add_lines(std::basic_string_view<Char> text);
  template <typename Char>
  void add_line(std::basic_string_view<Char> line);
  Piece piece_of(std::string_view text);
  Piece piece_of(std::wstring_view text);
  /// A value, of which a reader sees no more than its first kMaxProfileValue characters.
  Piece value_piece_of(std::string_view text);
  Piece value_piece_of(std::wstring_view text);

  /// The file's bytes; those of its names and values, converted, when it was in UTF-8 or UTF-16.
  std::string bytes_;
  std::vector<Entry> entries_;
  std::vector<Section> sections_;
  /// Indices of sections_, by name and, among equal names, in file order.
  std::vector<std::uint32_t> sections_by_name_;
  /// Indices of entries_, grouped by section and within each by name and then file order.
  std::vector<std::uint32_t> entries_by_name_;
  std::size_t names_left_ = 0;
};

}  // namespace voltarix
