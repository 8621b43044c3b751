#include "records/avatar_info.h"

#include <algorithm>

#include "core/codec/record_codec.h"
#include "core/reflection/register.h"
#include "core/variant/variant_views.h"
#include "records/declarations.h"

namespace {

constexpr std::uint32_t kEntry = sizeof(long long);

// n entries into table from the position; when the stream ends first, the
// whole entries before its end are stored and stream_error 1 is thrown.
void ReadEntries(CIStream& in, long long* table, int n) {
  const auto wanted = static_cast<std::uint32_t>(n);
  const std::uint32_t whole = std::min(wanted, in.Remaining() / kEntry);
  in.SetPosition(in.Position() + in.Buffer().Read(table, in.Position(), whole * kEntry));
  if (whole < wanted) throw stream_error{stream_error::kOutOfRange};
}

}  // namespace

void converter_helper<avatar_info>::Write(COStream& out, const avatar_info& avatar) {
  out << avatar_info::kFormVersion;
  out.Put(avatar.body_parts, sizeof avatar.body_parts);
  out.Put(avatar.body_parts_extra, sizeof avatar.body_parts_extra);
}

void converter_helper<avatar_info>::Read(CIStream& in, avatar_info& avatar) {
  in >> avatar.version;
  const int n = avatar_info::EntriesOfVersion(avatar.version);
  ReadEntries(in, avatar.body_parts, n);
  if (avatar.version >= 1) ReadEntries(in, avatar.body_parts_extra, n);
}

variant* converter_helper<avatar_info>::NewVariant() { return new variant_impl<0, avatar_info>(); }

variant* converter_helper<avatar_info>::MakeVariant(const avatar_info& avatar) {
  return new variant_impl<0, avatar_info>(&avatar);
}

int converter_helper<avatar_info>::FromVariant(const variant* v, avatar_info* out) {
  return converter_detail::FillRecord(v, oxa::reflection::ClassType<avatar_info>::id, out);
}

namespace records_detail {

void DeclareAvatarInfo() {
  oxa::reflection::Record<avatar_info>("avatar_info")
      .Field("version", &avatar_info::version)
      .Field("body_parts", &avatar_info::body_parts)
      .Field("body_parts_extra", &avatar_info::body_parts_extra)
      .Creator();
}

}  // namespace records_detail
