#pragma once
// What the files that stand in for a system library share: the library
// loaded by its soname, and its functions looked up by name. Each such file
// defines every function of its library that the program calls and hands the
// call on to the library loaded on the first call, so a process that never
// needs the library never loads it, nor the libraries it brings.

#include <dlfcn.h>

namespace ostrin::platform {

// The library, loaded now with its own functions resolved; null when it
// cannot be. Never closed: the library's state lives as long as the process.
inline void* loadedLibrary(const char* soname) {
  return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

// Points function at the library's function of that name; false when it has
// none (a version too old for the program).
template <typename Function>
bool foundIn(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

}  // namespace ostrin::platform
