#include "ui_data/ui_data_reflection.h"

void RegisterUIDataReflectionA() {}

void RegisterUIDataReflectionB() {}

extern "C" __attribute__((visibility("default"))) int _InitZkUIReflection() {
  RegisterUIDataReflectionA();
  RegisterUIDataReflectionB();
  return 0;
}
