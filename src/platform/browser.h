// What the game asks of the web page it runs in. On the desktop these do
// nothing: files are on disk the moment they are written.
#pragma once

#include <functional>
#include <string>

// Whether this build of the game runs in a web page.
#ifdef __EMSCRIPTEN__
constexpr bool kInABrowser = true;
#else
constexpr bool kInABrowser = false;
#endif

// The player's folder lives in the browser's storage (IndexedDB) and in
// memory; after a file has been written, renamed or removed the page copies
// every change of the folder over.
void StoreChangesInBrowser();

// A copy into the browser's storage that failed (storage full, denied): the
// first file it carried and the system's reason (an errno). The browser
// keeps what it held before; the next change tries again. False when none.
struct BrowserStoreFailure {
  std::string path;
  int systemError = 0;
};
bool TakeBrowserStoreFailure(BrowserStoreFailure& failure);

// What the game does when its page is hidden or closed (a tab turned away, a
// reload): the page may not come back, so what the game would keep at its
// end is kept now. Play goes on if the page stays.
void SetPageLeavingHandler(std::function<void()> handler);

// Tells the page that the game has ended, with the program's exit status.
void TellPageTheGameEnded(int status);
