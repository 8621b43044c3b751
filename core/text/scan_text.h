#pragma once
// sscanf's reading of number lists in foreign text ("%f %f %f %f",
// "(%f,%f,%f)", "%d %d %d %d"), without its undefined behaviour: a format
// holds literal characters, which must match, white space, which matches
// any run of white space (none included), and conversions, which skip white
// space and read one number with g_ParseLeadingNumber (past the type's range
// it clamps). Reading stops at the first misfit; the fields before it are
// stored, the others keep their values. The answer is the number of fields
// stored. A null text reads nothing.
//
// ScanFloats knows only "%f", ScanInts only "%d"; at most count fields are
// stored.
int ScanFloats(const char* text, const char* format, float* out, int count);
int ScanInts(const char* text, const char* format, int* out, int count);
