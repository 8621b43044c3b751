/*
 * Flattens a filled package into an integer list and a text list by walking its description's
 * entries in order after the base's four values. Each entry takes its value from an own field, a
 * base field or a memory probe, and a selector field can leave entries out.
 */
#include "qos/qos_package.h"

#include "qos/system_probes.h"

using qos::Entry;
using qos::Item;

void PACKGE_BASE::AppendFields(std::vector<int>& integers, std::vector<std::string>& texts) {
  integers.push_back(type);
  integers.push_back(zone_id);
  texts.emplace_back(account);
  texts.emplace_back(client_address);
}

DescribedPackage::DescribedPackage(int report_type, const qos::PackageDescription& description)
    : PACKGE_BASE(report_type),
      int_fields(static_cast<std::size_t>(description.int_fields)),
      text_fields(static_cast<std::size_t>(description.text_fields)),
      description_(description) {
  // Entries with a negative field index have no slot of their own, so there is nothing to
  // initialise for them.
  for (const Entry& entry : description.entries)
    if (entry.field >= 0 && entry.form == qos::Form::kInt)
      int_fields[static_cast<std::size_t>(entry.field)] = entry.initial;
}

void DescribedPackage::AppendFields(std::vector<int>& integers, std::vector<std::string>& texts) {
  AppendLists(integers, texts, nullptr);
}

void DescribedPackage::AppendLists(std::vector<int>& integers, std::vector<std::string>& texts,
                                   std::vector<bool>* masked) {
  // The qualified call bypasses virtual dispatch; a plain AppendFields would come back here
  // through the override and never end.
  PACKGE_BASE::AppendFields(integers, texts);
  if (masked != nullptr) masked->insert(masked->end(), {true, true});

  qos::Ops listed = qos::kEveryOp;
  if (description_.selector >= 0) {
    const int op = int_fields[static_cast<std::size_t>(description_.selector)];
    // The range check comes before the shift, so a stray value never becomes a shift count: 2
    // gives the bit 4, while -1 or 7 gives kOtherOps.
    listed = op >= 0 && op <= 3 ? static_cast<qos::Ops>(1 << op) : qos::kOtherOps;
  }
  for (const Entry& entry : description_.entries) {
    if ((entry.ops & listed) == 0) continue;
    // A negative index turns huge in this cast, so an item without an own field needs its own case
    // below.
    const auto field = static_cast<std::size_t>(entry.field);
    if (entry.form == qos::Form::kInt) {
      int value = 0;
      switch (entry.item) {
        case Item::kCode1: value = client_code1; break;
        case Item::kCode2: value = client_code2; break;
        case Item::kRunningEnv: value = running_env; break;
        case Item::kAvailMemoryNow:
        case Item::kProcessMemoryNow:
          value = static_cast<int>(entry.item == Item::kAvailMemoryNow ? GetAvailPhysMemoryMB() : GetProcessMemoryMB());
          if (entry.field >= 0) int_fields[field] = value;
          break;
        default: value = int_fields[field];
      }
      integers.push_back(value);
      continue;
    }
    if (entry.item == Item::kClientAddress)
      texts.emplace_back(client_address);
    else if (entry.item == Item::kEmpty)
      texts.emplace_back();
    else
      texts.push_back(text_fields[field]);
    if (masked != nullptr) masked->push_back(qos::IsMaskedInLog(entry));
  }
}
