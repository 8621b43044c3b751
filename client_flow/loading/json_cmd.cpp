#include "client_flow/loading/json_cmd.h"

#include "client_flow/loading/json_builder.h"
#include "core/text/str_to_number.h"
#include "core/text/text_utils.h"

namespace KOV_CLIENT {
namespace {

void AddNumber(JsonItem* object, const char* key, std::int32_t value) {
  g_JsonAddItemToObject(object, key, g_JsonCreateString(g_IntToString(value).c_str()));
}

}  // namespace

JsonItem* JsonCmdBase::ToJson() {
  JsonItem* object = g_JsonCreateObject();
  if (object == nullptr) return nullptr;
  AddNumber(object, "event_type", event_type);
  return object;
}

void JsonCmdBase::FromJson(JsonItem* object) {
  event_type = g_LeadingNumberOrZero<std::int32_t>(g_JsonGetString(object, "event_type").c_str());
}

JsonItem* JsonCmdUpdateProcess::ToJson() {
  JsonItem* object = JsonCmdBase::ToJson();
  if (object == nullptr) return nullptr;
  AddNumber(object, "stage", stage);
  AddNumber(object, "percent", percent);
  return object;
}

}  // namespace KOV_CLIENT
