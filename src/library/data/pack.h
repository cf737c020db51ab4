#pragma once

#include <string>

namespace voltarix {

/// Removes the deleted records of a table, under the system lock and once no other program has it open. Uses,
/// and so closes, the selected work area. The records get new numbers, so the caller rebuilds the bags.
/// It keeps the lock while it waits: a program that asks for the lock with the table open waits for ever.
/// A table or memo file that is a link is written over where the link leads, and so stays a link.
/// A failure shows its message and BREAKs; neither that nor a crash loses a record. So do old files that it
/// kept aside and then cannot erase, although the table is packed: they stand in the way of the next pack.
void __MPACK(const std::string& cTable);

}  // namespace voltarix
