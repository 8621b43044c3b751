#pragma once
// A float as "%f" writes it (six decimals, the "C" locale), without the
// format's parse or a general decimal conversion: the stage's readers turn
// thousands of colour components and vectors into text a load.
#include <cstddef>

// Writes the text of value into [out, end) and answers the end of what it
// wrote; end - out must leave room for 48 characters (the longest float
// written so).
char* WriteFixedSix(char* out, char* end, float value);
