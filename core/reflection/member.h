#pragma once
// Member records of a class record: fields at a byte offset of the object,
// static fields at a fixed address, and methods. The class record owns them.
#include <cstdint>
#include <string>

class converter_base;
class json_converter_base;

namespace oxa::reflection {

class Class;
class __callable__;

// What every member has: its class, its access word (0 at every
// registration of this system), its type's name and its own name.
class MemberBase {
 public:
  MemberBase(Class* owner, std::uint32_t access, const char* type_name, const char* name);

  Class* Owner() const { return owner_; }
  std::uint32_t Access() const { return access_; }
  const std::string& TypeName() const { return type_name_; }
  const std::string& Name() const { return name_; }

 private:
  Class* owner_;
  std::uint32_t access_;
  std::string type_name_;
  std::string name_;
};

// An instance field. Its offset counts from the start of the whole object,
// also when the field belongs to a base class (a reflected base lies at the
// start of its derived objects).
class Field : public MemberBase {
 public:
  Field(Class* owner, std::uint32_t access, const char* type_name, const char* name, int type_code,
        std::uint32_t offset, const converter_base* converter, const json_converter_base* json_converter);

  int TypeCode() const { return type_code_; }
  std::uint32_t Offset() const { return offset_; }
  // The codecs of the field's type; registration always gives both, so they
  // are null only for a field added by hand without them.
  const converter_base* Converter() const { return converter_; }
  const json_converter_base* JsonConverter() const { return json_converter_; }

  // The shape of the field's stream form that a record's plan handles in
  // place of the codec (the bytes are the codec's either way); set by
  // registration, kCodec for a field added by hand.
  enum class Form : std::uint8_t {
    kCodec,   // only the codec knows it
    kPacked,  // its memory form, FormSize() bytes: integers, floats, ids, fixed arrays of them
    kBool,    // one byte, 0 or 1, of which a read keeps bit 0
    kString,  // a std::string
    kText,    // a char[FormSize()]
  };
  Form StreamForm() const { return form_; }
  std::uint32_t FormSize() const { return form_size_; }
  void SetStreamForm(Form form, std::uint32_t size) {
    form_ = form;
    form_size_ = size;
  }
  // The bytes of a kPacked field's stream form, else 0.
  std::uint32_t PackedSize() const { return form_ == Form::kPacked ? form_size_ : 0; }
  // Whether the field is a record written as the walk of the class under
  // its type code (not a record with a form of its own); set by
  // registration, false for a field added by hand.
  bool IsWalkedRecord() const { return walked_record_; }
  void SetWalkedRecord(bool walked) { walked_record_ = walked; }

  // The field inside object.
  void* In(void* object) const { return static_cast<char*>(object) + offset_; }
  const void* In(const void* object) const { return static_cast<const char*>(object) + offset_; }

 private:
  int type_code_;
  std::uint32_t offset_;
  const converter_base* converter_;
  const json_converter_base* json_converter_;
  std::uint32_t form_size_ = 0;
  Form form_ = Form::kCodec;
  bool walked_record_ = false;
};

// A value at a fixed address; it takes part in no form of a record.
class StaticField : public MemberBase {
 public:
  StaticField(Class* owner, std::uint32_t access, const char* type_name, const char* name, int type_code, void* address,
              const converter_base* converter);

  int TypeCode() const { return type_code_; }
  void* Address() const { return address_; }
  const converter_base* Converter() const { return converter_; }

 private:
  int type_code_;
  void* address_;
  const converter_base* converter_;
};

// A reflected member function. Its type name is the result type's.
class MethodBase : public MemberBase {
 public:
  MethodBase(Class* owner, std::uint32_t access, const char* return_type, const char* name, const char* argument_text);
  virtual ~MethodBase();
  MethodBase(const MethodBase&) = delete;
  MethodBase& operator=(const MethodBase&) = delete;

  // The result type, a space, the owning class's full name, "::" and the
  // method name ("void UI_Bag_Item_Data::InitShowType").
  virtual std::string GetQualifiedName() const;

  // Takes ownership of callable (destroying one owned before) and derives
  // the key (the name, then "__" and each argument type name, or "__void"
  // without arguments) and the signature (the qualified name, then the
  // argument type names joined by ", " in parentheses).
  void SetCallable(__callable__* callable);

  const __callable__* Callable() const { return callable_; }
  const std::string& Key() const { return key_; }
  // The argument text given at registration: "(int, int)".
  const std::string& ArgumentText() const { return argument_text_; }
  const std::string& Signature() const { return signature_; }

 private:
  __callable__* callable_ = nullptr;  // owned
  std::string key_;
  std::string argument_text_;
  std::string signature_;
};

class Method final : public MethodBase {
 public:
  using MethodBase::MethodBase;
};

}  // namespace oxa::reflection
