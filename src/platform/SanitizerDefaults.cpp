// Built into the program only in the sanitizer build (-DTOLVANE_SANITIZE=ON): the address
// sanitizer's defaults for every process of that build; ASAN_OPTIONS given at run time still
// override them.
//
// intercept_tls_get_addr=0: the sanitizer runtime of GCC up to 13 (and LLVM up to 16) guesses
// the bounds of each dynamic TLS block (the thread-local variables of a library loaded at run
// time) from the 16 bytes before it whenever the block starts 16 bytes into a page, a layout
// glibc stopped using in 2.25. Since then glibc takes these blocks from malloc, and now and then
// one lands there by chance: the leak checker then reads the allocator's own chunk header as a
// range to scan (a start near address 0, a size of gigabytes) and dies at the end of the run
// with "Tracer caught signal 11". Without the interception the blocks are heap memory that the
// thread's TLS points to, which the leak checker follows like any other.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
