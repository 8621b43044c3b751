#include "records/avatar_info.h"

#include "core/codec/container_codecs.h"
#include "core/codec/record_codec.h"
#include "core/reflection/register.h"
#include "core/variant/variant_views.h"
#include "records/declarations.h"

void converter_helper<avatar_info>::Write(COStream& out, const avatar_info& avatar) {
  out << avatar_info::kFormVersion;
  out.Put(avatar.body_parts, sizeof avatar.body_parts);
  out.Put(avatar.body_parts_extra, sizeof avatar.body_parts_extra);
}

void converter_helper<avatar_info>::Read(CIStream& in, avatar_info& avatar) {
  in >> avatar.version;
  const int n = avatar_info::EntriesOfVersion(avatar.version);
  converter_detail::ReadPacked(in, avatar.body_parts, sizeof(long long), static_cast<std::uint32_t>(n));
  if (avatar.version >= 1) {
    converter_detail::ReadPacked(in, avatar.body_parts_extra, sizeof(long long), static_cast<std::uint32_t>(n));
  }
}

variant* converter_helper<avatar_info>::NewVariant() { return new variant_impl<0, avatar_info>(); }

variant* converter_helper<avatar_info>::MakeVariant(const avatar_info& avatar) {
  return new variant_impl<0, avatar_info>(&avatar);
}

int converter_helper<avatar_info>::FromVariant(const variant* v, avatar_info* out) {
  return converter_detail::FillRecord(v, oxa::reflection::FindClassOf<avatar_info>(), out);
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
