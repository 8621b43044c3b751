/*
 * Describes the photo window records to the reflection library and defines the LoadPhotoParam
 * constructor that takes arguments. RegisterPhotoRecords runs one chain per record: Record opens
 * it with the type's name, each Field pairs a name with a member pointer, and Creator ends it.
 * Records used as members come before the records that hold them, as UI_Local_Image does before
 * UI_Local_Image_Dir. Members that the header marks as not reflected get no Field line.
 */
#include "ui_data/photo_records.h"

#include "core/reflection/register.h"
#include "ui_data/record_families.h"

namespace KOV_CLIENT {

// name is tested first because building a std::string from a null pointer is undefined behaviour.
// Null becomes an empty m_name, so afterwards it cannot be told from "". The text is copied and
// the caller's buffer may go away, whereas the window pointers are stored as they are. Members not
// listed keep their header defaults, such as zoomMode 2. Initialisation follows the declaration
// order in the header, whatever order is written here.
LoadPhotoParam::LoadPhotoParam(const char* name, void* inner_wnd, void* out_wnd, int group)
    : innerWnd(inner_wnd), outWnd(out_wnd), m_name(name != nullptr ? name : ""), nGroup(group) {}

// The compiler checks that each member pointer names a real member, but not that the text beside
// it matches. Renaming a member therefore leaves its registered name unchanged, and a pasted line
// with just one half edited still compiles.
void RegisterPhotoRecords() {
  using oxa::reflection::Record;
  // Covers the whole record in the header's order; a member added to the struct stays out of the
  // description until it gets a line here.
  Record<UI_AddPhotoInfo>("UI_AddPhotoInfo")
      .Field("is_cover", &UI_AddPhotoInfo::is_cover)
      .Field("state", &UI_AddPhotoInfo::state)
      .Field("utf8_photo_name", &UI_AddPhotoInfo::utf8_photo_name)
      .Field("photo_name", &UI_AddPhotoInfo::photo_name)
      .Field("photo_icon", &UI_AddPhotoInfo::photo_icon)
      .Field("photo_path", &UI_AddPhotoInfo::photo_path)
      .Field("photo_id", &UI_AddPhotoInfo::photo_id)
      .Field("photo_pstid", &UI_AddPhotoInfo::photo_pstid)
      .Field("checkbox_disable", &UI_AddPhotoInfo::checkbox_disable)
      .Field("add_photo_state", &UI_AddPhotoInfo::add_photo_state)
      .Field("upload_flag", &UI_AddPhotoInfo::upload_flag)
      .Field("photo_client_id", &UI_AddPhotoInfo::photo_client_id)
      .Creator();
  Record<UI_Local_Single_Photo_Data>("UI_Local_Single_Photo_Data")
      .Field("name", &UI_Local_Single_Photo_Data::name)
      .Field("photo_res", &UI_Local_Single_Photo_Data::photo_res)
      .Field("local_path", &UI_Local_Single_Photo_Data::local_path)
      .Creator();
  // The order differs from the struct's, which does not upset the pairing, since a field is bound
  // by member pointer and not by position. m_name, m_value_1 and m_value_2 are left out, so a name
  // given to the constructor has no registered field. innerWnd and outWnd are registered as void*,
  // so the real type of the windows is not part of the description.
  Record<LoadPhotoParam>("LoadPhotoParam")
      .Field("img_url", &LoadPhotoParam::img_url)
      .Field("default_loading_img", &LoadPhotoParam::default_loading_img)
      .Field("w", &LoadPhotoParam::w)
      .Field("h", &LoadPhotoParam::h)
      .Field("innerWnd", &LoadPhotoParam::innerWnd)
      .Field("is_force_refresh", &LoadPhotoParam::is_force_refresh)
      .Field("zoomMode", &LoadPhotoParam::zoomMode)
      .Field("outWnd", &LoadPhotoParam::outWnd)
      .Field("OutInnerGap", &LoadPhotoParam::OutInnerGap)
      .Field("nGroup", &LoadPhotoParam::nGroup)
      .Field("Idx4WndLoad", &LoadPhotoParam::Idx4WndLoad)
      .Field("isReload", &LoadPhotoParam::isReload)
      .Field("LocalImgW", &LoadPhotoParam::LocalImgW)
      .Field("LocalImgH", &LoadPhotoParam::LocalImgH)
      .Field("IsNeedBinary", &LoadPhotoParam::IsNeedBinary)
      .Creator();
  Record<PointSize>("PointSize")
      .Field("x", &PointSize::x)
      .Field("y", &PointSize::y)
      .Field("w", &PointSize::w)
      .Field("h", &PointSize::h)
      .Creator();
  Record<TMaterialConf>("TMaterialConf")
      .Field("type", &TMaterialConf::type)
      .Field("icon", &TMaterialConf::icon)
      .Field("name", &TMaterialConf::name)
      .Field("res", &TMaterialConf::res)
      .Field("subtype", &TMaterialConf::subtype)
      .Creator();
  // data is a whole TMaterialConf, so the material's icon and name belong to that nested record
  // and are not fields of the card itself.
  Record<UI_TakePhoto_MaterialCard_Data>("UI_TakePhoto_MaterialCard_Data")
      .Field("idx", &UI_TakePhoto_MaterialCard_Data::idx)
      .Field("data", &UI_TakePhoto_MaterialCard_Data::data)
      .Field("show_type", &UI_TakePhoto_MaterialCard_Data::show_type)
      .Creator();
  Record<UI_Photo_Theme_Card_Data>("UI_Photo_Theme_Card_Data")
      .Field("m_id", &UI_Photo_Theme_Card_Data::m_id)
      .Field("m_img", &UI_Photo_Theme_Card_Data::m_img)
      .Field("m_name", &UI_Photo_Theme_Card_Data::m_name)
      .Field("m_backgroundCount", &UI_Photo_Theme_Card_Data::m_backgroundCount)
      .Field("m_maxPhotoNumberPerBackground", &UI_Photo_Theme_Card_Data::m_maxPhotoNumberPerBackground)
      .Creator();
  Record<UI_Photo_Background_Data>("UI_Photo_Background_Data")
      .Field("m_index", &UI_Photo_Background_Data::m_index)
      .Field("m_background_img", &UI_Photo_Background_Data::m_background_img)
      .Field("m_templateID", &UI_Photo_Background_Data::m_templateID)
      .Creator();
  Record<UI_Photo_Bg_And_Cloth_Data>("UI_Photo_Bg_And_Cloth_Data")
      .Field("m_position_type", &UI_Photo_Bg_And_Cloth_Data::m_position_type)
      .Field("m_preview_photo", &UI_Photo_Bg_And_Cloth_Data::m_preview_photo)
      .Creator();
  Record<UI_Photo_Ring_Slot_Data>("UI_Photo_Ring_Slot_Data")
      .Field("m_persist_id", &UI_Photo_Ring_Slot_Data::m_persist_id)
      .Field("m_ring_type_id", &UI_Photo_Ring_Slot_Data::m_ring_type_id)
      .Field("m_uir", &UI_Photo_Ring_Slot_Data::m_uir)
      .Field("m_tips", &UI_Photo_Ring_Slot_Data::m_tips)
      .Creator();
  Record<UI_Photo_Ring_Slot_Array_Data>("UI_Photo_Ring_Slot_Array_Data")
      .Field("m_unlocked_slot_num", &UI_Photo_Ring_Slot_Array_Data::m_unlocked_slot_num)
      .Field("m_ring_slot_datas", &UI_Photo_Ring_Slot_Array_Data::m_ring_slot_datas)
      .Creator();
  Record<UI_Local_Image>("UI_Local_Image")
      .Field("image_name", &UI_Local_Image::image_name)
      .Field("image_path", &UI_Local_Image::image_path)
      .Field("image_time", &UI_Local_Image::image_time)
      .Creator();
  Record<UI_Local_Image_Dir>("UI_Local_Image_Dir")
      .Field("dir_name", &UI_Local_Image_Dir::dir_name)
      .Field("dir_path", &UI_Local_Image_Dir::dir_path)
      .Field("image_list", &UI_Local_Image_Dir::image_list)
      .Creator();
  // Four of the nine members are registered. A C++ copy of the record keeps the other five, while
  // a copy made from the registered fields alone would leave them at their defaults.
  Record<UI_Local_Image_Dir_Holder_Data>("UI_Local_Image_Dir_Holder_Data")
      .Field("dir_name", &UI_Local_Image_Dir_Holder_Data::dir_name)
      .Field("dir_path", &UI_Local_Image_Dir_Holder_Data::dir_path)
      .Field("cover_image", &UI_Local_Image_Dir_Holder_Data::cover_image)
      .Field("image_list", &UI_Local_Image_Dir_Holder_Data::image_list)
      .Creator();
  Record<UI_Local_Image_View_Holder_Data>("UI_Local_Image_View_Holder_Data")
      .Field("local_image", &UI_Local_Image_View_Holder_Data::local_image)
      .Creator();
}

}  // namespace KOV_CLIENT
