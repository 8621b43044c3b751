/*
 * Registers the descriptions through one call, which tests make before looking up record classes
 * and may repeat.
 */
#include "records/tests/record_test_support.h"

#include "ui_data/ui_data_reflection.h"

namespace record_tests {

void RegisterAll() { _InitZkUIReflection(); }

}  // namespace record_tests
