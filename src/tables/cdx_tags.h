#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/cdx_node.h"
#include "tables/cdx_pages.h"

// The directory of a CDX file and the headers of its tags.

namespace voltarix {

inline constexpr std::size_t kTagNameLength = 10;

/// How long the key text and the FOR text may be together.
inline constexpr std::size_t kMaxTagTextLength = kPageSize - 2;

/// What the file says about an order.
struct Tag {
  std::string name;
  std::string key_text{};
  std::string for_text{};
  std::size_t key_length = 0;
  bool unique = false;
  std::uint32_t header = kNoPage;  ///< Its offset, which stays when the tag is built again.

  bool operator==(const Tag&) const = default;
};

/// The form in which tags are named and looked for.
std::string tag_name(std::string_view name);

/// In the order of creation.
std::vector<Tag> read_tags(CdxPages& pages);

/// Starts an empty file with a directory that lists nothing.
void write_directory(CdxPages& pages);

/// Writes a tag with these sorted entries: over its header if it has one, else as a new tag. Returns the
/// offset of the header.
std::uint32_t write_tag(CdxPages& pages, const Tag& tag, char fill, std::span<const IndexEntry> entries);

}  // namespace voltarix
