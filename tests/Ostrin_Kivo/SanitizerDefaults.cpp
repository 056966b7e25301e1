// The leak checker's view of the window's tests. Qt's software scene graph
// keeps the textures it made for images, and the pixmaps behind them, until
// the process ends, and the checker runs before that; those two caches are
// left out of its report (the only way to name them is by the functions that
// fill them, so stacks are unwound in full). Nothing else is.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __asan_default_options();

extern "C" const char* __lsan_default_suppressions() {
  return "leak:QSGRenderContext::textureForFactory\n"
         "leak:QQuickPixmap::load\n";
}

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
