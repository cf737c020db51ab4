/*
 * Links the live markers into a stack: a new one becomes the innermost and its destructor puts the
 * previous one back, so markers must end in reverse order.
 */
#include "runtime/call_site.h"

#include <utility>

namespace voltarix {
namespace {

const CallSite* innermost = nullptr;

}  // namespace

CallSite::CallSite(std::string_view name, int line)
    : name_(name), line_(line), outer_(std::exchange(innermost, this)) {}

CallSite::~CallSite() { innermost = outer_; }

std::string PROCNAME() { return innermost == nullptr ? std::string() : std::string(innermost->name()); }

int PROCLINE() { return innermost == nullptr ? 0 : innermost->line(); }

}  // namespace voltarix
