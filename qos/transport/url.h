#pragma once
// The URLs of the socket layer: [scheme "://"] address ["?" query].

constexpr int URL_TYPE_TCP = 1;
constexpr int URL_TYPE_UDP = 2;
constexpr int URL_TYPE_UNIX = 3;
constexpr int URL_TYPE_PIPE = 4;
constexpr int URL_TYPE_FILE = 5;
constexpr int URL_TYPE_SHM = 6;
constexpr int URL_TYPE_RHTTP = 7;

constexpr int URL_MAX_SCHEME = 16;  // with the terminating 0
constexpr int URL_MAX_ADDRESS = 128;
constexpr int URL_MAX_KEY = 32;
constexpr int URL_MAX_VALUE = 256;
constexpr int URL_MAX_PAIRS = 16;

struct url_pair {
  char key[URL_MAX_KEY];
  char value[URL_MAX_VALUE];
};

struct url_parsed {
  char scheme[URL_MAX_SCHEME];
  char address[URL_MAX_ADDRESS];
  int pair_count;
  url_pair pairs[URL_MAX_PAIRS];
};

// Splits url into out. Without "://" the scheme is "tcp". 0, or -1 when a
// part is empty or too long, or the query does not parse.
int url_parse(const char* url, url_parsed* out);

// Splits a query at "&" into pairs and each pair at its first "="; a missing
// part is empty, an empty pair ends the query. -1 for a key of 32 characters
// or more, a value of 256 or more, or a 17th pair.
int url_parse_query(const char* query, url_parsed* out);

// The kind of a scheme ("tcp" 1 ... "rhttp" 7), or -1.
int url_find_scheme(const char* scheme);
