#pragma once
// Four texts kept together (a skill's, a stage effect's); all empty when
// made. Its description lists them in order.
#include <string>

#include "core/reflection/type_code.h"

struct Record4Strings {
  std::string m_text_1;
  std::string m_text_2;
  std::string m_text_3;
  std::string m_text_4;

  friend bool operator==(const Record4Strings&, const Record4Strings&) = default;
};

KOV_REFLECTED_CLASS(Record4Strings, 4000, 100);
