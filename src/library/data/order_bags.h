#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/orders.h"

// The order bags of the selected work area. ORDADD, ORDBUILD and ORDLIST give a bag name without a dot the
// extension ".NTX"; the four file helpers take names as they are.

namespace voltarix {

void ORDADD(const std::string& cBag);

/// Builds an order like ORDCREATE. The key text is stored without any "FIELD -> ".
void ORDBUILD(const std::string& cBag, OrderOptions options);

/// The full path of the bag that holds an order; empty when there is no such order.
std::string ORDBAGNAME(int nOrder);
std::string ORDBAGNAME(std::string_view cOrder);

/// The full path of the bag of each order, in the order of their numbers: a bag stands once for each order.
using BagList = std::vector<std::string>;

BagList ORDLIST();

/// The list without the bag `cBag`, however its name is spelt.
BagList ORDLIST(const std::string& cBag);

/// Adds the bags of a list. After ORDLISTCLEAR this gives every order its old number back.
void ORDLIST(const BagList& aBags);

/// The scope of the order that is current when it is made.
struct KeptScope {
  bool is_open() const { return top.is_nil() && bottom.is_nil(); }

  void set_on_current_order() const {
    if (!top.is_nil()) ORDSCOPE(Scope::kTop, top);
    if (!bottom.is_nil()) ORDSCOPE(Scope::kBottom, bottom);
  }

  Value top = ORDSCOPE(Scope::kTop);
  Value bottom = ORDSCOPE(Scope::kBottom);
};

bool ISINDEX(const std::string& cFile);
bool DELETEINDEX(const std::string& cFile);

/// Overwrites an existing target.
bool COPYINDEX(const std::string& cFrom, const std::string& cTo);

/// Fails when the target exists.
bool MOVEINDEX(const std::string& cFrom, const std::string& cTo);

}  // namespace voltarix
