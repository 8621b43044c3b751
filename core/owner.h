#pragma once
// gsl::owner<T*>: a raw pointer that owns what it points to, where a
// std::unique_ptr cannot stand: an object kept on purpose until the process
// ends (a singleton read from several scenes' teardown), or one handed over
// an interface whose far side deletes it. The ownership check of the tidy
// tests knows the name; the compiler sees a plain T*.
#include <type_traits>

namespace gsl {
template <class T>
requires std::is_pointer_v<T>
using owner = T;
}  // namespace gsl
