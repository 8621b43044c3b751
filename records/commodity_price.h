#pragma once
// One price of a shop commodity, held in vectors by the shop's UI data
// records. Its members and description belong to the shop's modules; this
// module only carries the records (nothing in a stream and an empty JSON
// object without a description).
#include "core/reflection/type_code.h"

struct CommodityPrice {
  friend bool operator==(const CommodityPrice&, const CommodityPrice&) = default;
};

KOV_REFLECTED_CLASS(CommodityPrice, 1060, 20);
