#pragma once
// Records filled through their own class records: a value that no default
// holds in every reflected field, nested records and vector elements
// included, so that one helper fills each of the records without knowing
// its type.
#include <rapidjson/document.h>

#include "core/codec/json.h"
#include "ui_data/tests/record_catalogue.h"

namespace ui_data_tests {

// The JSON form of a new default record of the class ({} when none is
// registered).
rjson::Value DefaultJson(int class_id, rjson::Allocator& allocator);

// The JSON form of a filled record of the class: bools the opposite of their
// default, numbers, texts and addresses made from seed (an address with its
// top bit set, a text of 12 characters in a char[13]), two elements in each
// vector, nested records filled alike. Vectors of pairs, which have no
// variant fill, stay empty unless with_pairs.
rjson::Value FilledJson(int class_id, int seed, bool with_pairs, rjson::Allocator& allocator);

// A new record of the row's type read from FilledJson; row.ops.destroy frees it.
void* NewFilled(const RecordRow& row, int seed = 1, bool with_pairs = true);

// The position (in the one field order) of the first field of a filled
// record (pair vectors empty) that a fill from its variant view cannot
// take: a fixed array, a record of a class without description or with
// such a field, or a vector holding such records. -1 when there is none.
int FillStop(int class_id);

}  // namespace ui_data_tests
