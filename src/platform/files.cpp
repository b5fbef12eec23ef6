/*
 * Maps game paths onto the file system without regard to ASCII case, and provides the game's
 * streams over files and memory with little-endian binary and text helpers. Resolve walks a path
 * component by component, using the exact name when it exists and otherwise a cached, case-folded
 * listing of the folder. That cache is shared under one mutex, and it is dropped after this code
 * commits a write, creates a file or folder, or deletes a file. WriteFile returns an
 * AtomicFileStream that writes a sibling .tmp file and renames it over the target on Close,
 * recording errno at the first failure. The public functions catch exceptions and report failure
 * as null, 0 or empty.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/browser.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Path resolution

std::string& Root() {
  // Relative game paths start here, and SetFileRoot replaces it and empties the listing cache
  // along with it.
  static std::string root = ".";
  return root;
}

// Folds only ASCII A to Z, so names with other letters match only in their exact case.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string FoldName(const std::string& name) {
  std::string out(name);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

// One folder's entries by folded name. Names differing only in case keep the
// first in sorted order, so the choice is the same on every run.
using Listing = std::map<std::string, std::string>;

// Listings by folder key, shared by every thread that resolves paths, and every access holds the
// mutex.
struct FolderCache {
  std::mutex mutex;
  std::unordered_map<std::string, Listing> folders;
};

FolderCache& Cache() {
  static FolderCache cache;
  return cache;
}

// The same folder must give the same key however the path was spelled.
std::string FolderKey(const fs::path& folder) {
  // Example: "./data//maps/" normalises to "data/maps/", and the loop trims it to "data/maps"; the
  // size check keeps "/" whole.
  std::string key = folder.lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

Listing ListFolder(const fs::path& folder) {
  Listing listing;
  std::error_code ec;
  std::vector<std::string> names;
  // Errors end the listing quietly, so a folder that cannot be read gives an empty listing and
  // lookups in it find nothing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // Sorting first makes emplace keep the first spelling in byte order: of "Data" and "data", which
  // both fold to "data", "Data" wins.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) listing.emplace(FoldName(name), name);
  return listing;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  // symlink_status is used, so a dangling symlink still counts as present.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The real name of `name` in `folder`, or empty when there is none.
std::string FindInFolder(const fs::path& folder, const std::string& name) {
  const std::string key = FolderKey(folder);
  const std::string folded = FoldName(name);
  FolderCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto it = cache.folders.find(key);
  // A listing made just now cannot be stale, so a miss on it is final, while a miss on an older
  // one gets one relisting below.
  const bool fresh = it == cache.folders.end();
  if (fresh) it = cache.folders.emplace(key, ListFolder(folder)).first;
  auto hit = it->second.find(folded);
  // The Exists check catches a cached name whose file has been deleted since the listing was made.
  if (hit != it->second.end() && Exists(folder / hit->second)) return hit->second;
  if (fresh) return std::string();
  // The listing may be older than the file we look for (or hold one deleted
  // since): list the folder again before giving up.
  it->second = ListFolder(folder);
  hit = it->second.find(folded);
  return hit != it->second.end() ? hit->second : std::string();
}

void ForgetFolder(const fs::path& folder) {
  FolderCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.folders.erase(FolderKey(folder));
}

fs::path Resolve(const String& path) {
  const std::string utf8 = ToUtf8(path);
  // Absolute paths start from "/" and anything else from the root, so a root of "." gives paths
  // relative to the working folder.
  fs::path current = (!utf8.empty() && utf8[0] == '/') ? fs::path("/") : fs::path(Root());
  bool found = true;  // false once a component is missing: the rest is kept as given
  size_t begin = 0;
  // The <= lets the last component count too: "a/b" gives "a" then "b", and "a/" gives "a" then an
  // empty name that is skipped.
  while (begin <= utf8.size()) {
    size_t end = utf8.find('/', begin);
    if (end == std::string::npos) end = utf8.size();
    const std::string name = utf8.substr(begin, end - begin);
    begin = end + 1;
    // Empty names from doubled or leading slashes, and ".", add nothing.
    if (name.empty() || name == ".") continue;
    // Once a component is missing, nothing below it can be found, so the rest is appended
    // unsearched; ".." and exact matches need no listing.
    if (!found || name == ".." || Exists(current / name)) {
      current /= name;
      continue;
    }
    const std::string real = FindInFolder(current, name);
    // Example: "DATA/Maps/x.txt" with "data/maps" on disk gives root/data/maps/ followed by x.txt
    // in its real case, or as spelled when no such file exists, so new files get the given name.
    if (real.empty()) {
      found = false;
      current /= name;
    } else {
      current /= real;
    }
  }
  return current;
}

// ---------------------------------------------------------------------------
// Streams

// The system's reason for the latest failed write (errno), kept so the game
// can tell the player why a save did not happen.
std::atomic<int> lastWriteError{0};

void noteWriteError(int error) {
  // errno can be 0 after a short write, so EIO is used then and a failure never reads as 0, the
  // value LastWriteError gives when nothing failed.
  lastWriteError = error != 0 ? error : EIO;
}

// Flushes a folder's entry list to disk, so a rename inside it survives a crash.
void SyncFolder(const fs::path& folder) {
  // An empty parent, as for a target with no folder part, means the working folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // A folder that cannot be opened is passed over without an error, since the rename has already
  // happened.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class FileStream : public Stream {
 public:
  // size is the length when opened, and writes past it extend it, so AtEnd and Seek are bounded by
  // the furthest byte known.
  FileStream(std::FILE* file, int64_t size) : file_(file), size_(size) {}
  ~FileStream() override {
    if (file_) std::fclose(file_);
  }

  size_t Read(void* buffer, size_t n) override {
    if (!file_ || n == 0) return 0;
    Switch(Op::Read);
    const size_t got = std::fread(buffer, 1, n, file_);
    // pos_ moves by the bytes actually read, so after a short read it is still the true position.
    pos_ += int64_t(got);
    return got;
  }

  size_t Write(const void* buffer, size_t n) override {
    if (!file_ || n == 0) return 0;
    Switch(Op::Write);
    const size_t written = std::fwrite(buffer, 1, n, file_);
    if (written < n) {
      failed = true;
      writeError_ = true;
      noteWriteError(errno);
    }
    pos_ += int64_t(written);
    // Writing past the end extends the size that AtEnd and Seek use.
    size_ = std::max(size_, pos_);
    return written;
  }

  bool AtEnd() override { return !file_ || Pos() >= size_; }

  // Kept here rather than asked of stdio, which would ask the kernel on every
  // call (fonts and saves ask after every few bytes). Every file opens at 0.
  int64_t Pos() override { return file_ ? pos_ : 0; }

  bool Seek(int64_t pos) override {
    // Seeking past the known end is refused, so Seek never grows a file.
    if (!file_ || pos < 0 || pos > size_) return false;
    // Resetting last_ lets the next Read or Write skip its own repositioning seek, because this
    // fseeko already meets stdio's rule.
    last_ = Op::None;
    if (fseeko(file_, static_cast<off_t>(pos), SEEK_SET) != 0) return false;
    pos_ = pos;
    return true;
  }

  int64_t Size() override { return size_; }

  bool Close() override {
    // A second Close reports the first one's outcome without touching the file again.
    if (!file_) return !writeError_;
    if (std::fflush(file_) != 0) writeError_ = true;
    if (std::fclose(file_) != 0) writeError_ = true;
    file_ = nullptr;
    return !writeError_;
  }

 protected:
  std::FILE* file_;
  bool writeError_ = false;

 private:
  // stdio wants a seek between reading and writing the same stream.
  enum class Op { None, Read, Write };
  void Switch(Op op) {
    // A seek to the current position is the one stdio requires between a read and a write, and it
    // leaves pos_ unchanged.
    if (last_ != Op::None && last_ != op) fseeko(file_, 0, SEEK_CUR);
    last_ = op;
  }
  int64_t size_;
  int64_t pos_ = 0;
  Op last_ = Op::None;
};

// Writes into `target.tmp`; Close moves it over the target. Dropped without
// Close, the temporary file goes and the old file is left as it was.
class AtomicFileStream : public FileStream {
 public:
  AtomicFileStream(std::FILE* file, fs::path target, fs::path temp)
      : FileStream(file, 0), target_(std::move(target)), temp_(std::move(temp)) {}
  ~AtomicFileStream() override {
    // After Close the temporary file has already been renamed or removed, so nothing is left to
    // do.
    if (!file_ && closed_) return;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::remove(temp_, ec);
  }

  bool Close() override {
    // Later calls return the first outcome without redoing anything.
    if (closed_) return result_;
    closed_ = true;
    // A write that already came up short fails the commit even if the flushes succeed, so a
    // truncated file never replaces the target.
    bool ok = file_ && !writeError_;
    if (file_) {
      // The first failure's reason is the one worth telling.
      const auto step = [&ok](bool done) {
        if (!done && ok) noteWriteError(errno);
        ok = done && ok;
      };
      step(std::fflush(file_) == 0);
      // fsync before the rename, so the new bytes reach the disk before the target's name points
      // at them.
      step(::fsync(fileno(file_)) == 0);
      step(std::fclose(file_) == 0);
      file_ = nullptr;
    }
    std::error_code ec;
    if (ok) {
      // The temporary file sits beside the target, on the same file system, so the rename replaces
      // the target in one step.
      fs::rename(temp_, target_, ec);
      ok = !ec;
      if (ec) noteWriteError(ec.value());
    }
    if (ok) {
      // The folder's entries just changed, so its listing is dropped, and the browser store is
      // asked to keep the change only after a successful commit.
      SyncFolder(target_.parent_path());
      ForgetFolder(target_.parent_path());
      StoreChangesInBrowser();
    } else {
      // On any failure the temporary file is removed and the target is left as it was.
      fs::remove(temp_, ec);
    }
    result_ = ok;
    return ok;
  }

 private:
  fs::path target_;
  fs::path temp_;
  bool closed_ = false;
  bool result_ = false;
};

class MemoryStream : public Stream {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t n) override {
    // Seek and Write keep pos_ at most the size, so the subtraction cannot wrap, and at the end
    // count is 0.
    const size_t count = std::min(n, bytes_.size() - pos_);
    if (count) std::memcpy(buffer, bytes_.data() + pos_, count);
    pos_ += count;
    return count;
  }

  size_t Write(const void* buffer, size_t n) override {
    if (n == 0) return 0;
    // Since pos_ is at most the size, the buffer grows exactly to cover the new bytes, with no gap
    // between.
    if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
    std::memcpy(bytes_.data() + pos_, buffer, n);
    pos_ += n;
    return n;
  }

  bool AtEnd() override { return pos_ >= bytes_.size(); }
  int64_t Pos() override { return static_cast<int64_t>(pos_); }

  bool Seek(int64_t pos) override {
    // Seeking to the size itself is allowed, as the place to append.
    if (pos < 0 || static_cast<uint64_t>(pos) > bytes_.size()) return false;
    pos_ = static_cast<size_t>(pos);
    return true;
  }

  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

// Opens a regular file; folders open fine with fopen on Linux but can't be read.
StreamPtr OpenFile(const fs::path& real, const char* mode) {
  // mode decides: "rb" to read, "r+b" to update in place, "w+b" to create or truncate.
  std::FILE* file = std::fopen(real.c_str(), mode);
  if (!file) return nullptr;
  struct stat info;
  // A folder is refused here, so callers get null rather than a stream that fails on its first
  // read.
  if (::fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return std::make_unique<FileStream>(file, static_cast<int64_t>(info.st_size));
}

// Reads exactly n bytes or marks the stream failed; missing bytes stay 0.
void ReadExact(Stream& s, uint8_t* buffer, size_t n) {
  const size_t got = s.Read(buffer, n);
  if (got < n) {
    // Zero-filling makes a truncated file decode as zeros, not stale buffer contents, and callers
    // learn of it from failed.
    std::memset(buffer + got, 0, n - got);
    s.failed = true;
  }
}

void WriteExact(Stream& s, const void* buffer, size_t n) {
  if (s.Write(buffer, n) < n) s.failed = true;
}

uint32_t ReadU32(Stream& s) {
  uint8_t b[4];
  ReadExact(s, b, 4);
  // Little-endian whatever the host: the bytes 01 00 00 00 give 1.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

void WriteU32(Stream& s, uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  WriteExact(s, b, 4);
}

String DecodeUtf16(const uint8_t* p, size_t n, bool bigEndian) {
  String out;
  out.reserve(n / 2 + 1);
  // Each pair of bytes is one UTF-16 unit, with surrogates passed through as units; e.g.
  // big-endian 00 41 gives 0x0041.
  for (size_t i = 0; i + 1 < n; i += 2) {
    out.push_back(bigEndian ? static_cast<char16_t>((p[i] << 8) | p[i + 1])
                            : static_cast<char16_t>(p[i] | (p[i + 1] << 8)));
  }
  if (n % 2) out.push_back(0xFFFD);  // half a character at the end
  return out;
}

}  // namespace

void SetFileRoot(const std::string& folder) {
  // Cached listings are dropped along with the old root.
  Root() = folder.empty() ? "." : folder;
  ForgetFolderCache();
}

const std::string& FileRoot() { return Root(); }

std::string ResolvePath(const String& path) {
  try {
    // If the file system throws, the given path is returned unresolved, as UTF-8.
    return Resolve(path).string();
  } catch (...) {
    return ToUtf8(path);
  }
}

void ForgetFolderCache() {
  FolderCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.folders.clear();
}

StreamPtr ReadFile(const String& path) {
  try {
    return OpenFile(Resolve(path), "rb");
  } catch (...) {
    return nullptr;
  }
}

StreamPtr WriteFile(const String& path) {
  try {
    const fs::path target = Resolve(path);
    std::error_code ec;
    // A folder at the target would make the final rename fail, so it is refused before any
    // temporary file is made.
    if (fs::is_directory(target, ec)) {
      noteWriteError(EISDIR);
      return nullptr;
    }
    fs::path temp = target;
    temp += ".tmp";
    // "wb" truncates any .tmp left from an earlier failed write.
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
      noteWriteError(errno);
      return nullptr;
    }
    return std::make_unique<AtomicFileStream>(file, target, std::move(temp));
  } catch (...) {
    return nullptr;
  }
}

StreamPtr OpenStream(const String& path, int readable, int writeable) {
  try {
    const fs::path real = Resolve(path);
    // Read-only opens need an existing file, and asking for neither reading nor writing gives
    // null.
    if (!writeable) return readable ? OpenFile(real, "rb") : nullptr;
    // Write in place: keep what is there, create it when missing.
    StreamPtr s = OpenFile(real, "r+b");
    if (!s) {
      // When "r+b" failed on something that exists, such as a folder or a file without permission,
      // it is not truncated with "w+b".
      if (Exists(real)) return nullptr;
      s = OpenFile(real, "w+b");
      // The new file is a new entry, so its folder's listing is dropped.
      if (s) ForgetFolder(real.parent_path());
    }
    return s;
  } catch (...) {
    return nullptr;
  }
}

StreamPtr OpenMemoryStream(std::vector<uint8_t> bytes) {
  return std::make_unique<MemoryStream>(std::move(bytes));
}

std::vector<uint8_t> MemoryStreamBytes(Stream& memoryStream) {
  // Any other stream gives an empty vector, the same as an empty memory stream.
  if (auto* memory = dynamic_cast<MemoryStream*>(&memoryStream)) return memory->Bytes();
  return {};
}

std::string MakeScratchFolder(const std::string& stem) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return std::string();
  // mkdtemp replaces the six X's in the buffer itself, so the string becomes the created folder's
  // path.
  std::string pattern = (base / (stem + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return std::string();
  return pattern;
}

int LastWriteError() {
  return lastWriteError;
}

int CloseFile(StreamPtr& stream) {
  // A null stream counts as a failure.
  if (!stream) return 0;
  bool ok = false;
  try {
    ok = stream->Close();
  } catch (...) {
  }
  // The stream is released whatever Close did, leaving the caller's pointer null.
  stream.reset();
  return ok ? 1 : 0;
}

int StreamAtEnd(Stream& s) {
  return s.AtEnd() ? 1 : 0;
}

String ReadLine(Stream& s) {
  String line;
  uint8_t b;
  // A line ends at LF, at a zero byte or at the stream's end, and every CR is dropped, so "ab\r\n"
  // and "a\rb\n" both give "ab".
  while (s.Read(&b, 1) == 1) {
    if (b == 10 || b == 0) break;
    if (b == 13) continue;
    // Each byte becomes one character, with no UTF-8 decoding.
    line.push_back(b);
  }
  return line;
}

void WriteLine(Stream& s, const String& text) {
  std::string bytes = ToBytes(text);
  // Lines are written with CRLF, which ReadLine reads back without the CR.
  bytes += "\r\n";
  WriteExact(s, bytes.data(), bytes.size());
}

int ReadInt(Stream& s) {
  // The unsigned value is cast back, so FF FF FF FF gives -1.
  return static_cast<int>(ReadU32(s));
}

void WriteInt(Stream& s, int value) {
  WriteU32(s, static_cast<uint32_t>(value));
}

int ReadByte(Stream& s) {
  uint8_t b;
  ReadExact(s, &b, 1);
  return b;
}

void WriteByte(Stream& s, int value) {
  const uint8_t b = static_cast<uint8_t>(value);
  // Only the low 8 bits are kept, so 300 is written as 44.
  WriteExact(s, &b, 1);
}

float ReadFloat(Stream& s) {
  const uint32_t bits = ReadU32(s);
  float value;
  // The bits are copied, not converted, so a float read back equals the one written.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void WriteFloat(Stream& s, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteU32(s, bits);
}

String ReadString(Stream& s, int length) {
  String out;
  if (length <= 0) return out;
  // In chunks, so a bad length from a broken file doesn't allocate gigabytes.
  uint8_t chunk[4096];
  size_t left = static_cast<size_t>(length);
  while (left > 0) {
    const size_t want = std::min(left, sizeof chunk);
    const size_t got = s.Read(chunk, want);
    // Each byte is widened to one character.
    for (size_t i = 0; i < got; ++i) out.push_back(chunk[i]);
    left -= got;
    // A short read ends the loop and marks the stream, and the text read so far is still returned.
    if (got < want) {
      s.failed = true;
      break;
    }
  }
  return out;
}

void WriteString(Stream& s, const String& text) {
  const std::string bytes = ToBytes(text);
  WriteExact(s, bytes.data(), bytes.size());
}

String LoadText(const String& path) {
  bool ok = false;
  const std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  // A file that cannot be read and an empty file both give empty text.
  if (!ok) return String();
  return DecodeText(bytes);
}

String DecodeText(const std::vector<uint8_t>& bytes) {
  const uint8_t* p = bytes.data();
  const size_t n = bytes.size();
  // The mark's bytes are skipped before decoding, so they never appear in the text.
  if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return DecodeUtf16(p + 2, n - 2, false);
  if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return DecodeUtf16(p + 2, n - 2, true);
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(p + 3), n - 3));
  }
  return FromBytes(std::string_view(reinterpret_cast<const char*>(p), n));
}

std::vector<uint8_t> LoadBytes(const String& path, bool* ok) {
  if (ok) *ok = false;
  std::vector<uint8_t> bytes;
  try {
    StreamPtr s = ReadFile(path);
    if (!s) return bytes;
    uint8_t chunk[65536];
    for (;;) {
      // Reading stops at a short chunk, so a file whose length is a multiple of the chunk costs
      // one more Read that returns 0.
      const size_t got = s->Read(chunk, sizeof chunk);
      bytes.insert(bytes.end(), chunk, chunk + got);
      if (got < sizeof chunk) break;
    }
    // ok is true even for an empty file; only a file that cannot be opened, or an exception,
    // leaves it false.
    if (ok) *ok = true;
  } catch (...) {
    bytes.clear();
  }
  return bytes;
}

int FileType(const String& path) {
  try {
    std::error_code ec;
    const fs::file_status status = fs::status(Resolve(path), ec);
    // A broken symlink or a path whose status cannot be read counts as nothing.
    if (ec || !fs::exists(status)) return 0;
    // Anything that exists and is not a folder, such as a device or a socket, counts as a file.
    return fs::is_directory(status) ? 2 : 1;
  } catch (...) {
    return 0;
  }
}

int CreateDir(const String& path, int recurse) {
  try {
    const fs::path real = Resolve(path);
    std::error_code ec;
    if (recurse) {
      // Errors are ignored and the result comes from the check afterwards, so a folder that
      // already existed also gives 1.
      fs::create_directories(real, ec);
    } else {
      fs::create_directory(real, ec);
    }
    // Several folders may be new; simplest to forget every listing.
    ForgetFolderCache();
    return fs::is_directory(real, ec) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int ReadDir(const String& path) {
  try {
    std::error_code ec;
    fs::directory_iterator it(Resolve(path), ec);
    // Only checks that the folder opens, and the iterator is discarded without any listing being
    // kept.
    return ec ? 0 : 1;
  } catch (...) {
    return 0;
  }
}

int DeleteFile(const String& path) {
  try {
    const fs::path real = Resolve(path);
    std::error_code ec;
    // Folders are never removed here.
    if (fs::is_directory(real, ec)) return 0;
    const bool removed = fs::remove(real, ec);
    // The listing is dropped even when nothing was removed, so the next lookup lists the folder
    // again.
    ForgetFolder(real.parent_path());
    if (removed) StoreChangesInBrowser();
    return removed && !ec ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
