#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/expression/nodes.h"

namespace voltarix::expression {

/// Host routines by their upper-case names.
using Routines = std::map<std::string, Routine, std::less<>>;

/// Compiles a list of expressions, or a block that holds one, into a node for each item.
std::vector<Node> parse(std::string_view text, Origin origin, const Routines& routines);

}  // namespace voltarix::expression
