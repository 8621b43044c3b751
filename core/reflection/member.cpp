/*
 * Implements the member records, which copy their texts but keep the owner, address and codec
 * pointers as given. A method also owns its callable, from whose argument type names SetCallable
 * derives the key and signature.
 */
#include "core/reflection/member.h"

#include "core/reflection/callable.h"
#include "core/reflection/class.h"

namespace oxa::reflection {
namespace {

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

MemberBase::MemberBase(Class* owner, std::uint32_t access, const char* type_name, const char* name)
    : owner_(owner), access_(access), type_name_(Text(type_name)), name_(Text(name)) {}

Field::Field(Class* owner, std::uint32_t access, const char* type_name, const char* name, int type_code,
             std::uint32_t offset, const converter_base* converter, const json_converter_base* json_converter)
    : MemberBase(owner, access, type_name, name),
      type_code_(type_code),
      offset_(offset),
      converter_(converter),
      json_converter_(json_converter) {}

StaticField::StaticField(Class* owner, std::uint32_t access, const char* type_name, const char* name, int type_code,
                         void* address, const converter_base* converter)
    : MemberBase(owner, access, type_name, name), type_code_(type_code), address_(address), converter_(converter) {}

MethodBase::MethodBase(Class* owner, std::uint32_t access, const char* return_type, const char* name,
                       const char* argument_text)
    : MemberBase(owner, access, return_type, name), argument_text_(Text(argument_text)) {}

MethodBase::~MethodBase() { delete callable_; }

std::string MethodBase::GetQualifiedName() const {
  return TypeName() + " " + (Owner() != nullptr ? Owner()->Name() : std::string()) + "::" + Name();
}

void MethodBase::SetCallable(__callable__* callable) {
  // Passing the callable already owned keeps it alive and only derives the texts again.
  if (callable_ != callable) delete callable_;
  callable_ = callable;
  key_ = Name();
  // A null callable is treated like one without arguments: a method Reset gets the key Reset__void
  // and a signature ending in "()".
  if (callable == nullptr || callable->ArgCount() == 0) {
    key_ += "__void";
  } else {
    // For a method Set with two arguments named int, the key grows from Set to Set__int and then
    // Set__int__int.
    for (const char* type : callable->ArgTypeNames()) (key_ += "__") += type;
  }
  signature_ = GetQualifiedName() + (callable != nullptr ? __callable__::SignatureText(*callable) : "()");
}

std::string __callable__::SignatureText(const __callable__& callable) {
  std::string text = "(";
  const char* separator = "";
  for (const char* type : callable.ArgTypeNames()) {
    (text += separator) += type;
    // The separator is empty for the first name only, so no comma leads or trails.
    separator = ", ";
  }
  return text + ")";
}

}  // namespace oxa::reflection
