#pragma once
// Loading pugixml documents from the packed store, with the disk as
// fallback; every load is logged, and so is every failure, with pugixml's
// description of it.
#include <cstddef>

#include <pugixml.hpp>

// Files larger than this are refused (configuration lists are small).
constexpr std::size_t kPugiMaxFileBytes = 16u << 20;

// Replaces document by the one parsed from path, as pugixml's load_file
// does, but reads the file through the packed store when the store has it
// (an empty or unreadable file there is an input-output error, and the disk
// is then not tried) and from the disk otherwise. Files past
// kPugiMaxFileBytes or with elements nested deeper than kXmlMaxDepth leave
// the document empty with status_out_of_memory.
pugi::xml_parse_result g_LoadPugiXmlFile(pugi::xml_document& document, const char* path,
                                         unsigned options = pugi::parse_default,
                                         pugi::xml_encoding encoding = pugi::encoding_auto);
