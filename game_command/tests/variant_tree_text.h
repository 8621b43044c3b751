#pragma once
// Variant trees as one line of text, for the tests of the named-field form
// (the in-round module's part: it reads trees from text documents, whose
// leaves are all text).
#include <memory>
#include <string>
#include <string_view>

#include "core/variant/variant.h"

namespace command_tests {

// The children of tree in order, separated by blanks: a leaf as
// name:k=value (k: b bool, i int, l 64-bit, f float, s text in quotes, or
// the kind's number), a compound as name{...}, a position without a child
// as name~.
std::string TreeText(const variant& tree);

// A copy of tree whose scalar leaves are text, as a text document holds
// them: numbers in decimal (a float in the fewest digits that give it back),
// bools as true or false.
std::unique_ptr<variant> Textified(const variant& tree);

// A compound of the children source lists, separated by blanks: name=value
// (a text leaf; "..." quotes a text that is empty or holds blanks or
// braces), name:i=5 (an int leaf), name{...} (a compound), name~ (a
// position without a child).
std::unique_ptr<variant> TextTree(std::string_view source);

}  // namespace command_tests
