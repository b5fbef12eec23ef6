// Linked into every program of the sanitized build (scripts/test.sh --sanitize).
//
// The leak checker runs when the process ends. By then SDL has closed the
// OpenGL and sound libraries it opened at run time, and the graphics driver
// they pulled in: a block the driver still holds is then reported from an
// unknown module, which no suppression can name, and the test fails for a
// leak that is not ours. Keeping every run-time library loaded to the end
// lets the report name the driver, and tests/sanitizer/leaks.supp drops it.
// The libraries are freed with the process either way.

extern "C" int dlclose(void*) {
  return 0;
}
