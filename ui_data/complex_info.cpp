/*
 * Lets a record delete itself and answers both queries with -1.
 */
#include "ui_data/complex_info.h"

namespace KOV_CLIENT {

// Valid only for objects made with new, not for vector elements or members.
void ComplexInfo::Release() { delete this; }

int ComplexInfo::QueryInt() { return -1; }

long long ComplexInfo::QueryInt64() { return -1; }

}  // namespace KOV_CLIENT
