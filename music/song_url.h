#pragma once
// The one rule for the address of a song the client plays or downloads: it
// goes over https, and nothing else leaves the module.
#include <string>

namespace KOV_CLIENT {

// The https form of url into *out: a leading "http://" becomes "https://",
// a leading "https://" stays (the scheme is matched in any case and written
// in lower case). False (out untouched) for any other form, a null or empty
// text, or nothing after the scheme.
bool MakeHttpsSongUrl(const char* url, std::string* out);

}  // namespace KOV_CLIENT
