// Fontconfig keeps a few allocations of its own for the life of the process once a font
// has been looked up; LeakSanitizer would report them at exit in sanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
