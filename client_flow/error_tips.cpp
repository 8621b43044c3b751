#include "client_flow/error_tips.h"

#include "core/log/log.h"

namespace KOV_CLIENT {
namespace {

struct Tip {
  std::int32_t type;
  const char* text;
};

// "Zk宝儿" is the game's mascot; 106 says what 101 says.
constexpr Tip kTips[] = {
    {100, "对不起，人物信息创建失败，请重试"},
    {101, "对不起，Zk宝儿信息创建失败，请重试"},
    {102, "对不起，读取频道数据失败，请重试"},
    {103, "对不起，加入频道失败，请重试"},
    {104, "对不起，读取Zk宝儿信息失败，请重试"},
    {105, "对不起，读取物品信息失败，请重试"},
    {106, "对不起，Zk宝儿信息创建失败，请重试"},
    {107, "对不起，人物信息出现错误，请重试"},
    {108, "对不起，人物信息出现错误，原因未知"},
    {109, "昵称已被使用，请更换一个其它名称"},
    {110, "对不起，账号登录错误，请重试"},
    {111, "对不起，读取人物信息错误，请重试"},
    {112, "对不起，人物信息异常，请重试"},
    {113, "该昵称包含非法字符，请重新输入！"},
    {114, "该个性签名包含非法字符，请重新输入！"},
    {117, "服务器繁忙，请稍后连接！"},
    {118, "您不在白名单内！"},
    {119, "对不起，随机昵称失败，请重试"},
    {120, "对不起，创建宠物失败，请重试"},
    {error_tip::kDownloadFailed, "下载运行必须文件失败，请重试"},
    {error_tip::kDataLoadFailed, "对不起，数据加载失败，请重试"},
};
constexpr const char* kDefaultTip = "未知原因，数据读取失败，请稍候重试";
constexpr const char* kParentalHoldHead = "您的账号已被家长设定为暂时无法登录游戏。如有疑问，请拨打服务热线";
constexpr const char* kParentalHoldTail = "进行咨询";
constexpr const char* kSuspensionHead = "您的账号已被暂时限制登录，剩余时间：";
constexpr const char* kSuspensionTail = "。如有疑问，请联系客服。";

}  // namespace

bool IsSuspensionTip(std::int32_t type) { return type < 0 && type != error_tip::kDataLoadFailed; }

// Formatted into 128 bytes, as the notice's buffer holds; the widest text
// (the smallest 32-bit type's) is far below it.
std::string SuspensionTimeText(std::int64_t seconds) {
  char text[128] = {};
  if (seconds <= 60) {
    g_SafeSprintf(text, sizeof text, "%lld秒", static_cast<long long>(seconds));
  } else if (seconds <= 3600) {
    g_SafeSprintf(text, sizeof text, "%lld分%lld秒", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  } else {
    g_SafeSprintf(text, sizeof text, "%lld小时%lld分%lld秒", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 3600 % 60));
  }
  return text;
}

std::string ErrorTipText(std::int32_t type, const char* service_phone) {
  if (type == error_tip::kParentalHold)
    return std::string(kParentalHoldHead) + (service_phone != nullptr ? service_phone : "") + kParentalHoldTail;
  // In 64 bits: the magnitude of the smallest 32-bit type does not fit in 32.
  if (IsSuspensionTip(type))
    return kSuspensionHead + SuspensionTimeText(-static_cast<std::int64_t>(type)) + kSuspensionTail;
  for (const Tip& tip : kTips) {
    if (tip.type == type) return tip.text;
  }
  return kDefaultTip;
}

}  // namespace KOV_CLIENT
