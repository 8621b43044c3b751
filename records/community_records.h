#pragma once
// The community records that UI data records embed: a player, a home, a
// diary, a comment and a diary with its comments. Their descriptions are
// registered by the community modules, not by this one, so their forms are
// whatever those list (nothing in a stream and an empty JSON object without
// one). Which record begins with which is fixed; the rest of their members
// is carried.
#include <string>

#include "core/reflection/type_code.h"

struct SNSPlayerinfo {
  long long m_value_1 = 0;
  std::string m_text;

  friend bool operator==(const SNSPlayerinfo&, const SNSPlayerinfo&) = default;
};

struct SNSHomeInfo {
  SNSPlayerinfo m_player;
  std::string m_text;

  friend bool operator==(const SNSHomeInfo&, const SNSHomeInfo&) = default;
};

struct DiaryInfo {
  SNSPlayerinfo m_player;
  std::string m_text;
  // The one member of a diary that does not start at zero.
  int m_value_1 = -1;

  friend bool operator==(const DiaryInfo&, const DiaryInfo&) = default;
};

struct CommentData {
  SNSPlayerinfo m_player;
  std::string m_text;

  friend bool operator==(const CommentData&, const CommentData&) = default;
};

struct CommentAggregateInfo {
  DiaryInfo m_diary;
  int m_value_1 = 0;

  friend bool operator==(const CommentAggregateInfo&, const CommentAggregateInfo&) = default;
};

KOV_REFLECTED_CLASS(SNSPlayerinfo, 1300, 210);
KOV_REFLECTED_CLASS(SNSHomeInfo, 1300, 230);
KOV_REFLECTED_CLASS(DiaryInfo, 1300, 250);
KOV_REFLECTED_CLASS(CommentData, 1300, 260);
KOV_REFLECTED_CLASS(CommentAggregateInfo, 1300, 270);
