// Notices: what went wrong with the player's files (a save that failed, a
// damaged file kept aside), told in a box over the game that stays until the
// player dismisses it with a click, Space or Enter. One is shown at a time,
// in the menus, on the map, in the story and in a level, never over another
// dialog: the game waits for that to close.
#pragma once

#include <deque>
#include <vector>

#include "platform/text.h"

struct FileTrouble;

struct Notice {
  String title;
  std::vector<String> lines;
  bool operator==(const Notice&) const = default;
};

class NoticeBoard {
 public:
  // Queues a notice; one just like a notice already waiting or shown is not added again.
  void Add(const Notice& notice);
  // Once a frame, after the scene: turns the files' troubles into notices and
  // shows the next one when nothing else is open (canShow). While a notice is
  // shown the game is paused (a pause already on is taken over); the pause's
  // end dismisses it.
  void Update(bool canShow);
  // The notice on screen, or none.
  const Notice* Shown() const;
  // A notice just put up ignores the player for a moment, so a click meant
  // for the game does not dismiss it unread.
  bool IgnoresThePlayer() const;
  size_t Waiting() const { return waiting_.size(); }

 private:
  std::deque<Notice> waiting_;  // the front one is shown while shown_ is true
  bool shown_ = false;
  int shownFrames_ = 0;
};

extern NoticeBoard g_notices;

// The notice that tells the player about one file's trouble, in the game's language.
Notice g_noticeFor(const FileTrouble& trouble);

// Whether the player ends the pause in this frame: a click, or Space or Enter
// (which are then used up); never while a notice holds the pause.
bool g_pauseEndedByPlayer();
