/*
 * Defines the value records that the photo windows work with, most of them plain data with
 * in-class defaults. Larger records hold smaller ones by value: a ring slot array holds its slots,
 * a directory its images, a material card its TMaterialConf, so copying duplicates the contents
 * and comparison descends into them. The defaulted operator== covers the members left out of
 * reflection too. LoadPhotoParam differs in having constructors and two raw window pointers, which
 * are copied and compared as addresses.
 */
#pragma once
// UI data records of the photo windows: adding and loading photos, materials, themes,
// backgrounds, ring slots and local image browsing.
// Registered by RegisterPhotoRecords (ui_data/record_families.h).
#include <string>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"

namespace KOV_CLIENT {

struct UI_AddPhotoInfo {
  bool is_cover = false;
  int state = 0;
  std::string utf8_photo_name;
  std::string photo_name;
  std::string photo_icon;
  std::string photo_path;
  // photo_id, photo_pstid and photo_client_id are three identifiers of different types: a string,
  // a 64-bit number and an int. Nothing here converts between them, so filling one leaves the
  // others at their defaults.
  std::string photo_id;
  long long photo_pstid = 0;
  bool checkbox_disable = false;
  int add_photo_state = 0;
  // The one flag in this record that starts true; code that wants it off has to clear it.
  bool upload_flag = true;
  int photo_client_id = 0;

  friend bool operator==(const UI_AddPhotoInfo&, const UI_AddPhotoInfo&) = default;
};

struct UI_Local_Single_Photo_Data {
  std::string name;
  std::string photo_res;
  std::string local_path;

  friend bool operator==(const UI_Local_Single_Photo_Data&, const UI_Local_Single_Photo_Data&) = default;
};

struct LoadPhotoParam {
  // Declaring the other constructor suppresses the implicit default one, so this brings it back.
  // It delegates with a null name, which ends up as an empty m_name.
  LoadPhotoParam() : LoadPhotoParam(nullptr, nullptr, nullptr, 0) {}
  // name may be null (no name); the windows are not owned.
  LoadPhotoParam(const char* name, void* inner_wnd, void* out_wnd, int group);

  int Idx4WndLoad = -1;
  // Both windows are void*, so the constructor takes any object pointer and the compiler cannot
  // notice when inner and outer are swapped. The record does not keep them alive; they must
  // outlive its use.
  void* innerWnd = nullptr;
  void* outWnd = nullptr;
  std::string m_name;  // not reflected
  int OutInnerGap = 0;
  bool is_force_refresh = false;
  int nGroup = 0;
  int zoomMode = 2;
  int LocalImgH = 0;
  int LocalImgW = 0;
  std::string img_url;
  std::string default_loading_img;
  int w = 0;
  int h = 0;
  int m_value_1 = 1;  // not reflected
  bool isReload = false;
  bool IsNeedBinary = false;
  int m_value_2 = -1;  // not reflected

  friend bool operator==(const LoadPhotoParam&, const LoadPhotoParam&) = default;
};

// Brace initialisation follows this member order: {10, 20, 100, 50} gives x 10, y 20, w 100 and h
// 50.
struct PointSize {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  friend bool operator==(const PointSize&, const PointSize&) = default;
};

struct TMaterialConf {
  int type = 0;
  // Takes the second place in brace initialisation, ahead of icon, and subtype comes last, after
  // the three strings.
  int m_value_1 = 0;  // not reflected
  std::string icon;
  std::string name;
  std::string res;
  int subtype = 0;

  friend bool operator==(const TMaterialConf&, const TMaterialConf&) = default;
};

struct UI_TakePhoto_MaterialCard_Data {
  // idx and show_type start at -1 while the nested data starts with type 0, so idx tells an
  // unfilled card apart and data.type does not.
  int idx = -1;
  TMaterialConf data;
  int show_type = -1;

  friend bool operator==(const UI_TakePhoto_MaterialCard_Data&, const UI_TakePhoto_MaterialCard_Data&) = default;
};

struct UI_Photo_Theme_Card_Data {
  int m_id = -1;
  std::string m_img;
  std::string m_name;
  int m_backgroundCount = 0;
  int m_maxPhotoNumberPerBackground = 0;

  friend bool operator==(const UI_Photo_Theme_Card_Data&, const UI_Photo_Theme_Card_Data&) = default;
};

struct UI_Photo_Background_Data {
  int m_index = -1;
  std::string m_background_img;
  int m_templateID = 0;

  friend bool operator==(const UI_Photo_Background_Data&, const UI_Photo_Background_Data&) = default;
};

struct UI_Photo_Bg_And_Cloth_Data {
  int m_position_type = 0;
  std::string m_preview_photo;
  std::string m_text_1;  // not reflected

  friend bool operator==(const UI_Photo_Bg_And_Cloth_Data&, const UI_Photo_Bg_And_Cloth_Data&) = default;
};

struct UI_Photo_Ring_Slot_Data {
  long long m_ring_type_id = -1;
  // The defaulted comparison needs TGenericID to have its own operator==; without it, the operator
  // of this record and of the array record below would be deleted.
  TGenericID<long long, 2> m_persist_id;
  std::string m_uir;
  std::string m_tips;

  friend bool operator==(const UI_Photo_Ring_Slot_Data&, const UI_Photo_Ring_Slot_Data&) = default;
};

struct UI_Photo_Ring_Slot_Array_Data {
  // Independent of the length of m_ring_slot_datas: it may say 3 while the list has one entry, so
  // bound any indexing by the list's size.
  int m_unlocked_slot_num = 0;
  std::vector<UI_Photo_Ring_Slot_Data> m_ring_slot_datas;

  friend bool operator==(const UI_Photo_Ring_Slot_Array_Data&, const UI_Photo_Ring_Slot_Array_Data&) = default;
};

struct UI_Local_Image {
  std::string image_name;
  std::string image_path;
  long long image_time = 0;

  friend bool operator==(const UI_Local_Image&, const UI_Local_Image&) = default;
};

struct UI_Local_Image_Dir {
  std::string dir_name;
  std::string dir_path;
  // Order counts in the comparison: the same images sorted differently make two directories
  // unequal.
  std::vector<UI_Local_Image> image_list;

  friend bool operator==(const UI_Local_Image_Dir&, const UI_Local_Image_Dir&) = default;
};

// Repeats the name, path and list of UI_Local_Image_Dir without deriving from it, so filling a
// holder from a directory means copying those members one by one.
struct UI_Local_Image_Dir_Holder_Data {
  bool m_flag_1 = false;  // not reflected
  int m_value_1 = 0;      // not reflected
  int m_value_2 = 0;      // not reflected
  // The empty braces set all three elements to 0, and the defaulted comparison checks the array
  // element by element.
  int m_values[3] = {};   // not reflected
  std::string dir_name;
  std::string m_text_1;  // not reflected
  std::string dir_path;
  // A copy of its own, not a reference into image_list: clearing the list or editing the matching
  // entry leaves the cover unchanged.
  UI_Local_Image cover_image;
  std::vector<UI_Local_Image> image_list;

  friend bool operator==(const UI_Local_Image_Dir_Holder_Data&, const UI_Local_Image_Dir_Holder_Data&) = default;
};

struct UI_Local_Image_View_Holder_Data {
  UI_Local_Image local_image;

  friend bool operator==(const UI_Local_Image_View_Holder_Data&, const UI_Local_Image_View_Holder_Data&) = default;
};

}  // namespace KOV_CLIENT

// The lines follow the order of the structs, not of the numbers: 780 comes before 770.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_AddPhotoInfo, 2000, 390);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Local_Single_Photo_Data, 2000, 400);
KOV_REFLECTED_CLASS(KOV_CLIENT::LoadPhotoParam, 2000, 590);
KOV_REFLECTED_CLASS(KOV_CLIENT::PointSize, 2000, 880);
KOV_REFLECTED_CLASS(KOV_CLIENT::TMaterialConf, 2000, 660);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_TakePhoto_MaterialCard_Data, 2000, 450);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Photo_Theme_Card_Data, 2000, 760);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Photo_Background_Data, 2000, 780);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Photo_Bg_And_Cloth_Data, 2000, 770);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Photo_Ring_Slot_Data, 2000, 790);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Photo_Ring_Slot_Array_Data, 2000, 800);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Local_Image, 2000, 680);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Local_Image_Dir, 2000, 690);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Local_Image_Dir_Holder_Data, 2000, 700);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Local_Image_View_Holder_Data, 2000, 720);
