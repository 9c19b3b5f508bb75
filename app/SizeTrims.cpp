// Link-level replacements that keep quillora.exe small without changing what it does.
#include <cstdlib>
#include <exception>

// libstdc++'s default terminate handler names the uncaught exception's type on stderr,
// which pulls in the C++ demangler and MinGW's printf (about 78 KB). A GUI program has
// no stderr to print to, so abort as the default handler does after printing.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
