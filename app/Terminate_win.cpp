#include <cstdlib>

// What std::terminate calls. The C++ runtime's own handler prints the
// uncaught exception's demangled type to the standard error, which this
// program, with no console, does not have; defined here, in the
// executable's own object, it keeps that handler and its demangler (some
// 40 KB) out of the image. The program ends as it would after the message.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
