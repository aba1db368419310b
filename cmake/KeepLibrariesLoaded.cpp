// Linked into the sanitized programs. The graphics driver is unloaded before LeakSanitizer looks, which
// would turn what its globals hold into leaks of an unknown module.

extern "C" [[gnu::visibility("default")]] int dlclose(void*) {
    return 0;
}
