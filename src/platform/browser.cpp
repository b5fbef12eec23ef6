#include "platform/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <climits>
#include <cerrno>
#include <utility>

// The page's side is web/storage.js.
// clang-format off
EM_JS(void, velmoraStoreSaves, (), { Module.velmoraStoreSaves(); });
EM_JS(int, velmoraTakeStoreFailure, (char* path, int size), {
  var failure = Module.velmoraTakeStoreFailure();
  if (!failure) return 0;
  stringToUTF8(failure.path, path, size);
  return failure.code;
});
EM_JS(void, velmoraGameEnded, (int status), { if (Module.onGameEnded) Module.onGameEnded(status); });
// clang-format on

void StoreChangesInBrowser() { velmoraStoreSaves(); }

bool TakeBrowserStoreFailure(BrowserStoreFailure& failure) {
  // The page reports 1 for a full storage, 2 for any other refusal, and the
  // first file that the failed copy carried.
  constexpr int kStorageFull = 1;
  char path[PATH_MAX] = {};
  const int code = velmoraTakeStoreFailure(path, sizeof path);
  if (code == 0) return false;
  failure.path = path;
  failure.systemError = code == kStorageFull ? ENOSPC : EACCES;
  return true;
}

void TellPageTheGameEnded(int status) { velmoraGameEnded(status); }

namespace {
std::function<void()> pageLeaving;
}  // namespace

void SetPageLeavingHandler(std::function<void()> handler) { pageLeaving = std::move(handler); }

// Called by the page (web/velmora-page.js) between two frames.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_leaving() {
  if (pageLeaving) pageLeaving();
}

#else

void StoreChangesInBrowser() {}
bool TakeBrowserStoreFailure(BrowserStoreFailure&) { return false; }
void TellPageTheGameEnded(int) {}
void SetPageLeavingHandler(std::function<void()>) {}

#endif
