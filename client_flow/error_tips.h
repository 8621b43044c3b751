#pragma once
// The texts of the stage's error tips (UIStgage::GameErrorTip): a tip type
// of a failed login, role or start-up step, as the user reads it.
#include <cstdint>
#include <string>

namespace KOV_CLIENT {

namespace error_tip {
// A download of the files the client needs failed: the start is retried.
constexpr int kDownloadFailed = 121;
// The account is held by a parental setting; the text ends with the
// service telephone number.
constexpr int kParentalHold = 122;
// The data load failed (the one negative type that is no suspension).
constexpr int kDataLoadFailed = -5;
}  // namespace error_tip

// True for an account suspension: a negative type other than -5, whose
// magnitude is the seconds the suspension still lasts.
bool IsSuspensionTip(std::int32_t type);

// The remaining time of a suspension of seconds as the notice gives it:
// "N秒" up to a minute, "N分N秒" up to an hour, else "N小时N分N秒".
std::string SuspensionTimeText(std::int64_t seconds);

// The text of a tip; service_phone completes tip 122 (null: empty). A type
// the table does not hold, 0 included, gives the default text.
std::string ErrorTipText(std::int32_t type, const char* service_phone);

}  // namespace KOV_CLIENT
