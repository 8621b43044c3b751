#pragma once
// The one form in which resource and action names are compared and their
// download state is asked, and the one test of a name that is to stand
// after a folder.
#include <cstddef>
#include <string>
#include <string_view>

// In place: every backslash becomes a slash and every ASCII letter lower
// case. The text is GB18030: the byte after a lead byte (0x81 and up) is
// part of the character and stays as it is, even where it reads as a
// letter or a backslash.
void normalise_path(std::string& path);
// The same over length bytes of text (no terminator needed), for callers
// that keep the name in a buffer of their own.
void normalise_path(char* text, std::size_t length);

// A copy of path with every backslash turned into "/", and nothing else
// changed: the one spelling in which the stage code opens its files.
std::string normalizeSlashes(std::string_view path);

// Whether a name given where an object's name is expected is instead a file
// path: it begins with "..". False for null.
bool isRelativePath(const char* text);

// The file's name without folder or extension: of the slashed path, what
// follows the last "/", cut before its first "."; "" for null.
std::string getFileStem(const char* path);

// Whether name can stand after a folder and "/" as one file of it: not
// empty, not "." or "..", and without a slash, a backslash or a colon.
bool IsPlainFileName(const char* name);
