// Linked into the tests that draw through SDL when they are built with the sanitizers. The GL driver that SDL loads
// keeps memory until the process ends and is unloaded before the leak check can name it, so leaks are not counted
// there; every other check of the address sanitizer stays on, and the engine's own tests still count leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
