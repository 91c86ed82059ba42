// Linked into every test executable. Under LeakSanitizer (the asan preset) these system
// libraries keep caches and connections until exit on purpose; their blocks are not our leaks.
// Only library names are listed, so a leak that starts in our own code still fails the run.
// Outside sanitizer builds nothing calls this.
extern "C" const char* __lsan_default_suppressions();  // NOLINT(bugprone-reserved-identifier)

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libpulse.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libepoxy.so\n"
           "leak:swrast_dri.so\n";
}
