#include "ui/notices.h"

#include <cstring>

#include "engine/game_flow.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "platform/files.h"
#include "player/save_file.h"
#include "text/language.h"

NoticeBoard g_notices;

namespace {

// Half a second at 40 frames a second.
constexpr int kFramesBeforeDismissing = 20;

String text(const char16_t* key) {
  return g_lang.GetText(key);
}

// The last part of a path: the player knows the file by its name.
String fileName(const String& path) {
  const size_t slash = path.find_last_of(u'/');
  return slash == String::npos ? path : path.substr(slash + 1);
}

String causeOf(int systemError) {
  switch (ClassifyWriteError(systemError)) {
    case WriteErrorCause::ReadOnly:
      return text(u"savereadonly");
    case WriteErrorCause::DiskFull:
      return text(u"savediskfull");
    case WriteErrorCause::NoPermission:
      return text(u"savenopermission");
    case WriteErrorCause::FolderGone:
      return text(u"savefoldergone");
    case WriteErrorCause::Other:
      break;
  }
  // The system's own words (in English) beat a guess.
  return FromUtf8(DescribeWriteError(systemError));
}

// What is lost with a damaged file, by the file it was.
String consequenceOf(const String& path) {
  const String name = Lower(fileName(path));
  if (name == u"settings.txt") return text(u"settingsreset");
  if (name.rfind(u"players", 0) == 0) return text(u"playerleftout");
  return text(u"filereset");
}

}  // namespace

Notice g_noticeFor(const FileTrouble& trouble) {
  Notice n;
  if (trouble.kind == FileTrouble::SetAside) {
    n.title = text(u"damagedfile");
    n.lines = {text(u"couldnotread") + u" " + fileName(trouble.path), text(u"keptas") + u" " + fileName(trouble.keptAs),
               consequenceOf(trouble.path)};
  } else {
    n.title = text(u"savefailed");
    n.lines = {text(u"couldnotsave") + u" " + fileName(trouble.path), causeOf(trouble.systemError),
               text(u"lastsavekept")};
  }
  return n;
}

void NoticeBoard::Add(const Notice& notice) {
  for (const Notice& n : waiting_)
    if (n == notice) return;
  waiting_.push_back(notice);
}

void NoticeBoard::Update(bool canShow) {
  for (const FileTrouble& trouble : g_takeFileTroubles()) Add(g_noticeFor(trouble));
  if (shown_) {
    // Whoever ended the pause (the pause screen, a level) has dismissed the notice.
    if (g_paused == 1) {
      shownFrames_ += 1;
      return;
    }
    shown_ = false;
    waiting_.pop_front();
  }
  // A pause (the focus went away) is taken over: the player coming back reads the notice.
  if (waiting_.empty() || !canShow) return;
  shown_ = true;
  shownFrames_ = 0;
  g_paused = 1;
  g_log(u"Notice: " + waiting_.front().title);
}

const Notice* NoticeBoard::Shown() const {
  return shown_ ? &waiting_.front() : nullptr;
}

bool NoticeBoard::IgnoresThePlayer() const {
  return shown_ && shownFrames_ < kFramesBeforeDismissing;
}

bool g_pauseEndedByPlayer() {
  if (g_notices.IgnoresThePlayer()) return false;
  // The click is left in the snapshot: scenes that must not react to it test g_paused.
  if (g_input.leftClicks == 1) return true;
  // A player without a mouse goes on with Space or Enter; the press is used up.
  if (g_input.spacePressed == 0 && g_input.enterPressed == 0) return false;
  g_input.spacePressed = g_input.enterPressed = 0;
  return true;
}
